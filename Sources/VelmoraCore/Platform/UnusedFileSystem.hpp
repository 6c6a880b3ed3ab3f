// The reads that unused detection, the worktree checks and the clean-command
// re-checks make of the disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Platform/UnusedClock.hpp"
#include "Platform/WorktreeWalk.hpp"

namespace velmora {

class UnusedFileSystem {
public:
    virtual ~UnusedFileSystem() = default;
    // A link counts by its target: a dangling link is missing.
    virtual bool fileExists(const std::string& path) const = 0;
    // True only for an existing folder (a link to a folder counts).
    virtual bool isDirectory(const std::string& path) const = 0;
    // The item's own modification date (a link's own), or nothing.
    virtual std::optional<UnusedDate> modificationDate(const std::string& path) const = 0;
    // Entry names, hidden ones included; throws std::filesystem::filesystem_error.
    virtual std::vector<std::string> contentsOfDirectory(const std::string& path) const = 0;
    // The whole file when it holds at most `limit` bytes; a larger one counts
    // as unreadable (filesystem_error with EFBIG). Every read goes through
    // here, with a cap that fits its use: the files come from scanned trees,
    // where anything may sit. The live file system takes only a regular file,
    // opened without blocking and without following a final link, and reads
    // at most `limit` + 1 bytes of it; this default (for fakes) takes the
    // whole read below and checks its size.
    virtual std::string readData(const std::string& path, std::size_t limit) const;
    // The newest of the folder's own date and its direct entries' dates.
    virtual std::optional<UnusedDate> newestModification(const std::string& folder) const = 0;
    // Allocated bytes below the path, or nothing when it cannot be walked.
    virtual std::optional<int64_t> allocatedSize(const std::string& path) const = 0;
    // One walk of a worktree; nothing when the root is no folder.
    virtual std::optional<WorktreeWalk> walkWorktree(const std::string&, const std::set<std::string>&,
                                                     int64_t) const {
        return std::nullopt;
    }
    // The real path (links, "." and ".." resolved), or nothing.
    virtual std::optional<std::string> resolvedPath(const std::string& path) const;

protected:
    // Fakes answer reads here with the whole file (throwing
    // std::filesystem::filesystem_error); nothing calls it but the limited
    // read above, so no caller can read a file without a cap. The default
    // throws ENOTSUP.
    virtual std::string readData(const std::string& path) const;
};

}  // namespace velmora
