// Gathering an explanation's context from the index.
#include "Investigation/GrowthIndexExplainer.hpp"

#include <functional>
#include <set>
#include <string_view>

#include "DateRange/DayTimelineQueries.hpp"
#include "DevCaches/DevCacheStore.hpp"
#include "Investigation/GrowthExplainer.hpp"
#include "Ledger/ReclaimTrashMoves.hpp"
#include "Platform/Calendar.hpp"
#include "StorageMap/DirectoryRollup.hpp"
#include "StorageMap/DirectoryRollupReader.hpp"
#include "StorageMap/DirectoryTreeBuilder.hpp"
#include "Unused/UnusedStore.hpp"

namespace velmora {

namespace {

// Both public entry points end here. Velmora's own moves are set aside first, because the grown
// paths, their categories and the explanation are all taken from the reduced list `own` rather
// than from `items`.
GrowthExplanation explainItems(IndexStore& store, const std::string& scanId,
                               const std::vector<GrowthItem>& items, const GrowthSubject& subject,
                               const std::string& home, std::optional<std::int64_t> snapshotCount,
                               const PathSignatures::MarkerProbe& markerExists,
                               std::function<bool(std::string_view)> holdsGrowth) {
    // An event compares live sizes with a scan: what Velmora's own reclaims
    // moved into the Trash since that scan is not growth.
    std::int64_t setAside = 0;
    // A period passes its items through untouched and leaves setAside at 0, so the note about
    // moved files further down can only appear for a growth event.
    const auto own =
        subject.kind == GrowthSubject::Kind::growthEvent
            ? ReclaimTrashMoves::read(store, subject.indexedAt, subject.end).settingAside(items, &setAside)
            : items;
    auto caches = DevCacheStore::devCaches(store, scanId);
    auto unused = store.read([&](SQLiteDatabase& db) { return UnusedStore::unusedItems(db, scanId); });
    // The set makes sure a path listed twice is looked up once. Items that shrank or stayed level
    // are not looked up. The category map is keyed by the normalized path, so a reader has to
    // normalize an item's path before looking it up.
    std::set<std::string> unique;
    for (const auto& item : own) {
        if (item.deltaBytes > 0) unique.insert(DirectoryTreeBuilder::normalize(item.path));
    }
    auto categories = GrowthIndexExplainer::growthCategories(
        store, scanId, std::vector<std::string>(unique.begin(), unique.end()));
    GrowthExplanationContext context(home, std::move(caches), std::move(unused), std::move(categories),
                                     snapshotCount, markerExists, Calendar::system().timeZoneId());
    // This has to be set before explain runs, as the context is handed over there. It is an empty
    // function for explainGrowth and a query against the index for explainPeriod.
    context.holdsGrowth = std::move(holdsGrowth);
    auto explanation = GrowthExplainer::explain(own, subject, context);
    if (setAside > 0) {
        // The note goes in front so that the cut below takes facts from the end of the list. A
        // list that already holds maxFacts entries grows by one here and then loses its last fact.
        explanation.facts.insert(explanation.facts.begin(), ReclaimTrashMoves::movedNote(setAside));
        if (explanation.facts.size() > GrowthExplanation::maxFacts)
            explanation.facts.resize(GrowthExplanation::maxFacts);
    }
    return explanation;
}

}  // namespace

GrowthExplanation GrowthIndexExplainer::explainGrowth(IndexStore& store, const std::string& scanId,
                                                      const std::vector<GrowthItem>& items,
                                                      const GrowthSubject& subject, const std::string& home,
                                                      std::optional<std::int64_t> snapshotCount,
                                                      const PathSignatures::MarkerProbe& markerExists) {
    return explainItems(store, scanId, items, subject, home, snapshotCount, markerExists, {});
}

// The items, the holdsGrowth probe and the subject are all built from the same interval and date
// field. Change them together, or the explanation would describe one period with the files of
// another.
GrowthExplanation GrowthIndexExplainer::explainPeriod(IndexStore& store, const std::string& scanId,
                                                      const DateInterval& interval, FileDateField field,
                                                      const std::optional<std::string>& rootPath,
                                                      const std::string& home,
                                                      std::optional<std::int64_t> snapshotCount,
                                                      const PathSignatures::MarkerProbe& markerExists) {
    const auto items = DayTimelineQueries::periodGrowthItems(store, scanId, interval, field, rootPath,
                                                             periodFolderDepth, periodFolderLimit);
    // A period's reclaimable rows are the things holding files dated in it.
    const auto holdsGrowth = [&store, &scanId, interval, field](std::string_view path) {
        // Each call is a separate query on the index. The store and scan id are captured by
        // reference, which holds because the callback is used while explainPeriod's own arguments
        // are still alive.
        return DayTimelineQueries::holdsDatedFile(store, scanId, interval, field, path);
    };
    return explainItems(store, scanId, items, GrowthSubject::period(interval, field), home, snapshotCount,
                        markerExists, holdsGrowth);
}

// Paths are compared exactly as given, so they must already be in the form the index stores. The
// result can have fewer entries than `paths`, and a caller must cope with a missing key.
std::map<std::string, Category> GrowthIndexExplainer::growthCategories(IndexStore& store, const std::string& scanId,
                                                                       const std::vector<std::string>& paths) {
    if (paths.empty()) return {};
    return store.read([&](SQLiteDatabase& db) {
        std::map<std::string, Category> categories;
        // Read once for the whole batch. Without a tree key, every path goes straight to its own
        // scan record.
        const auto treeKey = currentTreeKey(db, scanId);
        // Prepared once and reused for each path. INDEXED BY makes SQLite refuse the statement
        // when that index does not exist or cannot be used, instead of quietly scanning the table,
        // so renaming the index means changing this text too.
        auto own = db.prepare(
            "SELECT category FROM scan_records INDEXED BY idx_scan_records_scanId_path\n"
            "WHERE path = ? AND scanId = ? LIMIT 1");
        for (const auto& path : paths) {
            if (treeKey) {
                std::optional<DirectoryRollupNode> node;
                try {
                    // Only Unanswerable is caught, which leaves `node` empty and moves on to the
                    // scan record. Other errors leave the function and end the whole lookup.
                    node = DirectoryRollupReader{db, *treeKey}.node(path);
                } catch (const DirectoryRollupReader::Unanswerable&) {
                    // The path's own record answers instead.
                }
                if (node) {
                    // -1 means no slot holds a positive size. The strict comparison keeps the
                    // lower slot on a tie: sizes 0, 5, 5 choose slot 1.
                    int best = -1;
                    for (int slot = 0; slot < static_cast<int>(node->totalCategory.size()); ++slot) {
                        if (node->totalCategory[slot] > 0 && (best < 0 || node->totalCategory[slot] >
                                                                              node->totalCategory[best])) {
                            best = slot;
                        }
                    }
                    // Only slots 0 to 5 are turned into a category. When the largest slot is a
                    // later one, the path's own record is asked rather than the next largest slot:
                    // with 9 bytes in slot 6 and 5 in slot 2, slot 2 is not used.
                    if (best >= 0 && best < 6) {
                        categories[path] = Categories::allCases[best];
                        continue;
                    }
                }
            }
            // The statement may still be on the previous path's row, and SQLite does not accept
            // new bindings until it is reset.
            own.reset();
            own.bindAll(path, scanId);
            if (own.step()) {
                // A null category, or a text that fromRaw does not know, leaves the path out of
                // the map.
                if (const auto raw = own.columnOptionalText(0)) {
                    if (const auto category = Categories::fromRaw(*raw)) categories[path] = *category;
                }
            }
        }
        return categories;
    });
}

}  // namespace velmora
