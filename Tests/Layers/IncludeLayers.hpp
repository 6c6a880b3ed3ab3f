// Checks that includes point down the layers declared in Sources/Layers.txt:
// every `#include "..."` of a file under the sources must name a file of the
// same layer or of a layer declared above it in the list (that is, lower).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace velmora::test {

struct LayerViolation {
    std::string file;     // relative to the sources folder
    std::string include;  // as written in the file; empty when the file lies in no layer
    std::string message;  // one line naming the file, the include and both layers
};

// The layer folders of an order file, bottom first (comments and blank lines
// left out); an entry may also name one file.
std::vector<std::string> readLayerOrder(const std::filesystem::path& orderFile);

// Every include under `sources` that climbs, and every file outside all layers.
// Includes are resolved against the including file's folder, then against each
// top-level folder of `sources` (the libraries' include roots); includes that
// resolve to no file there (system and third-party headers) are not ours.
std::vector<LayerViolation> checkIncludeLayers(const std::filesystem::path& sources,
                                               const std::vector<std::string>& order);

}  // namespace velmora::test
