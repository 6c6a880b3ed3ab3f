/*
 * Compares path texts by prefix and accepts a match only where a component ends.
 */
#include "Platform/PathWithin.hpp"

namespace velmora::PathWithin {

namespace {

// One trailing "/" names the same folder; "/" itself stays.
std::string_view folderForm(std::string_view folder) {
    if (folder.size() > 1 && folder.back() == '/') folder.remove_suffix(1);
    return folder;
}

}  // namespace

bool atOrInside(std::string_view path, std::string_view folder) {
    folder = folderForm(folder);
    if (folder.empty()) return false;
    if (folder == "/") return path.starts_with('/');
    // For folder "/a/b", "/a/bc" shares the prefix but has 'c' at index 4, so it is outside;
    // "/a/b/c" has '/' there.
    return path.starts_with(folder) && (path.size() == folder.size() || path[folder.size()] == '/');
}

bool inside(std::string_view path, std::string_view folder) {
    return atOrInside(path, folder) && folderForm(path) != folderForm(folder);
}

}  // namespace velmora::PathWithin
