/*
 * Decides which folders an agent may scan by comparing real paths as text. The refused method
 * resolves the allowed folders first, then accepts a root just when it is already spelled
 * canonically and lies in one of them. The recheck method repeats that decision later, after
 * testing that each root is still a folder. Nothing is cached but the fixed folder list, so each
 * call sees the disk as it is then.
 */
#include "Tools/ScanRootPolicy.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "Platform/PlatformPathRules.hpp"

namespace velmora {
namespace {

// Looks for ".." as a whole path component: "a/../b" matches, "a/..b" does not.
bool hasDotDot(const std::string& path) {
    std::size_t start = 0;
    while (start <= path.size()) {
        auto slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        if (path.compare(start, slash - start, "..") == 0 && slash - start == 2) return true;
        start = slash + 1;
    }
    return false;
}

bool within(const std::string& root, const std::string& allowed) {
    // An allowed "/" would admit the whole disk, so it admits nothing, even when the home folder
    // resolves to it.
    if (allowed.empty() || allowed == "/" || hasDotDot(root) || hasDotDot(allowed)) return false;
    // The slash after the prefix keeps "/data/app" from admitting "/data/apps".
    return root == allowed || (root.size() > allowed.size() && root.starts_with(allowed) && root[allowed.size()] == '/');
}

std::string joined(const std::vector<std::string>& paths) {
    std::string text;
    for (const auto& p : paths) text += (text.empty() ? "" : ", ") + p;
    return text;
}

}  // namespace

const std::vector<std::string>& ScanRootPolicy::alwaysAllowed() {
    static const std::vector<std::string> folders = [] {
        std::vector<std::string> shared{"/Applications"};
        for (const auto& folder : PlatformPathRules::system().sharedApplicationFolders) {
            if (std::find(shared.begin(), shared.end(), folder) == shared.end()) shared.push_back(folder);
        }
        return shared;
    }();
    return folders;
}

std::optional<std::string> ScanRootPolicy::canonical(const std::string& path) {
    // Given a null buffer, realpath allocates the result with malloc, so it has to be released
    // with free.
    std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
    if (!resolved) return std::nullopt;
    return std::string(resolved.get());
}

std::string ScanRootPolicy::trimmed(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

std::vector<std::string> ScanRootPolicy::refused(const std::vector<std::string>& roots, const std::string& home,
                                                 const std::vector<std::string>& extra) {
    std::vector<std::string> allowed;
    std::vector<std::string> bases{home};
    bases.insert(bases.end(), alwaysAllowed().begin(), alwaysAllowed().end());
    for (const auto& base : bases) {
        // A folder that does not exist cannot be resolved and drops out of the list.
        if (auto resolved = canonical(base)) allowed.push_back(*resolved);
    }
    // An extra root counts only in canonical spelling: one reached through a
    // link could later be pointed anywhere.
    for (const auto& root : extra) {
        const auto resolved = canonical(root);
        if (resolved && *resolved == trimmed(root)) allowed.push_back(root);
    }

    std::vector<std::string> refusedRoots;
    for (const auto& root : roots) {
        const auto resolved = canonical(root);
        bool ok = false;
        // A root that passes through a link resolves to another text and is refused, even if its
        // target is allowed. A trailing slash makes no difference.
        if (resolved && *resolved == trimmed(root)) {
            const std::string r = trimmed(*resolved);
            for (const auto& folder : allowed) {
                if (within(r, trimmed(folder))) {
                    ok = true;
                    break;
                }
            }
        }
        if (!ok) refusedRoots.push_back(root);
    }
    return refusedRoots;
}

std::optional<std::string> ScanRootPolicy::recheck(const std::vector<std::string>& roots, const std::string& home,
                                                   const std::vector<std::string>& extra) {
    for (const auto& root : roots) {
        struct stat status {};
        // lstat looks at the entry itself, where stat would follow a link and accept its target.
        if (::lstat(root.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return root + " is no longer a folder";
    }
    // The test above sees just the last component; this one also notices a parent folder that was
    // replaced by a link.
    const auto now = refused(roots, home, extra);
    if (!now.empty()) return joined(now) + " changed and is no longer allowed";
    return std::nullopt;
}

}  // namespace velmora
