// The model of the Unused section: the unused items of one scan, the
// worktrees the user keeps and the protection list turned into entries in
// eight kind groups (largest group first), with the worktrees group split
// into three tabs. Also the text filter and sort orders of an entry list.
// A plain value built in one pass: it reads nothing from disk and may be
// built and read on any thread.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/UnusedDate.hpp"
#include "Protection/ProtectionList.hpp"
#include "Unused/UnusedEntry.hpp"
#include "Unused/UnusedKindGroup.hpp"
#include "Unused/WorktreeTab.hpp"
#include "UnusedValues/UnusedItem.hpp"
#include "UnusedValues/UnusedSignal.hpp"

namespace velmora {

class ProtectionPass;

struct UnusedCatalog {
    enum class Sort { largest, name, oldest };

    // The count of a tab's entries and the bytes of its selectable ones.
    struct TabSummary {
        std::int64_t count = 0;
        std::int64_t bytes = 0;
        bool operator==(const TabSummary&) const = default;
    };

    struct Group {
        UnusedKindGroup id = UnusedKindGroup::documents;
        std::vector<UnusedEntry> entries;        // in display order
        std::int64_t totalBytes = 0;             // of the selectable entries only
        // The places in `entries` of the selectable ones, in entry order.
        std::vector<std::size_t> selectable;

        std::int64_t count() const { return static_cast<std::int64_t>(entries.size()); }
        std::int64_t selectableCount() const { return static_cast<std::int64_t>(selectable.size()); }
        // The ids of the selectable entries, in entry order.
        std::vector<std::string> selectableIDs() const;
        // The entries on the tab, in entry order.
        std::vector<UnusedEntry> entriesIn(WorktreeTab tab) const;
        TabSummary tabSummary(WorktreeTab tab) const;

        bool operator==(const Group&) const = default;
    };

    // Where an entry stands: its group's place in `groups`, its place in the group's entries.
    struct Place {
        std::size_t group = 0;
        std::size_t entry = 0;
    };

    std::vector<Group> groups;  // only groups with entries, in catalog order

    // Why a path is never reclaimed, or nothing.
    using NeverReclaimed = std::function<std::optional<std::string>(const std::string& path)>;

    UnusedCatalog() = default;
    // Builds the catalog from all unused items of a scan, in any order; `kept`
    // holds the keys (UnusedKeepKey) of the worktrees the user keeps; an
    // entry whose place `neverReclaimed` refuses is listed, never selectable.
    UnusedCatalog(const std::vector<UnusedItem>& items, const std::set<std::string>& kept,
                  const ProtectionList& protection, const NeverReclaimed& neverReclaimed = {});
    // The same from a shared list: each item's entry points at the item in
    // the list (copying none), and the entries keep the list alive.
    static UnusedCatalog sharing(const std::shared_ptr<const std::vector<UnusedItem>>& items,
                                 const std::set<std::string>& kept, const ProtectionList& protection,
                                 const NeverReclaimed& neverReclaimed = {});

    std::int64_t totalBytes() const;
    std::int64_t itemCount() const;
    bool isEmpty() const { return groups.empty(); }

    // The entry with the id, or null.
    const UnusedEntry* entry(std::string_view id) const;
    // Where the entry with the id stands (the last of equal ids), or nothing.
    std::optional<Place> place(std::string_view id) const;
    // How many distinct ids the entries have.
    std::size_t idCount() const { return idCount_; }
    // The group, or null when the catalog has none of it.
    const Group* group(UnusedKindGroup id) const;

    // The entries whose title or path holds the query (trimmed of blanks,
    // case-insensitive; a blank query keeps all), sorted.
    static std::vector<UnusedEntry> rows(const std::vector<UnusedEntry>& entries, std::string_view query,
                                         Sort sort);
    // The same rows by reference into `entries`, none copied.
    static std::vector<const UnusedEntry*> rowOrder(const std::vector<UnusedEntry>& entries,
                                                    std::string_view query, Sort sort);
    // The entry of one item of a non-worktree kind; it holds a copy of the item.
    static UnusedEntry entry(const UnusedItem& item);
    // The same for the item at `at` in the list, which the entry shares.
    static UnusedEntry entry(const std::shared_ptr<const std::vector<UnusedItem>>& items, std::size_t at);
    // The worktrees group's entries: remove tab, then free-build, then nothing to do.
    static std::vector<UnusedEntry> worktreeEntries(const std::vector<UnusedItem>& items,
                                                    const std::set<std::string>& kept);
    // Applies the list to one entry: a protected entry becomes unselectable
    // with the first verdict that is not allowed; a worktree-build entry with
    // some allowed items keeps only those.
    static void protect(UnusedEntry& entry, const ProtectionList& protection);
    // The same within a pass of the list over many entries.
    static void protect(UnusedEntry& entry, ProtectionPass& pass);
    // Marks an entry the rule refuses: unselectable, with the sentence. An
    // entry with items is judged by its items' paths: a worktree-build entry
    // keeps the items the rule allows and is refused only when none is left;
    // any other entry is refused with its first refused item's sentence.
    static void leaveOut(UnusedEntry& entry, const NeverReclaimed& neverReclaimed);
    // The latest date among the signals.
    static std::optional<UnusedDate> lastUsed(const std::vector<UnusedSignal>& signals);

    static const std::array<Sort, 3>& allSorts();
    static std::string_view rawValue(Sort sort);
    static std::optional<Sort> sortFromRaw(std::string_view text);

private:
    // One place of the index, an open-addressing table of every entry's
    // place by its id's hash (bit 63 set, so that a hash of 0 marks a free
    // slot). It holds no ids, only places, so a copy of the catalog finds its
    // own entries; a look-up compares the id at a place.
    struct Slot {
        std::uint64_t hash = 0;
        std::uint32_t group = 0;
        std::uint32_t entry = 0;
    };

    std::vector<Slot> slots_;  // a power of two of them, at most half used
    std::size_t idCount_ = 0;

    void build(const std::shared_ptr<const std::vector<UnusedItem>>& items, const std::set<std::string>& kept,
               const ProtectionList& protection, const NeverReclaimed& neverReclaimed);
    // Files every entry of the groups in the index.
    void index();
};

}  // namespace velmora
