/*
 * Classifies paths for large-file lists by their text. exclusion decides whether a path may
 * appear, asking the platform rules first and then comparing with the fixed roots and store names.
 * listOnlyKind and package both search for bundle and library extensions, but the first lets the
 * outermost component decide, while the second prefers a library and also returns where the
 * package starts.
 */
#include "LargeFiles/LargeFilesRules.hpp"

#include "Explain/SingleItemPlanner.hpp"

namespace velmora::LargeFilesRules {

namespace {

// Whether a component of the path is `name` (a folder on the way, or the
// path's own last name).
bool isUnderStore(std::string_view path, std::string_view name) {
    // A hit counts only as a whole component: "/Volumes/A/.fseventsd/x" matches ".fseventsd",
    // "/Volumes/A/.fseventsd-old" does not. After a partial hit the search resumes one character
    // on, so a later component can still match.
    for (auto at = path.find(name); at != std::string_view::npos; at = path.find(name, at + 1)) {
        const auto end = at + name.size();
        if (at > 0 && path[at - 1] == '/' && (end == path.size() || path[end] == '/')) return true;
    }
    return false;
}

}  // namespace

std::optional<SingleItemRefusal> exclusion(std::string_view path, std::string_view home,
                                           const PlatformPathRules& rules) {
    if (rules.isInTrash(path)) return SingleItemRefusal::inTrash();
    if (auto reason = SingleItemPlanner::protectedReason(path, home, rules)) {
        return SingleItemRefusal::protectedPlace(std::move(*reason));
    }
    const auto system = [&] { return SingleItemRefusal::protectedPlace(rules.systemFolderReason); };
    for (const auto root : extraRoots) {
        // The slash after the root keeps "/private/var/vmware" from matching "/private/var/vm".
        if (path == root || (path.starts_with(root) && path.substr(root.size()).starts_with('/')))
            return system();
    }
    if (rules.isInBackupStore(path)) return system();
    for (const auto name : volumeStores) {
        if (isUnderStore(path, name)) return system();
    }
    return std::nullopt;
}

std::optional<LargeFileKind> listOnlyKind(std::string_view path) {
    size_t position = 0;
    while (position < path.size()) {
        const auto slash = path.find('/', position);
        const auto end = slash == std::string_view::npos ? path.size() : slash;
        const auto component = path.substr(position, end - position);
        position = end + 1;
        // Leading, doubled and trailing slashes give empty components, which carry no name to
        // test.
        if (component.empty()) continue;
        if (component.ends_with(".app")) return LargeFileKind::app;
        for (const auto ext : libraryExtensions) {
            if (component.ends_with(ext)) return LargeFileKind::library;
        }
    }
    return std::nullopt;
}

std::optional<Package> package(std::string_view path, bool isDirectory) {
    for (const auto ext : libraryExtensions) {
        const std::string marker = std::string(ext) + "/";
        if (const auto at = path.find(marker); at != std::string_view::npos) {
            return Package{std::string(path.substr(0, at + ext.size())), LargeFileKind::library};
        }
        if (isDirectory && path.ends_with(ext)) return Package{std::string(path), LargeFileKind::library};
    }
    constexpr std::string_view bundle = ".app/";
    // A ".app" folder without "Contents" next is passed over, so a bundle further down the path
    // can still be the root.
    for (auto at = path.find(bundle); at != std::string_view::npos;
         at = path.find(bundle, at + bundle.size())) {
        if (path.substr(at + bundle.size()).starts_with("Contents")) {
            // The 4 characters kept are ".app": "/A/B.app/Contents/x" gives the root "/A/B.app".
            return Package{std::string(path.substr(0, at + 4)), LargeFileKind::app};
        }
    }
    if (isDirectory && path.ends_with(".app")) return Package{std::string(path), LargeFileKind::app};
    return std::nullopt;
}

}  // namespace velmora::LargeFilesRules
