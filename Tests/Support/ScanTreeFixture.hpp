// A folder tree with every kind of entry a walk meets (nested folders, hard
// links, symbolic links, an empty folder, a FIFO, a socket, a sparse file, a
// folder of 20,000 files, names with a blank, a line feed and a byte that is
// not UTF-8), and the facts `find` reports about a tree, to check walks
// against an independent tool.
#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

namespace velmora::test {

// Builds the tree inside `root` (which must exist). `bigFolderFiles` is the
// number of files in the one large folder.
void buildMixedTree(const std::filesystem::path& root, int bigFolderFiles = 20000);

// The names inside the mixed tree that tests refer to.
struct MixedTreeNames {
    static constexpr const char* hardLinkA = "docs/linked";          // first of three names of one file
    static constexpr const char* hardLinkB = "nested/a/linked-too";  // second name
    static constexpr const char* hardLinkC = "linked-top";           // third name, at the top level
    static constexpr const char* bigFolder = "many";
    static constexpr const char* sparseFile = "nested/sparse.bin";
};

struct FindFacts {
    std::set<std::string> paths;     // every entry below the root (find -mindepth 1 -print0)
    long long nonFolderEntries = 0;  // entries that are not folders
    long long uniqueNonFolderInodes = 0;
    std::int64_t allocatedBytes = 0;  // st_blocks * 512 over non-folders, each inode once
    // Rows a scan records: every entry, minus the extra names of hard links.
    long long expectedRecords() const {
        return static_cast<long long>(paths.size()) - (nonFolderEntries - uniqueNonFolderInodes);
    }
};

// A tree for scans run as an unprivileged user: `<dir>/tree` holds
// "open/a.txt", which anyone may read, and "<locked>/secret.txt" inside a
// folder only its owner (root) may open; `<dir>/db` is open to everyone for
// the index. Returns the tree's real path.
std::string buildLockedTree(const std::filesystem::path& dir, const std::string& locked = "locked");

// Asks find(1): `find ROOT -mindepth 1 -print0` and
// `find ROOT -mindepth 1 ! -type d -printf '%i %b\n'`.
FindFacts findFacts(const std::filesystem::path& root);

}  // namespace velmora::test
