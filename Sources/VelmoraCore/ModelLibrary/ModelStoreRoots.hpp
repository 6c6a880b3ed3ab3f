// The folders of the local model stores the model library lists, as each
// store's detector finds them (its environment variables, LM Studio's home
// pointer and settings): a file inside one belongs to that tool, which keeps
// it or removes it with the model library's keep-one rule.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "DevCaches/DetectorBase/DetectorEnvironment.hpp"
#include "ModelLibrary/ModelTool.hpp"

namespace velmora {

struct ModelStoreRoot {
    ModelTool tool = ModelTool::ollama;
    std::string path;
    bool operator==(const ModelStoreRoot&) const = default;
};

namespace ModelStoreRoots {

// One folder per store, in the order of ModelTools::all; LM Studio's only
// when it has a home folder.
std::vector<ModelStoreRoot> of(const DetectorEnvironment& environment);
// The stores of the home folder with the process's environment variables.
std::vector<ModelStoreRoot> forHome(const std::string& home);
// The tool whose folder holds the path (the folder itself does not count).
std::optional<ModelTool> holding(std::string_view path, const std::vector<ModelStoreRoot>& roots);
// The tool whose folder is the path or holds it, judged on the path as
// written and on where it really lies (its parent folder with links
// resolved), against each folder as written and as it really is: what is
// moved must never be a part of a store, whatever name it is reached by.
std::optional<ModelTool> storing(std::string_view path, const std::vector<ModelStoreRoot>& roots);

}  // namespace ModelStoreRoots

}  // namespace velmora
