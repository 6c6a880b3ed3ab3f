/*
 * Turns the stored totals and folder tree of two scans into text and compares the texts, so that a
 * difference can be printed as it was found. Everything is read inside one read() of the store.
 * The totals come first, then the trees, matched by folder path because row ids and parent ids
 * belong to one tree and mean nothing in the other. If either tree is missing, the comparison ends
 * with a line saying which.
 */
#include "ScanCachesDiff.hpp"

#include <algorithm>
#include <map>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "IndexStore/ScanSummaryStore.hpp"
#include "StorageMap/DirectoryRollup.hpp"
#include "StorageMap/RollupPayload.hpp"

namespace velmora::test {

namespace {

// The text is both what is compared and what is printed, so a payload field left out here could
// differ without being noticed. The sort works on a copy of the list.
std::string describe(const RollupPayload& p) {
    auto top = p.top;
    std::sort(top.begin(), top.end(), ranksAbove);
    std::string text = fmt::format("dir {} desc {} bytes {} files {} cat [{}] own files {} rest {} [{}] top",
                                   p.ownRowIsDirectory, p.hasDescendants, p.totalBytes, p.totalFiles,
                                   fmt::join(p.totalCategory, ","), p.fileCount, p.restBytes,
                                   fmt::join(p.restCategory, ","));
    for (const auto& f : top) text += fmt::format(" {}:{}:{}", f.name, f.bytes, f.category);
    return text;
}

// The current tree of the scan, by folder path; nothing without one.
std::optional<std::map<std::string, std::string>> tree(SQLiteDatabase& db, const std::string& scanId) {
    const auto key = currentTreeKey(db, scanId);
    if (!key) return std::nullopt;
    struct Node {
        std::int64_t parentId;
        std::string name;
        std::string payload;
    };
    // The query sets no order, so a child may come before its parent; all rows are gathered before
    // a path is built.
    std::map<std::int64_t, Node> nodes;
    auto st = db.prepare("SELECT id, parentId, name, payload FROM dir_rollups WHERE treeKey = ?");
    st.bind(1, static_cast<long long>(*key));
    while (st.step()) {
        const auto payload = RollupPayload::decode(st.columnOptionalBlob(3));
        // A payload that cannot be decoded still gets an entry, so its folder is not reported as
        // absent.
        nodes[st.columnInt64(0)] =
            Node{st.columnInt64(1), st.columnText(2), payload ? describe(*payload) : "damaged"};
    }
    std::map<std::string, std::string> byPath;
    for (const auto& [id, node] : nodes) {
        std::string path;
        // Climbs from the node to the top, putting each name in front. The node with parentId 0
        // ends the climb and its name is left out, so scans of differently named roots still line
        // up: "b" in "a" in the root becomes "/a/b", and the root itself "/".
        for (auto at = nodes.find(id); at != nodes.end() && at->second.parentId != 0;
             at = nodes.find(at->second.parentId)) {
            path = "/" + at->second.name + path;
        }
        byPath[path.empty() ? "/" : path] = node.payload;
    }
    return byPath;
}

std::string statsText(SQLiteDatabase& db, const std::string& scanId) {
    const auto stats = ScanSummaryStore::cachedScanStats(db, scanId);
    if (!stats) return "none";
    std::string text = fmt::format("{} rows, {} bytes;", stats->recordCount, stats->totalAllocSize);
    // The fixed order by category keeps equal totals from giving different texts.
    auto st = db.prepare(
        "SELECT category, totalAllocSize, recordCount FROM scan_category_stats WHERE scanId = ? ORDER BY "
        "category");
    st.bind(1, scanId);
    while (st.step())
        text += fmt::format(" {} {} bytes {} rows", st.columnText(0), st.columnInt64(1), st.columnInt64(2));
    return text;
}

}  // namespace

std::vector<std::string> scanCachesDifference(IndexStore& store, const std::string& a, const std::string& b) {
    return store.read([&](SQLiteDatabase& db) {
        std::vector<std::string> lines;
        const auto statsA = statsText(db, a);
        const auto statsB = statsText(db, b);
        // Two missing totals give equal texts, "none" and "none", so that case is asked for
        // separately to count as a difference.
        if (statsA != statsB || statsA == "none") lines.push_back("totals: " + statsA + " | " + statsB);
        const auto treeA = tree(db, a);
        const auto treeB = tree(db, b);
        if (!treeA || !treeB) {
            lines.push_back(
                fmt::format("folder tree: {} | {}", treeA ? "current" : "none", treeB ? "current" : "none"));
            return lines;
        }
        // This pass reports folders that differ or that b lacks; the next adds those a lacks. A
        // folder in both trees is thus reported at most once.
        for (const auto& [path, payload] : *treeA) {
            const auto other = treeB->find(path);
            if (other == treeB->end() || other->second != payload) {
                lines.push_back(path + ": " + payload + " | " +
                                (other == treeB->end() ? "none" : other->second));
            }
        }
        for (const auto& [path, payload] : *treeB) {
            if (!treeA->contains(path)) lines.push_back(path + ": none | " + payload);
        }
        return lines;
    });
}

}  // namespace velmora::test
