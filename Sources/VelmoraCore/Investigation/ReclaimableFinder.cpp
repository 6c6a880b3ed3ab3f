// The reclaimable finder: candidates from developer-cache rows and unused
// items, outer locations claimed first, overlaps dropped.
#include "Investigation/ReclaimableFinder.hpp"

#include <algorithm>

#include "UnusedValues/UnusedVerdict.hpp"

namespace velmora {

namespace {

// One path that can be claimed on its own, with the bytes it would add.
struct Part {
    std::string path;
    std::int64_t bytes = 0;
};

// A possible result before overlaps are settled. It holds no total, because some parts may already
// be claimed by an earlier candidate and the sum is taken only over those that remain.
struct Candidate {
    std::string title;
    ReclaimSafety tier = ReclaimSafety::confirm;
    ReclaimableSource source = ReclaimableSource::devCache;
    std::string detail;
    std::string planKey;
    std::vector<Part> parts;
    std::string displayPath;
    // 0 for a developer-cache row and 1 for an unused item, so the cache row claims first when
    // both have equally long paths.
    int rank = 0;
};

// Any text other than the two known ones becomes `confirm`, including an empty one.
ReclaimSafety tierOf(const std::string& safety) {
    if (safety == "auto") return ReclaimSafety::auto_;
    if (safety == "destructive") return ReclaimSafety::destructive;
    return ReclaimSafety::confirm;
}

std::string lastPathComponent(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

ReclaimableSource sourceOf(UnusedKind kind) {
    switch (kind) {
        case UnusedKind::inactiveProjectBuild:
        case UnusedKind::worktreeBuildOutput:
            return ReclaimableSource::buildOutput;
        case UnusedKind::staleWorktree:
            return ReclaimableSource::staleWorktree;
        default:
            return ReclaimableSource::unused;
    }
}

// The length of the outermost part serves as the sort key. A candidate without parts would give
// npos and sort last, but find adds none.
std::size_t shortestPart(const Candidate& candidate) {
    std::size_t shortest = std::string::npos;
    for (const auto& part : candidate.parts) shortest = std::min(shortest, part.path.size());
    return shortest;
}

}  // namespace

// The character after the folder must be a slash, so "/a/bc" does not lie in "/a/b". The root
// needs its own case because it already ends in the slash that this test looks for.
bool ReclaimableFinder::liesIn(std::string_view path, std::string_view folder) {
    if (folder == "/") return path.starts_with('/');
    return path == folder || (path.size() > folder.size() && path.starts_with(folder) && path[folder.size()] == '/');
}

// Walks upward one component at a time: "/a/b" tests "/a/b", "/a" and then "/". A relative path
// stops when it has no slash left. The set's transparent comparison allows lookups by view without
// building strings.
bool ReclaimableFinder::isCovered(std::string_view path, const std::set<std::string, std::less<>>& taken) {
    std::string_view current = path;
    while (true) {
        if (taken.contains(current)) return true;
        if (current == "/" || current.empty()) return false;
        const auto slash = current.find_last_of('/');
        if (slash == std::string_view::npos) return false;
        // Cutting at the leading slash would leave an empty view, and the root itself would never
        // be tested.
        current = slash == 0 ? std::string_view("/") : current.substr(0, slash);
    }
}

ReclaimableFinder::Result ReclaimableFinder::find(const std::string& folder, const std::vector<DevCacheRecord>& caches,
                                                  const std::vector<UnusedItem>& unused) {
    // The folder itself is excluded, so a row exactly at the folder counts as inside it and not as
    // enclosing it.
    const auto encloses = [&](const std::string& path) { return path != folder && liesIn(folder, path); };
    std::vector<Candidate> candidates;
    std::optional<InvestigationReclaimable> enclosing;
    std::size_t enclosingLength = 0;

    for (const auto& row : caches) {
        if (row.sizeBytes <= 0) continue;
        const ReclaimSafety tier = tierOf(row.safety);
        const ReclaimableSource source =
            row.isAgentModelRow() ? ReclaimableSource::agentModel : ReclaimableSource::devCache;
        const auto grouping = row.grouping();
        if (grouping.kind == DevCacheRecord::Grouping::Kind::unreadable) continue;
        const bool whole = grouping.kind == DevCacheRecord::Grouping::Kind::whole;
        const bool rowInside = liesIn(row.path, folder);
        std::vector<Part> parts;
        // A grouped row inside the folder brings in all its members. One outside the folder brings
        // in only the members that lie within it, and a whole row outside brings in nothing.
        if (rowInside) {
            if (whole) {
                parts.push_back({row.path, row.sizeBytes});
            } else {
                for (const auto& member : grouping.members) parts.push_back({member.path, member.sizeBytes});
            }
        } else if (!whole) {
            for (const auto& member : grouping.members) {
                if (liesIn(member.path, folder)) parts.push_back({member.path, member.sizeBytes});
            }
        }
        const std::string title = row.label && !row.label->empty() ? *row.label : lastPathComponent(row.path);
        if (!parts.empty()) {
            Candidate candidate;
            candidate.title = title;
            candidate.tier = tier;
            candidate.source = source;
            candidate.detail = row.detectorName;
            candidate.planKey = row.path;
            // A row outside the folder is shown by its single member found inside, or by the
            // folder itself when several were found, so the display path does not point outside
            // the folder. The plan key remains the row's own path.
            candidate.displayPath = rowInside ? row.path : parts.size() == 1 ? parts.front().path : folder;
            candidate.parts = std::move(parts);
            candidate.rank = 0;
            candidates.push_back(std::move(candidate));
            // A row that has something inside the folder is not considered as the enclosing
            // location.
            continue;
        }
        bool enclosesFolder = false;
        if (whole) {
            enclosesFolder = encloses(row.path);
        } else {
            for (const auto& member : grouping.members) enclosesFolder = enclosesFolder || encloses(member.path);
        }
        // The longest row path wins, and the earlier row stays on equal length. Whole rows that
        // enclose the folder are all ancestors of it, so among them the longest is the nearest.
        if (enclosesFolder && (!enclosing || row.path.size() > enclosingLength)) {
            enclosing = InvestigationReclaimable{row.path, title, row.sizeBytes, tier, source, row.detectorName, row.path};
            enclosingLength = row.path.size();
        }
    }

    for (const auto& item : unused) {
        if (item.isBlocked()) continue;
        if (item.worktree && item.worktree->role == WorktreeDetail::Role::incrementalCache) continue;
        if (item.allocSize <= 0 || !item.path.starts_with('/') || !liesIn(item.path, folder)) continue;
        Candidate candidate;
        candidate.title = item.title;
        candidate.tier = item.safety;
        candidate.source = sourceOf(item.kind);
        candidate.detail = std::string(rawValue(item.kind));
        candidate.planKey = item.path;
        candidate.parts = {{item.path, item.allocSize}};
        candidate.displayPath = item.path;
        candidate.rank = 1;
        candidates.push_back(std::move(candidate));
    }

    // A folder's path is shorter than any path below it, so this order lets an outer location
    // claim its space before a single-path item inside it. The remaining keys settle equal lengths
    // by source, tier and plan key.
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        const auto sa = shortestPart(a);
        const auto sb = shortestPart(b);
        if (sa != sb) return sa < sb;
        if (a.rank != b.rank) return a.rank < b.rank;
        if (a.tier != b.tier) return a.tier < b.tier;
        return a.planKey < b.planKey;
    });

