/*
 * Builds the table of reclaimable entries from a list of items and answers look-ups, filters and
 * sorts on it. Items of ordinary kinds become one entry each, while worktree items are first
 * gathered into repositories and rows, which become entries under three tabs. Entries then pass
 * protection and the never-reclaimed rule, and only after that are they summed into groups,
 * because the totals count just what is still selectable. The groups are ordered by total, and
 * last comes a hash index that stores positions, so later changes to the order would make it
 * stale.
 */
#include "Unused/UnusedCatalog.hpp"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <iterator>
#include <utility>

#include <fmt/format.h>

#include "Platform/NaturalOrder.hpp"
#include "Platform/PathComponents.hpp"
#include "Platform/UnicodeText.hpp"
#include "Protection/ProtectionPass.hpp"
#include "Unused/UnusedKeepKey.hpp"
#include "Worktrees/WorktreeRepoModel.hpp"

namespace velmora {

namespace {

// Blanks the filter ignores at either end: tabs and space separators, never
// line breaks.
bool isBlank(UChar32 c) {
    return c == '\t' || u_charType(c) == U_SPACE_SEPARATOR;
}

// Trims and lowercases by code point, so a character made of two UTF-16 units is not split. The
// root locale keeps the lowercase form independent of the user's language. A query of blanks alone
// becomes empty, which rowOrder takes as "match everything".
std::string normalizedQuery(std::string_view query) {
    const icu::UnicodeString text = UnicodeText::unicode(query);
    std::int32_t start = 0, end = text.length();
    while (start < end && isBlank(text.char32At(start))) start = text.moveIndex32(start, 1);
    while (end > start) {
        const std::int32_t previous = text.moveIndex32(end, -1);
        if (!isBlank(text.char32At(previous))) break;
        end = previous;
    }
    icu::UnicodeString trimmed(text, start, end - start);
    return UnicodeText::utf8(trimmed.toLower(icu::Locale::getRoot()));
}

// A path without components is returned unchanged, so the caller still has a text to show.
std::string lastComponent(const std::string& path) {
    const auto parts = pathComponents(path);
    return parts.empty() ? path : parts.back();
}

// Largest first. The id settles equal sizes, so the order does not depend on how the entries came
// in unless two share both size and id.
bool byBytesThenID(const UnusedEntry& a, const UnusedEntry& b) {
    if (a.bytes != b.bytes) return a.bytes > b.bytes;
    return a.id < b.id;
}

// Moves each entry once, in place, to where it belongs: places[at] is the
// place of the entry that belongs at `at`. Each cycle of the permutation in
// turn, with one entry held aside.
void permute(std::vector<UnusedEntry>& entries, std::vector<std::size_t>& places) {
    // With places {2, 0, 1} and entries A, B, C: A is held, C moves to 0, B to 2, and A lands at
    // 1, giving C, A, B. Finished places are set to their own index, so the outer loop skips a
    // cycle already done. The list must be a permutation, or the inner loop may not end.
    for (std::size_t start = 0; start < places.size(); ++start) {
        if (places[start] == start) continue;
        UnusedEntry held = std::move(entries[start]);
        std::size_t at = start;
        while (places[at] != start) {
            const std::size_t from = places[at];
            entries[at] = std::move(entries[from]);
            places[at] = at;
            at = from;
        }
        entries[at] = std::move(held);
        places[at] = at;
    }
}

// Sorts the entries stably by byBytesThenID. An entry is large (its items, a
// worktree row), so the sort orders small keys (its size and place) and reads
// an entry only to compare the ids of equal sizes; each entry then moves
// once, in place, never at every step of the sort.
void sortBySize(std::vector<UnusedEntry>& entries) {
    struct Key {
        std::int64_t bytes;
        std::size_t at;
    };
    std::vector<Key> keys;
    keys.reserve(entries.size());
    for (std::size_t at = 0; at < entries.size(); ++at) keys.push_back({entries[at].bytes, at});
    // The comparison reads ids from the entries, so these must stay where they are until the keys
    // are sorted; permute runs afterwards.
    std::sort(keys.begin(), keys.end(), [&entries](const Key& a, const Key& b) {
        if (a.bytes != b.bytes) return a.bytes > b.bytes;
        if (const int c = entries[a.at].id.compare(entries[b.at].id); c != 0) return c < 0;
        // std::sort is not stable by itself; comparing the original places keeps full ties in
        // their incoming order.
        return a.at < b.at;
    });
    std::vector<std::size_t> places;
    places.reserve(keys.size());
    for (const auto& key : keys) places.push_back(key.at);
    permute(entries, places);
}

// Compares the ids of two items ("<kind>|<path>") without making them: ids
// of one kind differ where their paths do; ids of two kinds differ before
// the end of the shorter kind's name and its "|".
int compareIDs(const UnusedItem& a, const UnusedItem& b) {
    // Suppose two kinds were named "app" and "appCache": the first three letters agree, then "|"
    // (124) meets "C" (67), so "appCache" comes first, just as in the full ids. This relies on
    // kind names that contain no "|".
    const std::string_view kindA = rawValue(a.kind), kindB = rawValue(b.kind);
    if (kindA == kindB) return a.path.compare(b.path);
    const std::size_t common = std::min(kindA.size(), kindB.size());
    if (const int c = kindA.substr(0, common).compare(kindB.substr(0, common)); c != 0) return c;
    // Compared as unsigned because std::string orders its characters that way; a signed char could
    // give a different result beyond ASCII.
    const auto after = [common](std::string_view kind) {
        return static_cast<unsigned char>(kind.size() > common ? kind[common] : '|');
    };
    return after(kindA) < after(kindB) ? -1 : 1;
}

// An item's size and its place in the list, which sortBySize orders.
struct SizeKey {
    std::int64_t bytes;
    std::size_t at;
};

// Orders the items' keys as byBytesThenID orders their entries, equal ones
// in the order they came in. It reads an item only to compare the ids of
// equal sizes.
void sortBySize(std::vector<SizeKey>& keys, const std::vector<UnusedItem>& items) {
    std::sort(keys.begin(), keys.end(), [&items](const SizeKey& a, const SizeKey& b) {
        if (a.bytes != b.bytes) return a.bytes > b.bytes;
        if (const int c = compareIDs(items[a.at], items[b.at]); c != 0) return c < 0;
        return a.at < b.at;
    });
}

// The entries are made in size order, and so read the items out of their
// order in memory: what making an entry reads of its item is asked for some
// entries ahead, first the item itself, then the texts it points to (once
// the item has come in, its pointers can be read without waiting).
constexpr std::size_t itemsAhead = 16;

// A prefetch is only a hint and changes no result. The three fields are asked for separately since
// they may lie on different cache lines.
void prefetchItem(const UnusedItem& item) {
    __builtin_prefetch(&item.path);
    __builtin_prefetch(&item.allocSize);
    __builtin_prefetch(&item.safety);
}

// Reads the pointers inside the item, so it pays off only if prefetchItem was issued for that item
// earlier; build does so eight entries before.
void prefetchTexts(const UnusedItem& item) {
    __builtin_prefetch(item.path.data());
    __builtin_prefetch(item.title.data());
    __builtin_prefetch(item.signals.data());
}

// The top bit is forced on so that no id hashes to 0, the value by which index and place recognise
// an empty slot.
std::uint64_t idHash(std::string_view id) {
    return std::hash<std::string_view>{}(id) | (std::uint64_t{1} << 63);
}

// The latest date among the item's unused evidence.
std::optional<UnusedDate> lastEvidence(const UnusedItem& item) {
    // Dates on active or context signals are passed over, unlike in lastUsed below, which takes
    // the latest date of any verdict.
    std::optional<UnusedDate> latest;
    for (const auto& signal : item.signals) {
        if (signal.verdict == UnusedVerdict::unused && signal.date && (!latest || *signal.date > *latest))
            latest = signal.date;
    }
    return latest;
}

// Makes a fresh entry the entry of the item at `at`, which it shares.
void makeItemEntry(UnusedEntry& e, const std::shared_ptr<const std::vector<UnusedItem>>& items,
                   std::size_t at) {
    const UnusedItem& item = (*items)[at];
    e.id = item.id();
    e.group = unusedKindGroup(item.kind);
    e.role = UnusedEntry::Role::item;
    e.title = item.title;
    e.path = item.path;
    e.items = UnusedEntryItems(items, at, 1);
    e.bytes = item.allocSize;
    e.isSelectable = !item.isBlocked();
    e.isHighConfidence = item.confidence == UnusedConfidence::high;
    e.isDestructive = item.safety == ReclaimSafety::destructive;
    e.lastUsed = lastEvidence(item);
}

// A worktree row entry with the fields every row entry shares.
UnusedEntry rowEntry(const WorktreeRowModel& row, std::string prefix, UnusedEntry::Role role,
                     WorktreeTab tab) {
    // The prefix is part of the id and differs by role, so a row's id also tells which of the
    // three row entries it became. Size and flags are left to the caller.
    UnusedEntry e;
    e.id = std::move(prefix) + row.id;
    e.group = UnusedKindGroup::worktrees;
    e.role = role;
    e.title = row.title();
    e.path = row.detail.worktreePath;
    e.lastUsed = row.detail.lastActivity;
    e.worktreeTab = tab;
    e.worktree = row;
    return e;
}

// isKept separates a worktree the user chose to keep from one that merely has nothing to reclaim;
// both appear under the same tab.
UnusedEntry keptEntry(const WorktreeRowModel& row, bool isKept) {
    UnusedEntry e =
        rowEntry(row, "worktree.kept|", UnusedEntry::Role::worktreeKept, WorktreeTab::nothingToDo);
    e.bytes = row.totalBytes();
    e.isKept = isKept;
    return e;
}

// Dereferences row.whole without a check, so it must be called only for a row that has it;
// worktreeEntries asks isRemovable() first.
UnusedEntry removeEntry(const WorktreeRowModel& row) {
    const UnusedItem& whole = *row.whole;
    UnusedEntry e = rowEntry(row, "worktree.remove|", UnusedEntry::Role::wholeWorktree, WorktreeTab::remove);
    e.items = {whole};
    e.bytes = whole.allocSize;
    e.isSelectable = true;
    e.isHighConfidence = whole.confidence == UnusedConfidence::high;
    e.isDestructive = whole.safety == ReclaimSafety::destructive;
    return e;
}

// Gives a worktree-build entry its items, and takes its figures from them.
void setBuildItems(UnusedEntry& entry, std::vector<UnusedItem> items) {
    // Sums start from zero because protect and leaveOut call this again with fewer items.
    // Confidence is high only if every item's is, while one destructive item marks the whole
    // entry: items of 300 and 200 bytes, one of them destructive, give a destructive entry of 500.
    // An empty list would count as high confidence, so callers pass at least one item.
    entry.bytes = 0;
    entry.isHighConfidence = true;
    entry.isDestructive = false;
    for (const auto& item : items) {
        entry.bytes += item.allocSize;
        entry.isHighConfidence = entry.isHighConfidence && item.confidence == UnusedConfidence::high;
        entry.isDestructive = entry.isDestructive || item.safety == ReclaimSafety::destructive;
    }
    entry.items = std::move(items);
}

UnusedEntry buildEntry(const WorktreeRowModel& row, std::vector<UnusedItem> chosen) {
    UnusedEntry e =
        rowEntry(row, "worktree.build|", UnusedEntry::Role::worktreeBuild, WorktreeTab::freeBuild);
    std::vector<std::string> names;
    for (const auto& item : chosen) {
        auto name = lastComponent(item.path);
        // Two outputs with the same last component, such as a/build and b/build, are named once in
        // the title, though both count towards the bytes.
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
    }
    e.title = row.title() + ": ";
    for (std::size_t i = 0; i < names.size(); ++i) e.title += (i ? ", " : "") + names[i];
    e.isSelectable = true;
    setBuildItems(e, std::move(chosen));
    return e;
}

// Starts as an ordinary item entry, which supplies path, bytes, group and flags, and then replaces
// what differs for a prune. repo.prune must be set. A blocked prune goes to the nothing-to-do tab,
// since it cannot be selected.
UnusedEntry pruneEntry(const WorktreeRepoModel& repo) {
    const UnusedItem& item = *repo.prune;
    UnusedEntry e = UnusedCatalog::entry(item);
    const std::int64_t count = item.worktree ? item.worktree->pruneCount : 0;
    e.id = "worktree.prune|" + item.id();
    e.role = UnusedEntry::Role::prune;
    e.title = fmt::format("{} missing in {}", count, repo.name);
    e.lastUsed = item.worktree ? item.worktree->lastActivity : std::nullopt;
    e.pruneCount = count;
    e.worktreeTab = item.isBlocked() ? WorktreeTab::nothingToDo : WorktreeTab::remove;
    return e;
}

// The bytes stay on the entry for display; clearing isSelectable is what takes them out of the
// group total.
void markNeverReclaimed(UnusedEntry& entry, std::optional<std::string> sentence) {
    if (!sentence) return;
    entry.isSelectable = false;
    entry.neverReclaimed = std::move(sentence);
}

// Must run after protect and leaveOut, as it reads the final isSelectable and bytes. With a
// selectable entry of 500 and a blocked one of 300, the total is 500 while both stay listed. The
// selectable list holds positions, so the entries must not be reordered afterwards.
UnusedCatalog::Group makeGroup(UnusedKindGroup id, std::vector<UnusedEntry> entries) {
    UnusedCatalog::Group group;
    group.id = id;
    group.entries = std::move(entries);
    for (std::size_t at = 0; at < group.entries.size(); ++at) {
        const auto& e = group.entries[at];
        if (!e.isSelectable) continue;
        group.totalBytes += e.bytes;
        group.selectable.push_back(at);
    }
    return group;
}

}  // namespace

// Copies the items once into a vector the entries can share; sharing() avoids that copy when the
// caller already has such a vector.
UnusedCatalog::UnusedCatalog(const std::vector<UnusedItem>& items, const std::set<std::string>& kept,
                             const ProtectionList& protection, const NeverReclaimed& neverReclaimed) {
    build(std::make_shared<const std::vector<UnusedItem>>(items), kept, protection, neverReclaimed);
}

UnusedCatalog UnusedCatalog::sharing(const std::shared_ptr<const std::vector<UnusedItem>>& items,
                                     const std::set<std::string>& kept, const ProtectionList& protection,
                                     const NeverReclaimed& neverReclaimed) {
    UnusedCatalog catalog;
    catalog.build(items, kept, protection, neverReclaimed);
    return catalog;
}

// Appends to groups without clearing them, so it expects a catalog that has not been built yet.
void UnusedCatalog::build(const std::shared_ptr<const std::vector<UnusedItem>>& shared,
                          const std::set<std::string>& kept, const ProtectionList& protection,
                          const NeverReclaimed& neverReclaimed) {
    const std::vector<UnusedItem>& items = *shared;
    // The items of each group in the order of their entries, from their
    // sizes alone, so that each entry is made where it belongs and never
    // moved, and the entries' texts lie in memory in the order they are
    // freed.
    std::array<std::vector<SizeKey>, unusedKindGroupCount> orders;
    // Worktree kinds are left out here because worktreeEntries reads the same list and makes their
    // entries itself; taking them in both places would list them twice.
    for (std::size_t at = 0; at < items.size(); ++at) {
        if (!isWorktreeKind(items[at].kind))
            orders.at(static_cast<std::size_t>(unusedKindGroup(items[at].kind)))
                .push_back({items[at].allocSize, at});
    }
    // Every entry is judged in one pass of the list.
    ProtectionPass pass(protection);
    std::array<std::vector<UnusedEntry>, unusedKindGroupCount> lists;
    for (std::size_t group = 0; group < lists.size(); ++group) {
        auto& order = orders.at(group);
        sortBySize(order, items);
        auto& list = lists.at(group);
        // With the full size reserved, emplace_back does not relocate the entries already made.
        list.reserve(order.size());
        for (std::size_t k = 0; k < order.size(); ++k) {
            if (k + itemsAhead < order.size()) prefetchItem(items[order[k + itemsAhead].at]);
            if (k + itemsAhead / 2 < order.size()) prefetchTexts(items[order[k + itemsAhead / 2].at]);
            UnusedEntry& e = list.emplace_back();
            makeItemEntry(e, shared, order[k].at);
            // Protection goes first: it may drop items from a worktree build, and leaveOut then
            // judges only those that remain.
            protect(e, pass);
            leaveOut(e, neverReclaimed);
        }
    }
    // This list is already ordered by tab and then by size, so it must not be sorted by size as a
    // whole.
    auto worktrees = worktreeEntries(items, kept);
    for (auto& e : worktrees) {
        protect(e, pass);
        leaveOut(e, neverReclaimed);
    }

    for (auto group : allUnusedKindGroups()) {
        auto& list =
            group == UnusedKindGroup::worktrees ? worktrees : lists.at(static_cast<std::size_t>(group));
        // A group without entries is omitted, which is why group() can return null.
        if (list.empty()) continue;
        groups.push_back(makeGroup(group, std::move(list)));
    }
    // Table order is the order of allUnusedKindGroups, so a stable sort keeps it between equal totals.
    std::stable_sort(groups.begin(), groups.end(),
                     [](const Group& a, const Group& b) { return a.totalBytes > b.totalBytes; });
    // Runs after the groups are sorted, because each slot records the position of a group and of
    // an entry in it.
    index();
}

// The size is a power of two so that a mask can replace the remainder: 100 entries need at least
// 200 slots and get 256. Since at least half stay empty, each probe meets an empty slot and ends.
void UnusedCatalog::index() {
    // At most half the slots used: a look-up rarely probes past its first.
    std::size_t size = 16;
    while (size < 2 * static_cast<std::size_t>(itemCount())) size *= 2;
    slots_.assign(size, Slot{});
    idCount_ = 0;
    const std::size_t mask = size - 1;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const auto& entries = groups[g].entries;
        for (std::size_t e = 0; e < entries.size(); ++e) {
            const std::uint64_t hash = idHash(entries[e].id);
            std::size_t at = hash & mask;
            // An equal id found on the way is replaced: the last one stays.
            while (slots_[at].hash != 0 &&
                   (slots_[at].hash != hash ||
                    groups[slots_[at].group].entries[slots_[at].entry].id != entries[e].id))
                at = (at + 1) & mask;
            // Counts distinct ids: an entry that replaces one with the same id does not raise the
            // number.
            if (slots_[at].hash == 0) ++idCount_;
            slots_[at] = {hash, static_cast<std::uint32_t>(g), static_cast<std::uint32_t>(e)};
        }
    }
}

