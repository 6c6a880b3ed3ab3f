// The index store's answers to the questions of unused detection. The reads
// that measure folders (one entry, a folder's children, build folders by
// name) ask the scan's folder rollups first, building them in the store's
// writer when they are not current, and fall back to plain statements on the
// scan's records whenever the rollups cannot be had or cannot answer, so an
// answer is always complete. The other reads go straight to the records.
// Every read runs in read transactions of the store's pool, may be called
// from several threads at once, and fails with IndexStoreError::readFailed.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "IndexStore/IndexStore.hpp"
#include "Unused/UnusedIndexReading.hpp"

namespace velmora {

class UnusedIndex : public UnusedIndexReading {
public:
    explicit UnusedIndex(IndexStore& store) : store_(store) {}

    IndexStore& store() const { return store_; }

    std::vector<UnusedIndexEntry> unusedChildren(const std::string& scanId,
                                                 const std::string& of) const override;
    std::vector<UnusedIndexEntry> unusedFolders(const std::string& scanId, const std::set<std::string>& named,
                                                const std::string& under, std::int64_t minBytes,
                                                std::int64_t limit) const override;
    std::vector<UnusedIndexEntry> unusedLargestFiles(const std::string& scanId,
                                                     const std::vector<Category>& categories,
                                                     std::int64_t minBytes,
                                                     std::int64_t limit) const override;
    std::optional<UnusedIndexEntry> unusedEntry(const std::string& scanId,
                                                const std::string& path) const override;
    std::optional<UnusedDate> unusedNewestFileModification(
        const std::string& scanId, const std::string& under,
        const std::set<std::string>& excludingFolders) const override;
    AppLaunchLog appLaunchLog() const override;
    std::vector<UnusedIndexEntry> unusedGitMarkers(const std::string& scanId,
                                                   const std::string& under) const override;
    std::vector<UnusedIndexEntry> unusedFolders(const std::string& scanId, const std::string& inside,
                                                const std::set<std::string>& named) const override;

    // The entry as unusedEntry gives it, but only when the scan's rollups are
    // already current: (false, none) otherwise. Never builds them and never
    // writes.
    std::pair<bool, std::optional<UnusedIndexEntry>> unusedEntryIfRollupsCurrent(
        const std::string& scanId, const std::string& path) const;

private:
    IndexStore& store_;
};

}  // namespace velmora
