// The one rule for "this path lies within that folder", on path texts as they
// stand (no case folding, no link resolution). "/" holds every absolute path,
// and a folder written with a trailing "/" is that folder. Callers that compare
// another form of a path (the protection list's folded keys) apply the rule to
// that form.
#pragma once

#include <string_view>

namespace velmora::PathWithin {

namespace detail {

// One trailing "/" names the same folder; "/" itself stays.
inline std::string_view folderForm(std::string_view folder) {
    if (folder.size() > 1 && folder.back() == '/') folder.remove_suffix(1);
    return folder;
}

}  // namespace detail

// True when `path` is `folder` itself or lies below it. Inline: the
// protected-place rules ask it of every rule's folder for every path.
inline bool atOrInside(std::string_view path, std::string_view folder) {
    folder = detail::folderForm(folder);
    if (folder.empty()) return false;
    if (folder == "/") return path.starts_with('/');
    if (path.size() < folder.size()) return false;
    // The byte after the folder and the folder's last byte rule out most
    // paths before the whole folder is compared.
    if (path.size() != folder.size() && path[folder.size()] != '/') return false;
    if (path[folder.size() - 1] != folder.back()) return false;
    return path.starts_with(folder);
}

// True when `path` lies below `folder`, not when it is the folder itself.
inline bool inside(std::string_view path, std::string_view folder) {
    return atOrInside(path, folder) && detail::folderForm(path) != detail::folderForm(folder);
}

}  // namespace velmora::PathWithin
