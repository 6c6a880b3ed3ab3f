// The Storage Map's memory of one index: the folder trees it has read (two
// levels deep, 40 children a folder), keyed by scan and folder path, the root
// paths of each scan, and the folder another page left for the map to open
// and investigate. The application state owns one and replaces it with an
// empty one after a reclaim changed the index, so everything is read again.
//
// Main thread only. Reads run on the given worker pool and answer on the main
// thread; they are not cancelled with their caller: a read no longer wanted
// still finishes and fills the cache (its caller is only not called back once
// it is gone). Two overlapping reads of one folder both read; the later one
// to finish stays. Each tree is shared and never changed, so a layout can
// tell two reads of the same folder apart by identity.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "StorageMap/DirectoryNode.hpp"

class QObject;
class QThreadPool;

namespace velmora {

class IndexStore;

class StorageMapStore : public std::enable_shared_from_this<StorageMapStore> {
public:
    using Tree = std::shared_ptr<const DirectoryNode>;

    // A tree read's answer: the tree, or none and the failure's sentence.
    struct TreeAnswer {
        Tree tree;
        std::string error;
    };
    using TreeDone = std::function<void(TreeAnswer)>;
    using RootsDone = std::function<void(std::vector<std::string>)>;

    // The index reads, run on a worker; tests script them.
    struct Reads {
        std::function<DirectoryNode(IndexStore&, const std::string& scanId, const std::string& path)> tree;
        std::function<std::vector<std::string>(IndexStore&, const std::string& scanId)> rootPaths;
        static Reads index();
    };

    static constexpr std::int64_t treeDepth = 2;
    static constexpr std::int64_t maxChildren = 40;

    // `home`: the root of a scan that has none (the current user's home by default).
    explicit StorageMapStore(Reads reads = Reads::index(), std::string home = {});

    // The tree of that folder of that scan when it was read before.
    Tree cachedTree(const std::string& scanId, const std::string& path) const;
    // The tree from the cache, else read from the index and kept; a failed
    // read keeps nothing, so the next call reads again. `done` runs on the
    // main thread (at once for a cached tree) unless `caller` is gone by then.
    void tree(QThreadPool* pool, std::shared_ptr<IndexStore> store, const std::string& scanId,
              const std::string& path, QObject* caller, TreeDone done);
    // The scan's root paths, never empty: read once per scan, the home folder
    // for a scan that stored none. A read that fails answers the home folder
    // for that call only and keeps nothing, so one busy read does not stand
    // in for the scan's real roots for the life of the store.
    void rootPaths(QThreadPool* pool, std::shared_ptr<IndexStore> store, const std::string& scanId,
                   QObject* caller, RootsDone done);
    // The roots known for the scan, without reading.
    std::optional<std::vector<std::string>> cachedRootPaths(const std::string& scanId) const;

    // The folder as the index rows write it: one trailing "/" dropped, the
    // parent folder in canonical form (links resolved), the last component
    // as given.
    static std::string rowSpelling(const std::string& path);

    // The folder the map opens and investigates the next time it resets to a
    // scan's root; written by the investigate action, taken by the page.
    std::optional<std::string> pendingInvestigate;

private:
    static std::string key(const std::string& scanId, const std::string& path);

    Reads reads_;
    std::string home_;
    std::unordered_map<std::string, Tree> trees_;
    std::unordered_map<std::string, std::vector<std::string>> roots_;
};

}  // namespace velmora
