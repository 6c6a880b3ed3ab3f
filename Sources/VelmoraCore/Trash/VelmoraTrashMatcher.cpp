/*
 * Turns undo-log entries back into the list of items still lying in the Trash. match() walks the
 * entries newest first, pairs each recorded original path with its place in the Trash, and keeps a
 * pair only if the file system confirms it. Paths are compared in the form standardizedPath()
 * gives, since the log may spell one place in several ways, while the stored spelling is what the
 * results carry. The plan items of an entry only add size, label and clone details.
 */
#include "Trash/VelmoraTrashMatcher.hpp"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "DevCaches/DevCacheDetectorCatalog.hpp"
#include "Platform/PlatformPathRules.hpp"

namespace velmora::VelmoraTrashMatcher {

namespace {

std::string sourceLabel(const ReclaimPlanItem& item) {
    switch (item.source.kind) {
        case ReclaimSource::Kind::devCache:
            return DevCacheDetectorCatalog::info(item.source.first).displayName;
        case ReclaimSource::Kind::appBundle:
            return item.source.second;
        case ReclaimSource::Kind::path:
            return item.source.first;
        case ReclaimSource::Kind::unused:
            return item.source.second;
    }
    // Reached only by a kind outside the enumerators; the label is then empty, as for an item
    // without a plan item.
    return {};
}

// Borrows a throwaway plan item so that URLs are decoded by the same rule the plan itself uses.
std::optional<std::string> filePathOf(std::string url) {
    ReclaimPlanItem item;
    item.path = std::move(url);
    return item.filePath();
}

// The path of a file URL as stored: decoded, not standardized.
std::string storedPath(const std::string& url) {
    if (url.starts_with("file://")) return filePathOf(url).value_or(url);
    return url;
}

}  // namespace

std::optional<std::string> standardizedPath(std::string_view url) {
    std::optional<std::string> path;
    if (url.starts_with("file://")) {
        path = filePathOf(std::string(url));
    } else if (url.starts_with('/')) {
        path = std::string(url);
    }
    if (!path) return std::nullopt;

    // Works on text alone: "/a/./b/../c/" gives the segments a and c, hence "/a/c". A ".." at the
    // top is dropped, and an empty segment in the middle stays, so "/a//b" keeps its double slash.
    std::vector<std::string_view> segments;
    std::string_view rest = std::string_view(*path).substr(1);
    for (;;) {
        const auto slash = rest.find('/');
        const std::string_view segment = rest.substr(0, slash);
        if (segment == "..") {
            if (!segments.empty()) segments.pop_back();
        } else if (segment != ".") {
            segments.push_back(segment);
        }
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }
    while (!segments.empty() && segments.back().empty()) segments.pop_back();
    std::string out;
    for (const auto segment : segments) {
        out += '/';
        out += segment;
    }
    // Nothing is left for the root itself or for a path such as "/a/..", which both become "/".
    return out.empty() ? "/" : out;
}

std::vector<VelmoraTrashedItem> match(const std::vector<UndoLogEntry>& entries,
                                      const FileExistence& fileExists) {
    std::vector<const UndoLogEntry*> newestFirst;
    for (const auto& entry : entries) newestFirst.push_back(&entry);
    // Stable, so entries with the same time keep their order in the log and the result does not
    // vary between calls.
    std::stable_sort(
        newestFirst.begin(), newestFirst.end(),
        [](const UndoLogEntry* a, const UndoLogEntry* b) { return a->createdAt > b->createdAt; });

    std::set<std::string> taken;
    std::vector<VelmoraTrashedItem> items;
    for (const UndoLogEntry* entry : newestFirst) {
        if (entry->mode != ReclaimMode::trash) continue;
        std::map<std::string, const ReclaimPlanItem*> planItems;
        for (const auto& item : entry->succeededItems) {
            // When two plan items share a standardized path, the first one is kept. Items whose
            // path cannot be standardized are left out of the lookup.
            if (const auto key = standardizedPath(item.path)) planItems.emplace(*key, &item);
        }
        std::vector<std::pair<std::string, std::string>> pairs(entry->trashURLs.begin(),
                                                               entry->trashURLs.end());
        std::stable_sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) {
            return storedPath(a.first) < storedPath(b.first);
        });
        for (const auto& [originalURL, trashedURL] : pairs) {
            const auto trashed = standardizedPath(trashedURL);
            const auto original = standardizedPath(originalURL);
            // The insert into `taken` must come last: a pair that fails an earlier test must not
            // claim the place, or an older entry with a valid pair for it would be dropped.
            if (!trashed || !original || *trashed == *original || !PlatformPathRules::system().isInTrash(*trashed) ||
                !fileExists.exists(*trashed) || !taken.insert(*trashed).second) {
                continue;
            }
            VelmoraTrashedItem found;
            found.originalURL = originalURL;
            found.trashedURL = trashedURL;
            found.reclaimedAt = entry->createdAt;
            found.entryId = entry->id;
            found.planId = entry->planId;
            if (const auto plan = planItems.find(*original); plan != planItems.end()) {
                const ReclaimPlanItem& item = *plan->second;
                found.bytes = item.sizeBytes;
                // Both parts are needed: a duplicate handled in another mode leaves no clone at
                // the original path.
                found.isCloneSwap = item.cleanCommand.kind == CleanCommand::Kind::duplicate &&
                                    item.cleanCommand.mode == DuplicateMode::clone;
                found.sourceLabel = sourceLabel(item);
                found.labelPath = item.cleanCommand.kind == CleanCommand::Kind::duplicate
                                      ? item.cleanCommand.kept
                                      : storedPath(item.path);
            }
            // A file at the original path normally blocks putting the item back. After a clone
            // swap that file is the expected clone, so it does not count against it.
            found.canRestore = found.isCloneSwap || !fileExists.exists(*original);
            items.push_back(std::move(found));
        }
    }
    return items;
}

}  // namespace velmora::VelmoraTrashMatcher
