// Where an item really is: the folder it lies in with every symbolic link
// resolved, joined with the item's own name. The item itself is not
// followed, since a link is moved or deleted as the link.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora::RealPath {

// The real path of the folder an open descriptor stands for (what
// /proc/self/fd says of it, or where /proc is missing what the folders on
// the way up through ".." say); nothing when that cannot be read or the
// folder has been removed. errno then says why: ENAMETOOLONG for a real
// path of PATH_MAX or more (the folder is there), ENOENT for a folder that
// is gone, or the error of a folder on the way up that could not be read.
std::optional<std::string> ofFolder(int folderFd);

// The real path of `name` in the folder of `folderFd`; nothing, with errno
// set, as ofFolder().
std::optional<std::string> ofItemIn(int folderFd, std::string_view name);

// The real path of the item at the absolute path: realpath of its folder
// joined with its last name. Nothing when the path is not absolute, names no
// item ("/", "." or ".." last) or its folder cannot be resolved.
std::optional<std::string> ofItem(std::string_view path);

}  // namespace velmora::RealPath
