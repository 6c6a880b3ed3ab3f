// The small text rules the app-removal planner compares names and paths
// with: identifiers ignore case (ASCII lower case), a path lies within a root
// when it equals it or continues it after a "/".
#pragma once

#include <string>

namespace velmora::app_removal_text {

inline std::string lower(std::string text) {
    for (auto& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// The path begins with the root followed by "/" (no second "/" when the root
// already ends with one).
inline bool isInside(const std::string& path, const std::string& root) {
    if (root.ends_with('/')) return path.starts_with(root);
    return path.size() > root.size() && path.starts_with(root) && path[root.size()] == '/';
}

// Equal to the root or inside it.
inline bool isAtOrInside(const std::string& path, const std::string& root) {
    return path == root || isInside(path, root);
}

inline std::string lastComponent(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The text after the last "." of a name; empty without one (or for a name
// that only begins with a dot).
inline std::string pathExtension(const std::string& name) {
    const auto dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) return {};
    return name.substr(dot + 1);
}

inline std::string droppingSuffix(const std::string& name, const std::string& suffix) {
    return name.substr(0, name.size() - suffix.size());
}

}  // namespace velmora::app_removal_text
