/*
 * Compares the stored rollup trees of two scans and lists the folders that grew and shrank.
 * `treeDiff` chooses the earlier scan, either the one named or the first of `treeDiffPeers` that
 * can be compared, and `diffTrees` walks both trees together, one level at a time. At each level
 * `children` loads the subfolders of both sides and `emit` pairs them by name, turning each
 * changed pair into a row or a folder to open next. Set-asides are taken off before `ranked` picks
 * the rows, because a row's delta depends on them.
 */
#include "StorageMap/TreeDiff.hpp"

#include <algorithm>
#include <map>
#include <set>

#include "IndexStore/ScanSummaryStore.hpp"
#include "IndexStore/StoredRootPaths.hpp"
#include "Model/UnicodeNames.hpp"
#include "Platform/SQLiteDatabase.hpp"
#include "StorageMap/DirectoryRollup.hpp"
#include "StorageMap/DirectoryRollupReader.hpp"
#include "StorageMap/DirectoryTreeBuilder.hpp"

namespace velmora {
namespace {

// Without a named scan, no more than this many earlier scans are tried before the answer is none.
constexpr std::size_t maximumPeers = 5;
// Keeps the bound parameters of one statement at 501 or fewer, as SQLite limits them: 1,200 ids
// take three statements of 500, 500 and 200.
constexpr std::size_t idsPerStatement = 500;

using Node = std::optional<DirectoryRollupNode>;
// Children of one folder by the composed form of their names.
struct NamedNode {
    std::string name;
    DirectoryRollupNode node;
};
using ChildMap = std::map<std::string, NamedNode>;
using ChildrenMap = std::map<std::int64_t, ChildMap>;

// A folder whose subfolders are still to be compared. A root may have just one side; below the
// roots both are set, since a folder found on one side becomes a row at once.
struct Pending {
    std::string path;
    std::int64_t depth = 0;
    Node now;
    Node then;
};

struct DiffResult {
    std::int64_t beforeBytes = 0;
    std::int64_t afterBytes = 0;
    std::vector<TreeDiffRow> grew;
    std::vector<TreeDiffRow> shrank;
    std::int64_t unlistedDeltaBytes = 0;
    std::int64_t setAsideBytes = 0;
    std::int64_t totalSetAsideBytes = 0;
};

// Loads the direct subfolders of a whole level with few queries, grouped by parent id and then by
// name key. Empty nodes and those without descendants are not asked for, and an id given twice is
// queried once. A parent with no readable subfolder has no entry, which `childrenOf` turns into an
// empty map.
ChildrenMap children(SQLiteDatabase& db, std::int64_t treeKey, const std::vector<const Node*>& nodes) {
    std::vector<std::int64_t> ids;
    std::set<std::int64_t> seen;
    for (const Node* node : nodes) {
        if (*node && (*node)->hasDescendants && seen.insert((*node)->id).second) ids.push_back((*node)->id);
    }
    ChildrenMap result;
    for (std::size_t start = 0; start < ids.size(); start += idsPerStatement) {
        const std::size_t end = std::min(ids.size(), start + idsPerStatement);
        std::string sql =
            "SELECT parentId, name, id, payload FROM dir_rollups WHERE treeKey = ? AND parentId IN (";
        for (std::size_t i = start; i < end; ++i) sql += i == start ? "?" : ",?";
        sql += ")";
        auto st = db.prepare(sql);
        st.bind(1, treeKey);
        // Parameter 1 is the tree key, so the first id of each chunk goes to parameter 2.
        for (std::size_t i = start; i < end; ++i) st.bind(static_cast<int>(i - start + 2), ids[i]);
        while (st.step()) {
            auto node = DirectoryRollupNode::decode(st.columnInt64(2), st.columnBlob(3));
            if (!node) continue;
            std::string name = st.columnText(1);
            // The key pairs the two scans' folders even where one stored an accented name composed
            // and the other decomposed; the name as stored is kept for the path.
            std::string key = UnicodeNames::key(name);
            result[st.columnInt64(0)].insert_or_assign(std::move(key),
                                                       NamedNode{std::move(name), std::move(*node)});
        }
    }
    return result;
}

const ChildMap& childrenOf(const ChildrenMap& map, const Node& node) {
    // Static, so the returned reference stays valid after the call.
    static const ChildMap empty;
    if (!node) return empty;
    const auto found = map.find(node->id);
    return found == map.end() ? empty : found->second;
}

// An absent side counts as 0 bytes and 0 files, which is what `isNew` and `isGone` look for. The
// set-aside starts at 0 and is filled in by `setAsideGrowth`.
TreeDiffRow row(const std::string& path, std::int64_t depth, const Node& then, const Node& now) {
    return TreeDiffRow{path,
                       depth,
                       then ? then->totalBytes : 0,
                       now ? now->totalBytes : 0,
                       then ? then->totalFiles : 0,
                       now ? now->totalFiles : 0,
                       0};
}

// Compares the subfolders of one folder. A pair that differs goes to `descend` instead of `rows`
// while it can still be opened, so a folder and its own subfolder do not both get a row for the
// same bytes.
void emit(const ChildMap& nowChildren, const ChildMap& thenChildren, const std::string& path,
          std::int64_t depth, std::vector<TreeDiffRow>& rows, std::vector<Pending>& descend) {
    // The root "/" already ends in a slash; adding another would give "//Users".
    const std::string prefix = path == "/" ? "/" : path + "/";
    const std::int64_t childDepth = depth + 1;
    for (const auto& [key, now] : nowChildren) {
        const std::string childPath = prefix + now.name;
        const auto found = thenChildren.find(key);
        if (found == thenChildren.end()) {
            // Found in the later scan alone: one row stands for the whole folder, which is not
            // opened.
            rows.push_back(row(childPath, childDepth, std::nullopt, now.node));
            continue;
        }
        const DirectoryRollupNode& then = found->second.node;
        // Equal totals end the walk here, so changes that cancel out inside the folder give no
        // row.
        if (then.totalBytes == now.node.totalBytes && then.totalFiles == now.node.totalFiles) continue;
        // With a `maxDepth` of 3, folders at depths 1 and 2 are opened further and those at depth
        // 3 become rows.
        if (childDepth < TreeDiff::maxDepth) {
            descend.push_back(Pending{childPath, childDepth, now.node, then});
        } else {
            rows.push_back(row(childPath, childDepth, then, now.node));
        }
    }
    // The first loop handled the names both sides share, which leaves the folders that are gone.
    for (const auto& [key, then] : thenChildren) {
        if (nowChildren.count(key) == 0) {
            rows.push_back(row(prefix + then.name, childDepth, then.node, std::nullopt));
        }
    }
}

// Picks one direction, largest change first, with the path deciding ties. `limit` must not be
// negative, or the resize would ask for a huge size; `treeDiff` raises it to 0.
std::vector<TreeDiffRow> ranked(const std::vector<TreeDiffRow>& rows, bool growth, std::int64_t minimumBytes,
                                std::int64_t limit) {
    std::vector<TreeDiffRow> picked;
    for (const auto& r : rows) {
        const auto delta = r.deltaBytes();
        // The sign is tested as well because the threshold may be 0, which would let in rows where
        // just the number of files changed.
        if (growth ? (delta > 0 && delta >= minimumBytes) : (delta < 0 && -delta >= minimumBytes)) {
            picked.push_back(r);
        }
    }
    std::stable_sort(picked.begin(), picked.end(), [growth](const TreeDiffRow& a, const TreeDiffRow& b) {
        if (a.deltaBytes() != b.deltaBytes()) {
            return growth ? a.deltaBytes() > b.deltaBytes() : a.deltaBytes() < b.deltaBytes();
        }
        return UnicodeNames::less(a.path, b.path);
    });
    if (static_cast<std::int64_t>(picked.size()) > limit) picked.resize(static_cast<std::size_t>(limit));
    return picked;
}

Node lookUp(SQLiteDatabase& db, std::int64_t treeKey, const std::string& path) {
    try {
        return DirectoryRollupReader{db, treeKey}.node(path);
    } catch (const DirectoryRollupReader::Unanswerable&) {
        return std::nullopt;
    }
}

// Takes off each grown row, and off the whole, what is not growth of its own.
void setAsideGrowth(std::vector<TreeDiffRow>& rows, const std::vector<std::string>& roots,
                    const GrowthSetAside& setAside, DiffResult& result) {
    // Without a callback the set-asides stay 0.
    if (!setAside) return;
    const auto part = [&](const std::vector<std::string>& area, std::int64_t growth) -> std::int64_t {
        // The answer is held between 0 and the growth, so a set-aside cannot turn growth into
        // shrinking. For a growth of 100 and an answer of 130, 100 is set aside and the row's
        // delta becomes 0, which keeps it out of both lists.
        return growth > 0 ? std::clamp<std::int64_t>(setAside(area, growth), 0, growth) : 0;
    };
    for (auto& r : rows) {
        r.setAsideBytes = part({r.path}, r.deltaBytes());
        result.setAsideBytes += r.setAsideBytes;
    }
    result.totalSetAsideBytes = part(roots, result.afterBytes - result.beforeBytes);
}

// Walks both trees level by level from the roots and sums up the result. None when there are no
// roots or neither tree knows one of them, which sends `treeDiff` on to its next candidate.
std::optional<DiffResult> diffTrees(SQLiteDatabase& db, std::int64_t nowKey, std::int64_t thenKey,
                                    const std::vector<std::string>& roots, std::int64_t minimumBytes,
                                    std::int64_t limit, const GrowthSetAside& setAside) {
    if (roots.empty()) return std::nullopt;
    DiffResult result;
    std::vector<Pending> level;
    for (const auto& root : roots) {
        Pending pending{root, 0, lookUp(db, nowKey, root), lookUp(db, thenKey, root)};
        // A root that one side lacks still takes part, with 0 bytes there.
        if (!pending.now && !pending.then) continue;
        if (pending.then) result.beforeBytes += pending.then->totalBytes;
        if (pending.now) result.afterBytes += pending.now->totalBytes;
        level.push_back(std::move(pending));
    }
    if (level.empty()) return std::nullopt;

    const auto readMaps = [&](const std::vector<Pending>& folders) {
        // The pointers lead into `folders`, which must stay unchanged until both `children` calls
        // are done.
        std::vector<const Node*> nows, thens;
        for (const auto& p : folders) {
            nows.push_back(&p.now);
            thens.push_back(&p.then);
        }
        return std::pair{children(db, nowKey, nows), children(db, thenKey, thens)};
    };
    std::vector<TreeDiffRow> rows;
    // At the start of each round `maps` holds the subfolders of every folder in `level`.
    auto maps = readMaps(level);
    while (true) {
        std::vector<Pending> next;
        for (const auto& p : level) {
            emit(childrenOf(maps.first, p.now), childrenOf(maps.second, p.then), p.path, p.depth, rows, next);
        }
        if (next.empty()) break;
        // Read before the leaves are sorted out, and used again by the next round's `emit`: `kept`
        // is a part of `next`, so the maps cover it.
        maps = readMaps(next);
        std::vector<Pending> kept;
        for (auto& p : next) {
            // Neither side has subfolders, so the change lies in the folder's own files and the
            // folder itself becomes the row.
            if (childrenOf(maps.first, p.now).empty() && childrenOf(maps.second, p.then).empty()) {
                rows.push_back(row(p.path, p.depth, p.then, p.now));
            } else {
                kept.push_back(std::move(p));
            }
        }
        if (kept.empty()) break;
        level = std::move(kept);
    }
    // Has to come before `ranked`, which filters and sorts by deltas that already leave out the
    // set-aside.
    setAsideGrowth(rows, roots, setAside, result);
    result.grew = ranked(rows, true, minimumBytes, limit);
    result.shrank = ranked(rows, false, minimumBytes, limit);
    std::int64_t listed = 0;
    for (const auto& r : result.grew) listed += r.deltaBytes();
    for (const auto& r : result.shrank) listed += r.deltaBytes();
    // The same maximum as in `totalDeltaBytes`, so that listed and unlisted changes add up to it.
    // With 1,000 bytes before, 1,600 after, 400 listed and set-asides of 50 and 80, the unlisted
    // part is 600 - 400 - 80 = 120, and 400 + 120 = 520 is the total.
    const std::int64_t notGrowth = std::max(result.setAsideBytes, result.totalSetAsideBytes);
    result.unlistedDeltaBytes = (result.afterBytes - result.beforeBytes) - listed - notGrowth;
    return result;
}

std::optional<Date> dateOf(const ScanSummary& scan) {
    return scan.completedAt ? scan.completedAt : scan.createdAt;
}

// A set, so neither the order of the roots nor a repeated one affects the comparison.
std::set<std::string> normalizedRoots(const ScanSummary& scan) {
    std::set<std::string> roots;
    for (const auto& root : scan.rootPaths) roots.insert(DirectoryTreeBuilder::normalize(root));
    return roots;
}

}  // namespace

// Relies on `scans` running from newest to oldest: just the entries behind the scan itself are
// considered, and their order is kept. A scan that is not in the list has no peers.
std::vector<ScanSummary> treeDiffPeers(const ScanSummary& scan, const std::vector<ScanSummary>& scans) {
    std::vector<ScanSummary> peers;
    const auto self = std::find_if(scans.begin(), scans.end(),
                                   [&](const ScanSummary& s) { return s.scanId == scan.scanId; });
    if (self == scans.end()) return peers;
    const auto roots = normalizedRoots(scan);
    for (auto it = std::next(self); it != scans.end(); ++it) {
        const ScanSummary& c = *it;
        if (!c.isComplete()) continue;
        // Where both dates are known the peer must be strictly older; where one is missing, the
        // place in the list decides.
        if (scan.createdAt && c.createdAt && !(*c.createdAt < *scan.createdAt)) continue;
        if (!roots.empty()) {
            if (normalizedRoots(c) != roots) continue;
        } else if (!c.rootPaths.empty() || c.totalAllocSize * 2 < scan.totalAllocSize) {
            continue;
        }
        peers.push_back(c);
    }
    return peers;
}

std::optional<TreeDiff> treeDiff(IndexStore& store, const std::string& scanId,
                                 const std::optional<std::string>& against, std::int64_t minimumBytes,
                                 std::int64_t limit, const GrowthSetAsideFor& setAside) {
    const auto scans = ScanSummaryStore::allScans(store);
    const auto now =
        std::find_if(scans.begin(), scans.end(), [&](const ScanSummary& s) { return s.scanId == scanId; });
    if (now == scans.end() || !now->isComplete()) return std::nullopt;
    std::vector<ScanSummary> candidates;
    // A named scan is the sole candidate, with no peer taking its place. Naming the scan itself
    // leaves the list empty, which ends in none.
    if (against) {
        for (const auto& s : scans) {
            if (s.scanId == *against && s.scanId != scanId) {
                candidates.push_back(s);
                break;
            }
        }
    } else {
        candidates = treeDiffPeers(*now, scans);
        if (candidates.size() > maximumPeers) candidates.resize(maximumPeers);
    }
    auto roots = storedRootPaths(store, scanId);
    if (roots.empty()) roots = {"/"};
    return store.read([&](SQLiteDatabase& db) -> std::optional<TreeDiff> {
        const auto nowKey = currentTreeKey(db, scanId);
        if (!nowKey || candidates.empty()) return std::nullopt;
        const std::int64_t threshold = std::max<std::int64_t>(minimumBytes, 0);
        const std::int64_t rowLimit = std::max<std::int64_t>(limit, 0);
        for (const auto& candidate : candidates) {
            const auto thenKey = currentTreeKey(db, candidate.scanId);
            if (!thenKey) continue;
            // Made anew for each candidate, since it depends on which earlier scan is compared.
            const GrowthSetAside aside = setAside ? setAside(candidate, *now) : GrowthSetAside{};
            auto diff = diffTrees(db, *nowKey, *thenKey, roots, threshold, rowLimit, aside);
            // No root was found in either tree, so the next older candidate gets its turn.
            if (!diff) continue;
            return TreeDiff{scanId,
                            dateOf(*now),
                            candidate.scanId,
                            dateOf(candidate),
                            roots,
                            diff->beforeBytes,
                            diff->afterBytes,
                            std::move(diff->grew),
                            std::move(diff->shrank),
                            diff->unlistedDeltaBytes,
                            diff->setAsideBytes,
                            diff->totalSetAsideBytes};
        }
        return std::nullopt;
    });
}

}  // namespace velmora
