// An index of a scan that holds the ".git" entries of the given folders and
// nothing else, so every project or worktree is found and then measured by
// walking it.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Unused/UnusedIndexReading.hpp"

namespace velmora::test {

class GitMarkerIndex : public UnusedIndexReading {
public:
    explicit GitMarkerIndex(std::vector<std::string> folders) : folders_(std::move(folders)) {}

    // The queries that return a list answer with an empty one whatever the arguments, which reads
    // as an index with no matching entries, not as an error.
    std::vector<UnusedIndexEntry> unusedChildren(const std::string&, const std::string&) const override { return {}; }
    std::vector<UnusedIndexEntry> unusedFolders(const std::string&, const std::set<std::string>&, const std::string&,
                                                std::int64_t, std::int64_t) const override {
        return {};
    }
    using UnusedIndexReading::unusedFolders;
    std::vector<UnusedIndexEntry> unusedLargestFiles(const std::string&, const std::vector<Category>&, std::int64_t,
                                                     std::int64_t) const override {
        return {};
    }
    // Gives no entry even for a path that unusedGitMarkers() returns, so a marker can be had from
    // that listing only.
    std::optional<UnusedIndexEntry> unusedEntry(const std::string&, const std::string&) const override {
        return std::nullopt;
    }
    // With no date from here, a caller has no modification time of the index to go by.
    std::optional<UnusedDate> unusedNewestFileModification(const std::string&, const std::string&,
                                                           const std::set<std::string>&) const override {
        return std::nullopt;
    }
    AppLaunchLog appLaunchLog() const override { return {}; }
    // Both arguments are ignored: every call returns one entry per given folder, in the given
    // order and with duplicates kept.
    std::vector<UnusedIndexEntry> unusedGitMarkers(const std::string&, const std::string&) const override {
        std::vector<UnusedIndexEntry> entries;
        // The path is put together as text and not looked up on disk, so "/a/repo" gives
        // "/a/repo/.git" whether or not that exists.
        for (const auto& folder : folders_) entries.push_back({folder + "/.git", 0, true, std::nullopt, std::nullopt});
        return entries;
    }

private:
    std::vector<std::string> folders_;
};

}  // namespace velmora::test