    Result result;
    std::set<std::string, std::less<>> covered;
    for (const auto& candidate : candidates) {
        std::vector<const Part*> kept;
        for (const auto& part : candidate.parts) {
            // Parts claimed earlier, or lying below a claimed path, are dropped so their bytes are
            // not added again. If a cache of 10 bytes at "/u/c" is claimed, an unused item of 4
            // bytes at "/u/c/x" disappears and the total stays 10.
            if (!isCovered(part.path, covered)) kept.push_back(&part);
        }
        if (kept.empty()) continue;
        std::int64_t bytes = 0;
        for (const auto* part : kept) {
            covered.insert(part->path);
            bytes += part->bytes;
        }
        // The bytes cover only the parts that were kept, so they can be less than the size of the
        // row named by the plan key.
        result.inside.push_back({candidate.displayPath, candidate.title, bytes, candidate.tier, candidate.source,
                                 candidate.detail, candidate.planKey});
    }
    // The candidates were in claiming order, which follows path length. Sorting by size must wait
    // until the claims are settled, because the sizes depend on them.
    std::stable_sort(result.inside.begin(), result.inside.end(),
                     [](const InvestigationReclaimable& a, const InvestigationReclaimable& b) {
                         if (a.bytes != b.bytes) return a.bytes > b.bytes;
                         return a.id() < b.id();
                     });
    result.enclosing = std::move(enclosing);
    return result;
}

}  // namespace velmora
