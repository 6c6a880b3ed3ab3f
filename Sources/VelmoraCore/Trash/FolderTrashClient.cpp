/*
 * Moves each path by a rename and returns a map from the old path to the new one. It stops with a
 * throw at the first path that fails; items moved before it stay in the folder.
 */
#include "Trash/FolderTrashClient.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>

#include "Platform/RandomUUID.hpp"
#include "Trash/TrashError.hpp"

namespace velmora {

namespace {

std::string lastComponent(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    // Without a slash, rfind gives npos and adding 1 wraps to 0, so the whole name is kept;
    // "/a/b/" gives "b".
    return path.substr(path.rfind('/') + 1);
}

}  // namespace

std::map<std::string, std::string> FolderTrashClient::recycle(const std::vector<std::string>& paths) {
    std::filesystem::create_directories(folder_);
    std::map<std::string, std::string> moved;
    for (const auto& path : paths) {
        struct stat info {};
        if (lstat(path.c_str(), &info) != 0) throw TrashError::fileMissing(path);
        std::string destination = folder_ + "/" + randomUUIDText() + "-" + lastComponent(path);
        // A rename cannot cross file systems, so an item on another one ends in cannotMove.
        if (renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, destination.c_str(), RENAME_NOREPLACE) != 0) {
            throw TrashError::cannotMove(path);
        }
        moved[path] = destination;
    }
    return moved;
}

}  // namespace velmora
