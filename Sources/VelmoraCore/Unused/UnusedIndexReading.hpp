// What collectors may ask of the index about one scan: they never walk the
// disk to find their candidates. The index store answers every question (see
// Unused/UnusedIndex); tests answer with fakes. Every read may fail (with
// IndexStoreError::readFailed for the store) and may be called from several
// threads at once.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Model/Category.hpp"
#include "Unused/AppLaunchLog.hpp"
#include "UnusedValues/UnusedIndexEntry.hpp"

namespace velmora {

class UnusedIndexReading {
public:
    virtual ~UnusedIndexReading() = default;

    // The immediate children of a folder, each with the bytes of its subtree.
    virtual std::vector<UnusedIndexEntry> unusedChildren(const std::string& scanId,
                                                         const std::string& of) const = 0;
    // Folders named one of `named` below `under` that the build-folder path
    // rules keep (with `under` as home), of at least `minBytes`; largest
    // first, at most `limit`.
    virtual std::vector<UnusedIndexEntry> unusedFolders(const std::string& scanId,
                                                        const std::set<std::string>& named,
                                                        const std::string& under, std::int64_t minBytes,
                                                        std::int64_t limit) const = 0;
    // The largest files of the categories, largest first, at most `limit`.
    virtual std::vector<UnusedIndexEntry> unusedLargestFiles(const std::string& scanId,
                                                             const std::vector<Category>& categories,
                                                             std::int64_t minBytes,
                                                             std::int64_t limit) const = 0;
    // One path with the bytes at and below it; none when nothing is indexed there.
    virtual std::optional<UnusedIndexEntry> unusedEntry(const std::string& scanId,
                                                        const std::string& path) const = 0;
    // The latest modification of a file strictly below `under`, leaving out
    // ".git" and ".DS_Store" files and files in folders named ".git" or one
    // of `excludingFolders`.
    virtual std::optional<UnusedDate> unusedNewestFileModification(
        const std::string& scanId, const std::string& under,
        const std::set<std::string>& excludingFolders) const = 0;
    virtual AppLaunchLog appLaunchLog() const = 0;
    // Every row strictly below `under` named ".git", folders and files.
    virtual std::vector<UnusedIndexEntry> unusedGitMarkers(const std::string&, const std::string&) const {
        return {};
    }
    // The outermost folders below `inside` named one of `named`, in no
    // ".git" folder, each measured as unusedEntry measures, by ascending path.
    virtual std::vector<UnusedIndexEntry> unusedFolders(const std::string&, const std::string&,
                                                        const std::set<std::string>&) const {
        return {};
    }
};

}  // namespace velmora