// Follows the same probe path as index, from the hash's low bits to the first empty slot, which
// proves the id absent. The ids themselves are compared too, since different ids can share a hash.
// A slot whose position lies beyond the present groups or entries is passed over. Before any index
// exists the result is empty.
std::optional<UnusedCatalog::Place> UnusedCatalog::place(std::string_view id) const {
    if (slots_.empty()) return std::nullopt;
    const std::uint64_t hash = idHash(id);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash & mask; slots_[at].hash != 0; at = (at + 1) & mask) {
        const Slot& slot = slots_[at];
        if (slot.hash != hash || slot.group >= groups.size()) continue;
        const auto& entries = groups[slot.group].entries;
        if (slot.entry < entries.size() && entries[slot.entry].id == id) return Place{slot.group, slot.entry};
    }
    return std::nullopt;
}

std::vector<std::string> UnusedCatalog::Group::selectableIDs() const {
    std::vector<std::string> out;
    out.reserve(selectable.size());
    for (const std::size_t at : selectable) out.push_back(entries[at].id);
    return out;
}

std::vector<UnusedEntry> UnusedCatalog::Group::entriesIn(WorktreeTab tab) const {
    std::vector<UnusedEntry> out;
    for (const auto& e : entries) {
        if (e.worktreeTab == tab) out.push_back(e);
    }
    return out;
}

