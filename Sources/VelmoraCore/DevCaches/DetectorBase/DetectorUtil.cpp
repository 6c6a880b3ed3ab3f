/*
 * Answers file system questions for detectors: sizes on disk, kinds, dates, folder listings and a
 * few path tests. Sizes of folders come from walk(), which works on open descriptors, while single
 * entries go through lstatOf(), so links are judged as links and not by their targets. Failures
 * are folded into plain answers such as 0, false, nothing or an empty list, so a caller can't tell
 * an unreadable folder from an empty one.
 */
#include "DevCaches/DetectorBase/DetectorUtil.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "PathSignatures/PathSignatures.hpp"

namespace velmora {

namespace {

// st_blocks is counted in units of 512 bytes here, whatever the file system's own block size, so a
// sparse file counts for less than its length.
int64_t allocated(const struct stat& st) {
    return static_cast<int64_t>(st.st_blocks) * 512;
}

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};
using Dir = std::unique_ptr<DIR, DirCloser>;

// Walks everything below `path` without following links, adding the
// allocated size of each entry that is no folder, as the index counts them
// (it records folders at 0 bytes). Stops after `limit` entries when a limit
// is given. Returns nothing when the folder itself can't be opened.
std::optional<int64_t> walk(const std::string& path, std::optional<int64_t> limit) {
    // O_NOFOLLOW makes the open fail if the last part of the path is a link, and O_DIRECTORY if it
    // is a file.
    int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::vector<Dir> stack;
    DIR* first = fdopendir(fd);
    if (first == nullptr) {
        // fdopendir takes over the descriptor only when it succeeds; after a failure it still has
        // to be closed by hand.
        close(fd);
        return std::nullopt;
    }
    stack.emplace_back(first);
    int64_t total = 0;
    int64_t counted = 0;
    // The top of the stack is the folder being read. Pushing a subfolder pauses its parent, which
    // goes on from the same place once the child is popped, so one descriptor stays open per level
    // of depth.
    while (!stack.empty()) {
        DIR* dir = stack.back().get();
        errno = 0;
        const dirent* entry = readdir(dir);
        // The end of a folder and a read error both arrive here; either way the folder is finished
        // and what was added from it stays in the total.
        if (entry == nullptr) {
            stack.pop_back();
            continue;
        }
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        // Folders count towards the limit as well as files. With a limit of 2 the third entry ends
        // the whole walk, and the sum of the first two is returned.
        if (limit && ++counted > *limit) break;
        struct stat st {};
        // Looks the name up relative to the open folder; an entry that has vanished since it was
        // read is skipped. A file with several hard links is added once for each name found.
        if (fstatat(dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISDIR(st.st_mode)) {
            total += allocated(st);
            continue;
        }
        // The entry may have been replaced since fstatat, so links are refused again at the open.
        int child = openat(dirfd(dir), entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (child < 0) continue;
        DIR* sub = fdopendir(child);
        if (sub == nullptr) {
            close(child);
            continue;
        }
        stack.emplace_back(sub);
    }
    return total;
}

std::optional<struct stat> lstatOf(const std::string& path) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) return std::nullopt;
    return st;
}

std::string resolved(const std::string& path) {
    char buffer[PATH_MAX];
    // Works only for a path that exists, and follows its links. The fallback turns "/a/./b//" into
    // "/a/b" but keeps ".." parts and follows no links.
    if (realpath(path.c_str(), buffer) != nullptr) return buffer;
    // A missing path: tidy it by hand ("." components and trailing slashes).
    std::string out;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const auto part = path.substr(start, end - start);
        if (!part.empty() && part != ".") out += "/" + part;
        start = end + 1;
    }
    return out.empty() ? "/" : out;
}

// "/a/b" gives "/a"; "/a" and "/" both give "/", so the result is never empty.
std::string parentOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos || slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace

// Without a limit this visits the whole tree. A missing path, a file or a link can't be opened as
// a folder and gives 0.
int64_t DetectorUtil::measureAllocatedSize(const std::string& path) {
    return walk(path, std::nullopt).value_or(0);
}

