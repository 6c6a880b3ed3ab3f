// The entries of the Unused catalog the user has ticked for a reclaim: check
// states of groups and lists, the toggles, the one-click high-confidence
// selection, pruning after the catalog is rebuilt, and the hand-off to reclaim
// planning: the items and paths a plan is built from (each path once, nothing
// inside a planned folder) and the summary of the selection bar.
// A plain value held by its owner; no operation fails or does any I/O.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "Unused/UnusedCatalog.hpp"
#include "Unused/UnusedEntry.hpp"
#include "UnusedValues/UnusedItem.hpp"

namespace velmora {

struct UnusedSelection {
    enum class CheckState { none, some, all };

    struct Summary {
        std::int64_t bytes = 0;  // of the plan items
        std::int64_t count = 0;  // selected selectable entries
        std::int64_t kinds = 0;  // distinct groups among them
        bool includesDestructive = false;
        bool operator==(const Summary&) const = default;
    };

    std::set<std::string> ids;

    UnusedSelection() = default;
    explicit UnusedSelection(std::set<std::string> selected) : ids(std::move(selected)) {}

    bool isEmpty() const { return ids.empty(); }
    std::int64_t count() const { return static_cast<std::int64_t>(ids.size()); }
    bool contains(const std::string& id) const { return ids.contains(id); }

    // Removes a selected entry; adds it only when it is selectable.
    void toggle(const UnusedEntry& entry);
    void clear() { ids.clear(); }
    CheckState state(const UnusedCatalog::Group& group) const;
    // An id listed twice counts twice.
    CheckState state(const std::vector<std::string>& list) const;
    std::int64_t selectedCount(const UnusedCatalog::Group& group) const;
    // Selects the group's selectable entries, or deselects them when all are selected.
    void toggleGroup(const UnusedCatalog::Group& group);
    // Adds or removes the ids as given, selectable or not.
    void set(const std::vector<std::string>& list, bool on);
    // Selects the list's selectable entries, or deselects them when all are selected.
    void toggleAll(const std::vector<UnusedEntry>& entries);
    bool allSelected(const std::vector<UnusedEntry>& entries) const;
    bool allSelected(const UnusedCatalog& catalog) const;
    // Selects every selectable entry, or empties the selection when all are selected.
    void toggleEverything(const UnusedCatalog& catalog);
    void selectHighConfidence(const UnusedCatalog& catalog);
    // The selectable, high-confidence entries that are not destructive, in catalog order.
    static std::vector<std::string> highConfidenceIDs(const UnusedCatalog& catalog);
    // Keeps only ids of selectable entries of the catalog.
    void prune(const UnusedCatalog& catalog);

    // The selected, selectable entries in catalog order.
    std::vector<UnusedEntry> entries(const UnusedCatalog& catalog) const;
    // The unblocked items of those entries, each path once, without items that
    // lie inside another planned item's folder.
    std::vector<UnusedItem> planItems(const UnusedCatalog& catalog) const;
    std::vector<std::string> planPaths(const UnusedCatalog& catalog) const;
    Summary summary(const UnusedCatalog& catalog) const;

    bool operator==(const UnusedSelection&) const = default;
};

}  // namespace velmora