// The count takes in every entry of the tab, the bytes only the selectable ones: two entries of
// 400 and 100, the second blocked, give count 2 and 400 bytes.
UnusedCatalog::TabSummary UnusedCatalog::Group::tabSummary(WorktreeTab tab) const {
    TabSummary summary;
    for (const auto& e : entries) {
        if (e.worktreeTab != tab) continue;
        ++summary.count;
        if (e.isSelectable) summary.bytes += e.bytes;
    }
    return summary;
}

// Adds up group totals, so entries that cannot be selected are not part of it.
std::int64_t UnusedCatalog::totalBytes() const {
    std::int64_t sum = 0;
    for (const auto& g : groups) sum += g.totalBytes;
    return sum;
}

// index sizes its table from this sum, so it has to cover the entries that cannot be selected as
// well.
std::int64_t UnusedCatalog::itemCount() const {
    std::int64_t sum = 0;
    for (const auto& g : groups) sum += g.count();
    return sum;
}

// The pointer leads into groups and stays valid only as long as these are neither changed nor
// destroyed; an unknown id gives null.
const UnusedEntry* UnusedCatalog::entry(std::string_view id) const {
    const auto found = place(id);
    return found ? &groups[found->group].entries[found->entry] : nullptr;
}

const UnusedCatalog::Group* UnusedCatalog::group(UnusedKindGroup id) const {
    for (const auto& g : groups) {
        if (g.id == id) return &g;
    }
    return nullptr;
}

