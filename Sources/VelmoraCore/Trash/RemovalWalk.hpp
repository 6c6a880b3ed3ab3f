// One pass of a permanent deletion over an item: with `remove` false it only
// looks (for other file systems, locked entries and entries changed after a
// moment), with `remove` true it deletes what it may, leaving each entry
// changed after that moment where it is. The first problem is kept. The
// walk keeps its own stack of folders, so the depth of a tree costs memory,
// never the call stack or more than a fixed number of descriptors. A stop
// request ends it between two entries. What it deleted is counted as freed
// only where it freed something: a file with another name left counts
// nothing (its link count at the unlink says so).
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <vector>

#include "Model/Date.hpp"
#include "Platform/FileDescriptor.hpp"

namespace velmora {

class RemovalWalk {
public:
    // One entry as statx saw it, not followed.
    struct Entry {
        bool isDirectory = false;
        dev_t device = 0;
        ino_t inode = 0;
        std::uint64_t links = 1;
        bool mountRoot = false;
        bool locked = false;             // immutable or append-only
        int64_t allocated = 0;           // folders count nothing, as in the index
        Date changedAt = distantPast();  // the status change time

        static Entry of(const struct statx& status);
        // Nothing, with `error` set, when it cannot be read.
        static std::optional<Entry> at(int folderFd, const std::string& name, int& error);
    };

    struct Settings {
        // Gives each folder the user owns its owner write bit before deleting inside it.
        bool makeOwnedFoldersWritable = false;
        std::stop_token stop;
        // Told after each entry deleted, with how many so far.
        std::function<void(int64_t deletedEntries)> deleted;
        // Entries other than folders changed after this moment are counted
        // by a look and left by a deletion.
        std::optional<Date> changedAfter;
    };

    RemovalWalk(dev_t device, bool remove, Settings settings);

    // Walks the folder's contents; the folder itself stays. `inode`: the
    // folder's, as the caller found it; a folder that is not that one any
    // more is left alone.
    void contents(int parentFd, const std::string& name, const std::string& shown, ino_t inode);
    // Removes the item itself once its contents are gone (a file: just it),
    // counting what that freed; false when it stays.
    bool removeRoot(int parentFd, const std::string& name, const std::string& shown, const Entry& root);

    const std::string& problem() const { return problem_; }
    bool crossesFileSystem() const { return crossing_; }
    // A look met an entry that cannot be deleted: immutable or append-only.
    bool locked() const { return locked_; }
    bool stopped() const { return stopped_; }
    int64_t deletedEntries() const { return deletedEntries_; }
    int64_t deletedBytes() const { return deletedBytes_; }
    // The look: entries changed after the moment. The deletion: entries it left for that.
    int64_t changedEntries() const { return changedEntries_; }
    // What it deleted, relative to the folder walked; a folder deleted whole
    // stands for what was in it, so the list is never longer than the
    // folders on the way down hold names.
    std::vector<std::string> takeRemovedPaths() { return std::move(removed_); }

private:
    // One folder on the way down: its name in its parent, its descriptor
    // (closed while deeper folders hold the descriptors), its identity, the
    // names in it still to visit, where what is deleted inside it begins in
    // the list of removed paths, and whether an entry inside was left.
    struct Level {
        std::string name;
        FileDescriptor fd;
        dev_t device = 0;
        ino_t inode = 0;
        std::vector<std::string> pending;
        size_t removedFrom = 0;
        bool holdsRest = false;
    };

    void visit(int dirFd, const std::string& name);
    bool changedSince(const Entry& entry) const;
    void leaveChanged();
    // Something in the deepest folder stays: so do the folders it is in.
    void keepFoldersOnTheWay();
    bool enter(int parentFd, const std::string& name);
    bool leave();
    bool removeEntry(int dirFd, const std::string& name, const Entry& entry);
    void clear();
    std::string relativePath() const;
    std::string relativePath(const std::string& name) const;
    std::string shownPath() const;
    std::string shownPath(const std::string& name) const;
    void crossingAt(const std::string& name);
    void lockedAt(const std::string& name);
    void note(const std::string& name, int error);

    dev_t device_;
    bool remove_;
    Settings settings_;
    bool stopped_ = false;
    bool crossing_ = false;
    bool locked_ = false;
    bool rootHoldsRest_ = false;  // something inside the item stays
    int64_t deletedEntries_ = 0;
    int64_t deletedBytes_ = 0;
    int64_t changedEntries_ = 0;
    // Files with other names whose name this walk deleted: their status
    // changed by it, not after the scan.
    std::set<std::pair<dev_t, ino_t>> unlinkedLinks_;
    std::vector<std::string> removed_;
    std::string problem_;
    std::string rootShown_;
    std::vector<Level> levels_;
    size_t openFolders_ = 0;
};

}  // namespace velmora
