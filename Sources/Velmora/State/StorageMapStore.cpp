/*
 * Answers requests for folder trees and scan roots from two in-memory maps, and reads the index on
 * a worker when a map has no entry. A cached answer is given before the call returns; otherwise a
 * detached job reads and its result comes back through the application object. The completion
 * first stores a good result if the store still exists, and only then checks whether the caller
 * does. A failed tree read reports its error, while a failed root read falls back to the home
 * folder.
 */
#include "State/StorageMapStore.hpp"

#include <utility>

#include <QCoreApplication>
#include <QPointer>

#include "Model/ScanRootPath.hpp"
#include "Platform/HomeFolder.hpp"
#include "State/Detached.hpp"
#include "StorageMap/DirectoryTree.hpp"

namespace velmora {

namespace {

// What a root read gave: the roots, or nothing when the read failed.
using RootsRead = std::optional<std::vector<std::string>>;

}  // namespace

StorageMapStore::Reads StorageMapStore::Reads::index() {
    return {[](IndexStore& store, const std::string& scanId, const std::string& path) {
                return directoryTree(store, scanId, path, treeDepth, maxChildren);
            },
            [](IndexStore& store, const std::string& scanId) { return scanRootPaths(store, scanId); }};
}

StorageMapStore::StorageMapStore(Reads reads, std::string home)
    : reads_(std::move(reads)), home_(home.empty() ? HomeFolder::path() : std::move(home)) {}

std::string StorageMapStore::key(const std::string& scanId, const std::string& path) {
    std::string out = scanId;
    // The zero byte keeps the two parts apart. Without it, scan "a" with path "b/c" and scan "ab"
    // with path "/c" would both give "ab/c".
    out.push_back('\0');
    out += path;
    return out;
}

StorageMapStore::Tree StorageMapStore::cachedTree(const std::string& scanId, const std::string& path) const {
    const auto found = trees_.find(key(scanId, path));
    return found == trees_.end() ? nullptr : found->second;
}

void StorageMapStore::tree(QThreadPool* pool, std::shared_ptr<IndexStore> store, const std::string& scanId,
                           const std::string& path, QObject* caller, TreeDone done) {
    if (Tree cached = cachedTree(scanId, path)) {
        // This runs inside the call itself, so a caller must be ready for its answer before tree()
        // returns.
        done({std::move(cached), {}});
        return;
    }
    // The answer lands on the application object, so the cache fills even
    // when the caller is gone; a replaced store is not kept alive for it.
    runDetached(
        pool, QCoreApplication::instance(),
        [read = reads_.tree, store = std::move(store), scanId, path] {
            return Tree(std::make_shared<const DirectoryNode>(read(*store, scanId, path)));
        },
        [self = weak_from_this(), k = key(scanId, path), guard = QPointer<QObject>(caller),
         hasCaller = caller != nullptr, done = std::move(done)](DetachedResult<Tree> result) mutable {
            if (result) {
                // The map gets a copy of the shared pointer before the result is moved to the
                // caller below, so both hold the same tree object.
                if (auto alive = self.lock()) alive->trees_[k] = *result;
            }
            // A null guard alone is ambiguous: it can mean a caller that has gone or a request
            // made without one. hasCaller separates them, and a request without a caller is still
            // answered.
            if (hasCaller && !guard) return;
            if (result) {
                done({std::move(*result), {}});
            } else {
                done({nullptr, result.error()});
            }
        });
}

std::optional<std::vector<std::string>> StorageMapStore::cachedRootPaths(const std::string& scanId) const {
    const auto found = roots_.find(scanId);
    if (found == roots_.end()) return std::nullopt;
    return found->second;
}

void StorageMapStore::rootPaths(QThreadPool* pool, std::shared_ptr<IndexStore> store,
                                const std::string& scanId, QObject* caller, RootsDone done) {
    if (auto cached = cachedRootPaths(scanId)) {
        done(std::move(*cached));
        return;
    }
    runDetached(
        pool, QCoreApplication::instance(),
        [read = reads_.rootPaths, store = std::move(store), scanId]() -> RootsRead {
            // The failure is turned into an empty optional so the completion can tell it from a
            // successful read that found no roots.
            try {
                return read(*store, scanId);
            } catch (...) {
                return std::nullopt;
            }
        },
        [self = weak_from_this(), scanId, home = home_, guard = QPointer<QObject>(caller),
         hasCaller = caller != nullptr, done = std::move(done)](DetachedResult<RootsRead> result) mutable {
            RootsRead read = result ? std::move(*result) : std::nullopt;
            std::vector<std::string> roots =
                read && !read->empty() ? std::move(*read) : std::vector<std::string>{home};
            // Only an answer of the index is kept: an empty list (a scan that
            // stored no roots) as the home folder, a failed read not at all.
            if (read) {
                if (auto alive = self.lock()) alive->roots_[scanId] = roots;
            }
            if (hasCaller && !guard) return;
            done(std::move(roots));
        });
}

std::string StorageMapStore::rowSpelling(const std::string& path) {
    std::string p = path;
    // One trailing slash goes, so "/a/b/" is treated as "/a/b", while "/" stays whole. Strings
    // shorter than two characters are then returned as they are, as is a path without a slash.
    if (p.size() > 1 && p.back() == '/') p.pop_back();
    if (p.size() < 2) return p;
    const auto slash = p.rfind('/');
    if (slash == std::string::npos) return p;
    const std::string last = p.substr(slash + 1);
    std::string parent = ScanRootPath::canonical(slash == 0 ? std::string("/") : p.substr(0, slash));
    // Clearing the root avoids a doubled slash: "/b" has the parent "/", and joining would
    // otherwise give "//b". The last component never goes through canonical(), so a link there
    // keeps its own name.
    if (parent == "/") parent.clear();
    return parent + "/" + last;
}

}  // namespace velmora