// Wraps a copy of the item in a vector of its own, so the entry does not depend on the caller's
// item. Neither protection nor the never-reclaimed rule is applied here.
UnusedEntry UnusedCatalog::entry(const UnusedItem& item) {
    return entry(std::make_shared<const std::vector<UnusedItem>>(1, item), 0);
}

// The index is not checked, so it must be below the size of the list.
UnusedEntry UnusedCatalog::entry(const std::shared_ptr<const std::vector<UnusedItem>>& items,
                                 std::size_t at) {
    UnusedEntry e;
    makeItemEntry(e, items, at);
    return e;
}

std::vector<UnusedEntry> UnusedCatalog::worktreeEntries(const std::vector<UnusedItem>& items,
                                                        const std::set<std::string>& kept) {
    std::vector<UnusedEntry> remove, freeBuild, nothingToDo;
    for (const auto& repo : WorktreeRepoModel::build(items)) {
        for (const auto& row : repo.rows) {
            // The order of these tests decides: a kept worktree stays under nothing to do even if
            // it could be removed, and a removable one is offered whole and not also as build
            // output, so its bytes are not counted twice.
            if (kept.contains(UnusedKeepKey::make(row.detail))) {
                nothingToDo.push_back(keptEntry(row, true));
            } else if (row.isRemovable()) {
                remove.push_back(removeEntry(row));
            } else if (auto chosen = row.clearable().empty() ? row.clearableIncrementals() : row.clearable();
                       !chosen.empty()) {
                // Incremental outputs are offered only when the row has no clearable ones; the two
                // sorts are not mixed in one entry.
                freeBuild.push_back(buildEntry(row, std::move(chosen)));
            } else {
                nothingToDo.push_back(keptEntry(row, false));
            }
        }
        if (repo.prune) {
            auto e = pruneEntry(repo);
            (e.worktreeTab == WorktreeTab::remove ? remove : nothingToDo).push_back(std::move(e));
        }
    }
    std::vector<UnusedEntry> out;
    // Each tab is sorted on its own and then appended, so a small removable worktree still
    // precedes a large one that only offers its build output.
    for (auto* list : {&remove, &freeBuild, &nothingToDo}) {
        sortBySize(*list);
        std::move(list->begin(), list->end(), std::back_inserter(out));
    }
    return out;
}

