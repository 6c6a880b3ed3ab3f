// Opening a folder by its absolute path without following a symbolic link
// anywhere along it: each component is opened with openat(O_NOFOLLOW |
// O_DIRECTORY) from the descriptor of the folder before it, so a parent that
// was replaced by a link after a plan was made is refused, never entered.
#pragma once

#include <string>

#include "Platform/FileDescriptor.hpp"

namespace velmora {

namespace NoFollowPath {

// The folder at the absolute path, or an invalid descriptor with errno set:
// ELOOP when a component is a symbolic link, ENOENT or ENOTDIR when one is
// missing or not a folder, EINVAL when the path is not absolute; otherwise
// the open's own error. `failedAt`, when given, receives the path up to the
// component that failed.
FileDescriptor openFolder(const std::string& absolutePath, std::string* failedAt = nullptr);

// The same, making each missing folder on the way (mkdirat, mode 0777 less
// the umask, as a put-back recreates the folders an item left): a link on
// the way is still refused with ELOOP, never followed or replaced.
FileDescriptor openOrMakeFolder(const std::string& absolutePath, std::string* failedAt = nullptr);

}  // namespace NoFollowPath

}  // namespace velmora
