// libFuzzer target: any bytes as LM Studio's files in the home folder. The
// first piece (up to a NUL byte) is the home pointer file, the rest the
// settings.json of the LM Studio folder; finding the models folder answers
// a folder or nothing.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "DevCaches/DetectorBase/DetectorEnvironment.hpp"
#include "DevCaches/Detectors/LMStudioDetector.hpp"
#include "FuzzSupport.hpp"

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = fuzz::pieces(fuzz::text(data, size), 2);
    const std::string home = fuzz::scratchFolder() + "/home";
    std::filesystem::create_directories(home + "/.lmstudio");
    fuzz::writeFile(home + "/.lmstudio-home-pointer", parts[0]);
    fuzz::writeFile(home + "/.lmstudio/settings.json", parts[1]);
    const LMStudioDetector detector(DetectorEnvironment(home, {}, {}, fuzz::scratchFolder(), 0));
    (void)detector.modelsRoot();
    return 0;
}