// Creates a pass for a single entry; build shares one pass among all its entries instead.
void UnusedCatalog::protect(UnusedEntry& entry, const ProtectionList& protection) {
    ProtectionPass pass(protection);
    protect(entry, pass);
}

void UnusedCatalog::protect(UnusedEntry& entry, ProtectionPass& pass) {
    // Nothing to compute while nothing is protected and the list was read.
    const auto& protection = pass.list();
    if (protection.protected_.empty() && !protection.isUnreadable) return;
    // An entry without items, such as a kept worktree, offers nothing to remove, so only a verdict
    // of being inside a protected place is noted and its selectability is left alone.
    if (entry.items.empty()) {
        auto verdict = pass.verdict(entry.path);
        if (verdict.kind() == ProtectionVerdict::Kind::inside) entry.protection = std::move(verdict);
        return;
    }
    std::vector<ProtectionVerdict> verdicts;
    verdicts.reserve(entry.items.size());
    // Verdict i belongs to item i; the filter below depends on the two lists keeping the same
    // order.
    for (const auto& item : entry.items) verdicts.push_back(pass.verdict(item.planItem()));
    const auto allowed = static_cast<std::size_t>(std::count_if(
        verdicts.begin(), verdicts.end(), [](const ProtectionVerdict& v) { return v.isAllowed(); }));
    if (allowed == verdicts.size()) return;

    // Build outputs can be cleared separately, so the protected ones are dropped and the rest
    // stays on offer: of three items with one protected, protectedDropped is 1 and the bytes come
    // from the other two.
    if (entry.role == UnusedEntry::Role::worktreeBuild && allowed > 0) {
        std::vector<UnusedItem> kept;
        for (std::size_t i = 0; i < verdicts.size(); ++i) {
            if (verdicts[i].isAllowed()) kept.push_back(entry.items[i]);
        }
        entry.protectedDropped = static_cast<std::int64_t>(verdicts.size() - kept.size());
        setBuildItems(entry, std::move(kept));
        return;
    }
    // Other roles are all or nothing, and so is a build with no allowed item: one refusal blocks
    // the entry. The first refused verdict is kept as the reason, and there is at least one, since
    // the case of all allowed has returned above.
    entry.isSelectable = false;
    for (auto& verdict : verdicts) {
        if (!verdict.isAllowed()) {
            entry.protection = std::move(verdict);
            break;
        }
    }
}

