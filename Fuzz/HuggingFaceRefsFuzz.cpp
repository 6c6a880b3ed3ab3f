// libFuzzer target: any bytes as a Hugging Face ref file (refs/main of a
// cached repository). Reading gives the commit hashes the refs name.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "DevCaches/Detectors/HuggingFaceDetector.hpp"
#include "FuzzSupport.hpp"

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string refs = fuzz::scratchFolder() + "/refs";
    std::filesystem::create_directories(refs);
    fuzz::writeFile(refs + "/main", fuzz::text(data, size));
    for (const auto& target : HuggingFaceDetector::refTargets(refs)) {
        fuzz::require(!target.empty(), "a ref names a hash");
    }
    return 0;
}
