// The lexical standard form of a path, the one rule for comparing and keying
// paths without touching the disk: a leading "~" becomes the home folder,
// doubled separators and "." components go, ".." takes the component before
// it away, and a trailing "/" is dropped. Symbolic links are not resolved.
#pragma once

#include <string>

namespace velmora::StandardPath {

// With the process's home folder for a leading "~".
std::string standardized(const std::string& path);

// With the given home folder for a leading "~" (only "~" alone or "~/…";
// "~name" is left as written).
std::string standardized(const std::string& path, const std::string& home);

}  // namespace velmora::StandardPath
