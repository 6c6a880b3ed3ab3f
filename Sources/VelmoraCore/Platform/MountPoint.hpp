// The mount point that holds a path, found by walking up from it.
#pragma once

#include <optional>
#include <string>

namespace velmora {

// The top folder of the mount that holds the folder of `path` (the item itself
// is never followed; its folders are resolved). No value when that folder
// cannot be resolved.
std::optional<std::string> mountPointContaining(const std::string& path);

}  // namespace velmora
