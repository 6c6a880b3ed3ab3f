// libFuzzer target: any bytes as an Ollama model manifest on disk. Reading
// gives the layers it names, or nothing for a manifest it cannot use; a
// manifest that writes no minus sign declares no negative size.
#include <cstddef>
#include <cstdint>
#include <string>

#include "DevCaches/Detectors/OllamaDetector.hpp"
#include "FuzzSupport.hpp"

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input = fuzz::text(data, size);
    const std::string path = fuzz::scratchFolder() + "/manifest";
    fuzz::writeFile(path, input);
    if (const auto parsed = OllamaDetector::parseManifest(path)) {
        fuzz::require(!parsed->layers.empty(), "a usable manifest names a layer");
        for (const auto& weight : parsed->weights) {
            fuzz::require(parsed->layers.contains(weight), "every weight is a layer");
        }
        for (const auto& [digest, bytes] : parsed->layers) {
            fuzz::require(digest.starts_with("sha256:"), "a layer digest is a sha256 digest");
            fuzz::require(bytes >= 0 || input.find('-') != std::string::npos, "no negative size unless declared");
        }
    }
    return 0;
}
