/*
 * Adds up what a search result could free or already saves, and rebuilds the result from fresh
 * file facts. Revalidation sends the files of each group and clone set through one filter that
 * drops changed files and forms copies again. The number of copies that come back decides whether
 * a group stays a group, becomes a clone set or disappears. The result it is called on stays as it
 * was.
 */
#include "Duplicates/DuplicateSearchResult.hpp"

#include <algorithm>
#include <set>
#include <utility>

#include "ScanEngine/APFSCloneDetector.hpp"

namespace velmora {

namespace {

// The files that still are what the search saw, as the copies they form now.
std::vector<DuplicateCopy> refreshed(const std::vector<DuplicateFile>& files, std::int64_t size,
                                     const DuplicateSearchResult::ReadFacts& readFacts) {
    // Device and file ID together name one file, since an ID is unique only within its volume.
    // Hard links to one file therefore count once, under the first path listed.
    std::set<std::pair<std::uint64_t, std::uint64_t>> seen;
    std::vector<DuplicateFile> kept;
    for (const auto& file : files) {
        const auto facts = readFacts(file.path);
        if (!facts || !facts->isRegularFile || facts->isDataless() || facts->logicalSize != size) continue;
        if (!seen.emplace(facts->device, facts->fileID).second) continue;
        // The two dates come from the search; the other facts are the ones just read.
        kept.push_back(DuplicateFile::make(file.path, *facts, file.modifiedAt, file.addedAt));
    }
    return DuplicateCopy::formed(kept);
}

}  // namespace

void orderCloneSets(std::vector<DuplicateCopy>& cloneSets) {
    std::stable_sort(cloneSets.begin(), cloneSets.end(), [](const DuplicateCopy& a, const DuplicateCopy& b) {
        return a.cloneSavedBytes() > b.cloneSavedBytes();
    });
}

std::int64_t DuplicateSearchResult::freeableBytes() const {
    std::int64_t total = 0;
    for (const auto& group : groups) total += group.freeableBytes(group.defaultKeep());
    return total;
}

std::int64_t DuplicateSearchResult::freeableBytesAfterSnapshots() const {
    std::int64_t total = 0;
    for (const auto& group : groups) total += group.freeableBytesAfterSnapshots(group.defaultKeep());
    return total;
}

std::int64_t DuplicateSearchResult::cloneSavedBytes() const {
    std::int64_t total = 0;
    for (const auto& group : groups) total += group.cloneSavedBytes();
    for (const auto& set : cloneSets) total += set.cloneSavedBytes();
    return total;
}

DuplicateSearchResult::Revalidation DuplicateSearchResult::revalidated(const ReadFacts& readFacts,
                                                                       const InspectLeftover& inspectLeftover) const {
    // An empty std::function tests false, so a caller can replace one reader and leave the other
    // at its default.
    const ReadFacts read = readFacts ? readFacts : [](const std::string& path) {
        return APFSCloneDetector().factsAtPath(path);
    };
    const InspectLeftover inspect = inspectLeftover ? inspectLeftover : [](const std::string& path) {
        return DuplicateLeftover::inspect(path);
    };
    Revalidation out;
    out.result.scanId = scanId;
    out.result.filesChecked = filesChecked;
    out.result.bytesHashed = bytesHashed;
    out.result.minimumBytes = minimumBytes;
    for (const auto& group : groups) {
        auto copies = refreshed(group.files(), group.size, read);
        // Two copies that come back as three mean that files counted as one copy no longer belong
        // together.
        if (copies.size() > group.copies.size()) out.split = true;
        if (copies.size() >= 2) {
            out.result.groups.push_back(
                DuplicateGroup{group.id, group.size, DuplicateGroup::ordered(std::move(copies)), group.cloneEligible});
        } else if (copies.size() == 1 && copies.front().isCloneSet()) {
            // A single copy has no duplicate left, but as a clone set it still saves space and is
            // listed there. A single copy that is no clone set is dropped.
            out.result.cloneSets.push_back(std::move(copies.front()));
        }
    }
    for (const auto& set : cloneSets) {
        // The set must hold at least one file, because its first file supplies the size that the
        // others are checked against.
        auto copies = refreshed(set.files, set.files.front().size, read);
        if (copies.size() > 1) out.split = true;
        for (auto& copy : copies) {
            if (copy.isCloneSet()) out.result.cloneSets.push_back(std::move(copy));
        }
    }
    // This has to follow both loops: the first may already have added shrunken groups ahead of the
    // earlier clone sets.
    orderCloneSets(out.result.cloneSets);
    for (const auto& leftover : leftovers) {
        if (auto fresh = inspect(leftover.path)) out.result.leftovers.push_back(std::move(*fresh));
    }
    return out;
}

DuplicateSearchResult DuplicateSearchResult::listing(std::vector<DuplicateLeftover> leftovers) const {
    DuplicateSearchResult copy = *this;
    copy.leftovers = std::move(leftovers);
    return copy;
}

}  // namespace velmora