int64_t DetectorUtil::boundedAllocatedSize(const std::string& path, int64_t limit) {
    const auto st = lstatOf(path);
    // A link counts as 0, since removing it would not free what it points to.
    if (!st || S_ISLNK(st->st_mode)) return 0;
    if (!S_ISDIR(st->st_mode)) return fileSize(path);
    // A negative limit is treated as 0, which stops at the first entry and gives 0.
    return walk(path, std::max<int64_t>(limit, 0)).value_or(0);
}

int64_t DetectorUtil::fileSize(const std::string& path) {
    const auto st = lstatOf(path);
    if (!st) return 0;
    // A regular file may report no blocks although it holds data, for instance when a file system
    // stores small contents elsewhere; its length is used then. Other kinds without blocks count
    // as 0.
    if (st->st_blocks > 0) return allocated(*st);
    return S_ISREG(st->st_mode) ? static_cast<int64_t>(st->st_size) : 0;
}

bool DetectorUtil::isDirectory(const std::string& path) {
    const auto st = lstatOf(path);
    return st && S_ISDIR(st->st_mode);
}

bool DetectorUtil::isRegularFile(const std::string& path) {
    const auto st = lstatOf(path);
    return st && S_ISREG(st->st_mode);
}

// For a folder this is the date of its own entry list: adding or removing something in it changes
// the date, rewriting a file inside does not.
std::optional<std::chrono::system_clock::time_point> DetectorUtil::modified(const std::string& path) {
    const auto st = lstatOf(path);
    if (!st) return std::nullopt;
    const auto since =
        std::chrono::seconds(st->st_mtim.tv_sec) + std::chrono::nanoseconds(st->st_mtim.tv_nsec);
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(since));
}

std::vector<std::string> DetectorUtil::children(const std::string& folder) {
    std::vector<std::string> result;
    Dir dir(opendir(folder.c_str()));
    if (!dir) return result;
    const std::string base = folder.ends_with('/') ? folder : folder + "/";
    while (const dirent* entry = readdir(dir.get())) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == ".." || name == ".DS_Store") continue;
        result.push_back(base + std::string(name));
    }
    // readdir gives no fixed order; sorting makes rows, members and tie-breaks repeatable.
    std::stable_sort(result.begin(), result.end());
    return result;
}

// With home /home/u, the paths "/", "/home", "/home/u" and "/home/u/docs" are too broad, while
// "/home/u/docs/x" is not. "/home/u/.cache" passes only with allowHiddenTopLevel. An empty path is
// too broad as well.
bool DetectorUtil::isTooBroadRoot(const std::string& path, const std::string& home,
                                  bool allowHiddenTopLevel) {
    const std::string p = path.empty() ? std::string() : resolved(path);
    const std::string h = resolved(home);
    if (p.empty() || p == "/") return true;
    if (p == h) return true;
    // The added slash limits this to real ancestors: /home/us is not one of /home/user.
    if (h.starts_with(p + "/")) return true;
    if (parentOf(p) != h) return false;
    const std::string name = p.substr(p.rfind('/') + 1);
    return !(allowHiddenTopLevel && name.size() >= 2 && name[0] == '.');
}

bool DetectorUtil::isInUse(const std::string& path, const std::vector<OpenPathUse>& uses) {
    if (uses.empty()) return false;
    const std::string location = PathSignatures::canonical(path);
    // With the slash, an open /a/bc does not make /a/b count as in use, while an open /a/b/c does.
    const std::string prefix = location.ends_with('/') ? location : location + "/";
    return std::any_of(uses.begin(), uses.end(), [&](const OpenPathUse& use) {
        const std::string held = PathSignatures::canonical(use.path);
        return held == location || held.starts_with(prefix);
    });
}

std::string DetectorUtil::tildePath(const std::string& path, const std::string& home) {
    if (path == home) return "~";
    // The slash test keeps /home/u2 from being shortened when home is /home/u.
    if (path.size() > home.size() && path.starts_with(home) && path[home.size()] == '/')
        return "~" + path.substr(home.size());
    return path;
}

}  // namespace velmora
