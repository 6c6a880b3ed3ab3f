// Recursive inotify watches over folder trees, and the translation of the
// kernel's events into recorded changes (paths with the history's flags).
//
// Every folder below a root gets its own watch; a folder that appears later
// (created or moved in) is watched and then listed, and everything found in
// it is reported as created, so nothing made before its watch existed is
// missed. Moves are paired by their cookie: a pair inside the watched trees
// renames the watched subtree in place; an unpaired half is a move out of or
// into the trees. Watches never cross into another file system (the walk does
// not enter other volumes either) and never enter the excluded folders.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <set>
#include <stop_token>
#include <string>
#include <unordered_map>
#include <vector>

#include "ChangeJournal/ChangeJournalStore.hpp"

namespace velmora {

class InotifyWatchTree {
public:
    using Change = ChangeJournalStore::Change;

    // Throws std::system_error when inotify is not available. A stop request
    // cuts a long walk of new folders short.
    explicit InotifyWatchTree(std::vector<std::string> excluded, std::stop_token stop = {});
    ~InotifyWatchTree();
    InotifyWatchTree(const InotifyWatchTree&) = delete;
    InotifyWatchTree& operator=(const InotifyWatchTree&) = delete;

    int descriptor() const { return fd_; }

    // Watches the root folder and every folder below it. False when the root
    // itself cannot be watched. Folders that cannot be watched are reported
    // as lost (must-scan) changes and kept in unwatched().
    bool addRoot(const std::string& root, std::vector<Change>& out);
    // Forgets a root's watches.
    void removeRoot(const std::string& root);

    // Reads every event the kernel has queued and appends their changes.
    // Sets `overflowed` when the kernel dropped events.
    void readPending(std::vector<Change>& out, bool& overflowed);
    // Whether a move-from still waits for its move-to.
    bool hasPendingMoves() const { return !pendingMoves_.empty(); }
    // Settles the moves still waiting: each is a move out of the trees.
    void finishMoves(std::vector<Change>& out);

    // Roots whose folder was removed or moved away since the last call.
    std::vector<std::string> takeLostRoots();
    const std::set<std::string>& unwatched() const { return unwatched_; }
    size_t watchCount() const { return paths_.size(); }

private:
    struct Watch {
        std::string path;
        dev_t device = 0;
    };
    struct PendingMove {
        std::uint32_t cookie = 0;
        std::string path;
        bool isDirectory = false;
    };

    void addTree(const std::string& top, dev_t device, bool announce, std::vector<Change>& out);
    int addWatch(const std::string& path, dev_t device, std::vector<Change>& out);
    void renameTree(const std::string& from, const std::string& to);
    void forgetTree(const std::string& path, bool removeWatches);
    void handle(int wd, std::uint32_t mask, std::uint32_t cookie, const char* name, std::vector<Change>& out);
    bool isExcluded(const std::string& path) const;

    int fd_ = -1;
    std::vector<std::string> excluded_;
    std::stop_token stop_;
    std::set<std::string> roots_;
    std::unordered_map<int, Watch> paths_;
    std::unordered_map<std::string, int> wds_;
    std::set<std::string> unwatched_;
    std::vector<PendingMove> pendingMoves_;
    std::vector<std::string> lostRoots_;
    bool watchLimitReported_ = false;
};

}  // namespace velmora