// An empty function means that no rule applies, and the entry stays as it is.
void UnusedCatalog::leaveOut(UnusedEntry& entry, const NeverReclaimed& neverReclaimed) {
    if (!neverReclaimed) return;
    if (entry.items.empty()) {
        markNeverReclaimed(entry, neverReclaimed(entry.path));
        return;
    }
    // Judged by the places its items remove, as protection judges them: a
    // worktree's path is not what clearing its build output removes.
    std::vector<UnusedItem> kept;
    std::optional<std::string> first;
    for (const auto& item : entry.items) {
        auto sentence = neverReclaimed(item.path);
        if (!sentence) {
            kept.push_back(item);
        } else if (!first) {
            // Only the first sentence is kept; it becomes the entry's reason if the entry has to
            // be blocked as a whole.
            first = std::move(sentence);
        }
    }
    if (!first) return;
    // A build that still has permitted items shrinks to them and stays selectable if it was; its
    // figures are recomputed and no sentence is set.
    if (entry.role == UnusedEntry::Role::worktreeBuild && !kept.empty()) {
        setBuildItems(entry, std::move(kept));
        return;
    }
    markNeverReclaimed(entry, std::move(first));
}

// Signals without a date are ignored, and with no date at all the result is empty.
std::optional<UnusedDate> UnusedCatalog::lastUsed(const std::vector<UnusedSignal>& signals) {
    std::optional<UnusedDate> latest;
    for (const auto& signal : signals) {
        if (signal.date && (!latest || *signal.date > *latest)) latest = signal.date;
    }
    return latest;
}

