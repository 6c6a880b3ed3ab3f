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

// Only the leading "~" ("~" alone or "~/…") replaced by the home folder, the
// rest as written: the one tilde rule of every path a user or a file gives.
std::string expandingTilde(const std::string& path, const std::string& home);
// With the process's home folder.
std::string expandingTilde(const std::string& path);

// The path without its last component: "/" for a component right below the
// root, the empty text for a path without "/".
std::string parent(const std::string& path);
// What follows the last "/"; the whole text when there is none.
std::string lastComponent(const std::string& path);

}  // namespace velmora::StandardPath
