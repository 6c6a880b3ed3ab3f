/*
 * Answers questions about paths with direct system calls: single lookups, the newest change in a
 * folder, and disk use summed over a tree. Both tree measurements share one walk, which hands
 * every entry's lstat result to a visitor that adds up sizes and can stop the walk or keep it out
 * of a folder. Entries below the root that cannot be read add nothing and do not end the walk.
 */
#include "Platform/SystemFileSystem.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <system_error>

#include "Platform/BoundedRead.hpp"
#include "Platform/PathComponents.hpp"
#include "Platform/UnusedPathRules.hpp"

namespace velmora {

namespace {

UnusedDate toDate(const timespec& ts) {
    return UnusedDate(std::chrono::duration_cast<UnusedDate::duration>(std::chrono::seconds(ts.tv_sec) +
                                                                       std::chrono::nanoseconds(ts.tv_nsec)));
}

// Allocated bytes of an entry, a folder's own blocks included, so that a
// walk's sum is what `du` reports for the tree.
int64_t entrySize(const struct stat& info) {
    // st_blocks counts units of 512 bytes whatever the file system's block size: 8 blocks give
    // 4096 bytes, even for a file of one byte.
    return static_cast<int64_t>(info.st_blocks) * 512;
}

// The folder must not be empty, since back() needs a character. The root "/" gets no second slash.
std::string join(const std::string& folder, const std::string& name) {
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// Entry names of a folder opened without following a final link; nothing
// when it cannot be listed.
std::optional<std::vector<std::string>> listNoFollow(const std::string& folder) {
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    DIR* dir = fdopendir(fd);
    if (dir == nullptr) {
        // Only a successful fdopendir takes over the descriptor, which closedir then closes; here
        // it is still ours.
        close(fd);
        return std::nullopt;
    }
    std::vector<std::string> names;
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(std::move(name));
    }
    closedir(dir);
    return names;
}

// Visits every entry below root, depth first, never through a link. The
// visitor returns false to stop the walk, and sets `descend` to false to
// leave a folder's contents out.
void walk(const std::string& root,
          const std::function<bool(const std::string& path, const struct stat* info, bool& descend)>& visit) {
    // Folders wait here as paths and are listed one at a time, so depth costs neither call stack
    // nor open descriptors.
    std::vector<std::string> pending{root};
    while (!pending.empty()) {
        std::string folder = std::move(pending.back());
        pending.pop_back();
        auto names = listNoFollow(folder);
        if (!names) continue;
        for (const auto& name : *names) {
            std::string path = join(folder, name);
            struct stat info {};
            bool readable = lstat(path.c_str(), &info) == 0;
            // lstat describes a link itself, so a link to a folder is visited as an entry but not
            // entered.
            bool descend = readable && S_ISDIR(info.st_mode);
            if (!visit(path, readable ? &info : nullptr, descend)) return;
            if (descend) pending.push_back(path);
        }
    }
}

}  // namespace

bool SystemFileSystem::fileExists(const std::string& path) const {
    struct stat info {};
    // stat follows links, so a link whose target is gone counts as missing.
    return stat(path.c_str(), &info) == 0;
}

bool SystemFileSystem::isDirectory(const std::string& path) const {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::optional<UnusedDate> SystemFileSystem::modificationDate(const std::string& path) const {
    struct stat info {};
    // The date of a link is its own, not its target's.
    if (lstat(path.c_str(), &info) != 0) return std::nullopt;
    return toDate(info.st_mtim);
}

std::vector<std::string> SystemFileSystem::contentsOfDirectory(const std::string& path) const {
    std::vector<std::string> names;
    // Throws when the folder cannot be opened, unlike the listing helper above, which returns
    // nothing.
    for (const auto& entry : std::filesystem::directory_iterator(path)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

std::string SystemFileSystem::readData(const std::string& path, std::size_t limit) const {
    return readBounded(path, limit);
}

std::optional<UnusedDate> SystemFileSystem::newestModification(const std::string& folder) const {
    // Looks one level deep only: the folder's own date is the starting value, and changes further
    // down count only where they touch a direct entry's date.
    auto newest = modificationDate(folder);
    auto names = listNoFollow(folder);
    if (!names) return newest;
    for (const auto& name : *names) {
        auto date = modificationDate(join(folder, name));
        if (date && (!newest || *date > *newest)) newest = date;
    }
    return newest;
}

std::optional<int64_t> SystemFileSystem::allocatedSize(const std::string& path) const {
    struct stat rootInfo {};
    if (lstat(path.c_str(), &rootInfo) != 0) return std::nullopt;
    // A file or a link gives 0, while a path that cannot be examined gives nothing.
    if (!S_ISDIR(rootInfo.st_mode)) return 0;
    // The folder's own blocks count, as they do for every folder below it.
    int64_t sum = entrySize(rootInfo);
    walk(path, [&](const std::string&, const struct stat* info, bool&) {
        if (info != nullptr) sum += entrySize(*info);
        return true;
    });
    return sum;
}

std::optional<WorktreeWalk> SystemFileSystem::walkWorktree(const std::string& root,
                                                           const std::set<std::string>& buildNames,
                                                           int64_t limit) const {
    struct stat rootInfo {};
    if (stat(root.c_str(), &rootInfo) != 0 || !S_ISDIR(rootInfo.st_mode)) return std::nullopt;
    // The trailing slash makes the open in the walk resolve a root that is a link, despite
    // O_NOFOLLOW. It also makes the remainder of each path relative.
    const std::string prefix = root.back() == '/' ? root : root + "/";
    WorktreeWalk result;
    // The root's own blocks count, as every folder's below it do.
    result.totalBytes = entrySize(rootInfo);
    int64_t count = 0;
    const auto& notWork = UnusedPathRules::notWorkFileNames();
    // A root given as a link to a folder is walked through that one link.
    walk(prefix, [&](const std::string& path, const struct stat* info, bool& descend) {
        // Every visited entry counts, unreadable ones too. With a limit of 1000 the 1001st entry
        // ends the walk, and the sums keep what the first 1000 gave.
        if (++count > limit) {
            result.truncated = true;
            return false;
        }
        if (info == nullptr || path.rfind(prefix, 0) != 0) return true;
        // Names are matched only below the root, so a root that itself lies in a folder named like
        // a build folder is not taken for one.
        auto parts = pathComponents(path.substr(prefix.size()));
        if (parts.empty()) return true;
        const bool folder = S_ISDIR(info->st_mode);
        // Neither the blocks of a .git folder nor its contents enter the total. A .git that is a
        // plain file passes on and is measured.
        if (folder && parts.back() == ".git") {
            descend = false;
            return true;
        }
        const int64_t size = entrySize(*info);
        result.totalBytes += size;
        // The outermost matching name gets the bytes. With root /w and both "target" and "build"
        // in the set, target/debug/build/x counts for /w/target alone.
        for (size_t i = 0; i < parts.size(); ++i) {
            if (buildNames.count(parts[i]) == 0) continue;
            std::string key = prefix;
            for (size_t k = 0; k <= i; ++k) key += (k == 0 ? "" : "/") + parts[k];
            result.buildFolders[key] += size;
            if (parts[i] == "target") {
                // The first "incremental" below target is recorded too: target/debug/incremental/a
                // adds to /w/target/debug/incremental. These bytes are also part of the build
                // folder's sum, so the two must not be added together.
                for (size_t j = i + 1; j < parts.size(); ++j) {
                    if (parts[j] != "incremental") continue;
                    std::string incremental = key;
                    for (size_t k = i + 1; k <= j; ++k) incremental += "/" + parts[k];
                    result.incrementalFolders[incremental] += size;
                    break;
                }
            }
            // Leaving here keeps build products from moving the newest source date.
            return true;
        }
        // Folders are passed over, as their dates change whenever an entry is added or removed.
        if (!folder && notWork.count(parts.back()) == 0) {
            auto date = toDate(info->st_mtim);
            if (!result.newestSourceModification || date > *result.newestSourceModification) {
                result.newestSourceModification = date;
            }
        }
        return true;
    });
    return result;
}

}  // namespace velmora