// Copies the matching entries, so the result outlives the list it came from; rowOrder avoids the
// copies.
std::vector<UnusedEntry> UnusedCatalog::rows(const std::vector<UnusedEntry>& entries, std::string_view query,
                                             Sort sort) {
    std::vector<UnusedEntry> out;
    const auto matches = rowOrder(entries, query, sort);
    out.reserve(matches.size());
    for (const auto* e : matches) out.push_back(*e);
    return out;
}

// Returns pointers into the given entries, which must therefore outlive the result and stay
// unmoved. An entry matches when its lowercased title or path contains the normalized query.
std::vector<const UnusedEntry*> UnusedCatalog::rowOrder(const std::vector<UnusedEntry>& entries,
                                                        std::string_view query, Sort sort) {
    const std::string needle = normalizedQuery(query);
    // The matches are ordered by reference.
    std::vector<const UnusedEntry*> matches;
    for (const auto& e : entries) {
        if (needle.empty() || UnicodeText::lowered(e.title).find(needle) != std::string::npos ||
            UnicodeText::lowered(e.path).find(needle) != std::string::npos) {
            matches.push_back(&e);
        }
    }
    const auto by = [](auto less) {
        return [less](const UnusedEntry* a, const UnusedEntry* b) { return less(*a, *b); };
    };
    switch (sort) {
        case Sort::largest:
            std::stable_sort(matches.begin(), matches.end(), by(byBytesThenID));
            break;
        case Sort::name: {
            // Built once and captured by reference, so the sort does not set up a new order for
            // each comparison.
            const NaturalOrder order;
            std::stable_sort(matches.begin(), matches.end(),
                             by([&order](const UnusedEntry& a, const UnusedEntry& b) {
                                 const int c = order.compare(a.title, b.title);
                                 return c != 0 ? c < 0 : a.id < b.id;
                             }));
            break;
        }
        case Sort::oldest:
            std::stable_sort(matches.begin(), matches.end(),
                             by([](const UnusedEntry& a, const UnusedEntry& b) {
                                 // Dated entries come before undated ones. Past this test both
                                 // have a date or neither has, so the next one may read b's date
                                 // after checking only a's. Dated entries then go oldest first
                                 // with the id for ties, undated ones largest first.
                                 if (a.lastUsed.has_value() != b.lastUsed.has_value())
                                     return a.lastUsed.has_value();
                                 if (a.lastUsed && *a.lastUsed != *b.lastUsed)
                                     return *a.lastUsed < *b.lastUsed;
                                 if (!a.lastUsed) return byBytesThenID(a, b);
                                 return a.id < b.id;
                             }));
            break;
    }
    return matches;
}

const std::array<UnusedCatalog::Sort, 3>& UnusedCatalog::allSorts() {
    static const std::array<Sort, 3> all{Sort::largest, Sort::name, Sort::oldest};
    return all;
}

std::string_view UnusedCatalog::rawValue(Sort sort) {
    switch (sort) {
        case Sort::largest:
            return "largest";
        case Sort::name:
            return "name";
        case Sort::oldest:
            return "oldest";
    }
    // Reached only by a value outside the enumerators; it falls back to the name of the first
    // sort.
    return "largest";
}

// Matches the names from rawValue exactly, case included: "name" is found, "Name" gives nothing.
std::optional<UnusedCatalog::Sort> UnusedCatalog::sortFromRaw(std::string_view text) {
    for (auto sort : allSorts()) {
        if (rawValue(sort) == text) return sort;
    }
    return std::nullopt;
}

}  // namespace velmora
