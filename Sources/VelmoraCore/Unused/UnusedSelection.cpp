#include "Unused/UnusedSelection.hpp"

#include <algorithm>
#include <string_view>
#include <unordered_set>

namespace velmora {

namespace {

std::vector<std::string> selectableIDs(const std::vector<UnusedEntry>& entries) {
    std::vector<std::string> out;
    for (const auto& e : entries) {
        if (e.isSelectable) out.push_back(e.id);
    }
    return out;
}

std::vector<std::string> everySelectableID(const UnusedCatalog& catalog) {
    std::vector<std::string> out;
    for (const auto& group : catalog.groups) {
        for (const std::size_t at : group.selectable) out.push_back(group.entries[at].id);
    }
    return out;
}

// The planned paths, and which lengths the folders among them (the absolute
// ones) come in: a place is looked up only at a length some folder has, so a
// path with no planned folder above it (the common case) is rarely hashed at
// all. A place looked up is absolute, so it is planned exactly when one of
// the folders is it.
struct PlannedFolders {
    std::unordered_set<std::string_view> paths;
    std::vector<bool> lengths;

    // Whether the path was not planned yet.
    bool add(std::string_view path) {
        if (!paths.insert(path).second) return false;
        if (!path.starts_with('/')) return true;
        if (lengths.size() <= path.size()) lengths.resize(path.size() + 1, false);
        lengths[path.size()] = true;
        return true;
    }

    // Whether a folder enclosing the absolute path (never "/" itself) is planned.
    bool enclose(std::string_view path) const {
        std::string_view folder = path;
        while (true) {
            const auto slash = folder.rfind('/');
            if (slash == std::string_view::npos) return false;
            folder = folder.substr(0, slash);
            if (folder.size() <= 1) return false;
            if (folder.size() < lengths.size() && lengths[folder.size()] && paths.contains(folder))
                return true;
        }
    }
};

// The selected, selectable entries of the catalog, in catalog order. Every
// entry is asked for, so the ids are asked by hash.
std::vector<const UnusedEntry*> chosen(const UnusedCatalog& catalog, const std::set<std::string>& ids) {
    std::vector<const UnusedEntry*> out;
    if (ids.empty()) return out;
    if (catalog.idCount() == static_cast<std::size_t>(catalog.itemCount())) {
        // No two entries share an id: the selected ones are found by their places.
        std::vector<UnusedCatalog::Place> places;
        places.reserve(ids.size());
        for (const auto& id : ids) {
            if (const auto found = catalog.place(id)) places.push_back(*found);
        }
        std::sort(places.begin(), places.end(),
                  [](const UnusedCatalog::Place& a, const UnusedCatalog::Place& b) {
                      return a.group != b.group ? a.group < b.group : a.entry < b.entry;
                  });
        for (const auto& place : places) {
            const auto& e = catalog.groups[place.group].entries[place.entry];
            if (e.isSelectable) out.push_back(&e);
        }
        return out;
    }
    const std::unordered_set<std::string_view> wanted(ids.begin(), ids.end());
    for (const auto& group : catalog.groups) {
        for (const auto& e : group.entries) {
            if (e.isSelectable && wanted.contains(e.id)) out.push_back(&e);
        }
    }
    return out;
}

// The items that a plan of the chosen entries takes, each path once,
// unblocked, and none inside a planned folder (a planned folder takes
// everything inside it along; pseudo paths name no folder).
std::vector<const UnusedItem*> planned(const std::vector<const UnusedEntry*>& entries) {
    std::vector<const UnusedItem*> taken;
    PlannedFolders folders;
    taken.reserve(entries.size());
    folders.paths.reserve(entries.size());
    for (const auto* e : entries) {
        for (const auto& item : e->items) {
            if (!item.isBlocked() && folders.add(item.path)) taken.push_back(&item);
        }
    }
    std::erase_if(taken, [&](const UnusedItem* item) {
        return item->path.starts_with('/') && folders.enclose(item->path);
    });
    return taken;
}

}  // namespace

void UnusedSelection::toggle(const UnusedEntry& entry) {
    if (ids.erase(entry.id) > 0) return;
    if (entry.isSelectable) ids.insert(entry.id);
}

UnusedSelection::CheckState UnusedSelection::state(const UnusedCatalog::Group& group) const {
    if (group.selectable.empty()) return CheckState::none;
    const auto selected = static_cast<std::size_t>(selectedCount(group));
    if (selected == 0) return CheckState::none;
    return selected == group.selectable.size() ? CheckState::all : CheckState::some;
}

UnusedSelection::CheckState UnusedSelection::state(const std::vector<std::string>& list) const {
    if (list.empty()) return CheckState::none;
    std::size_t selected = 0;
    for (const auto& id : list) selected += ids.contains(id) ? 1 : 0;
    if (selected == 0) return CheckState::none;
    return selected == list.size() ? CheckState::all : CheckState::some;
}

std::int64_t UnusedSelection::selectedCount(const UnusedCatalog::Group& group) const {
    std::int64_t n = 0;
    for (const std::size_t at : group.selectable) n += ids.contains(group.entries[at].id) ? 1 : 0;
    return n;
}

void UnusedSelection::toggleGroup(const UnusedCatalog::Group& group) {
    set(group.selectableIDs(), state(group) != CheckState::all);
}

void UnusedSelection::set(const std::vector<std::string>& list, bool on) {
    for (const auto& id : list) {
        if (on) {
            ids.insert(id);
        } else {
            ids.erase(id);
        }
    }
}

void UnusedSelection::toggleAll(const std::vector<UnusedEntry>& entries) {
    const auto list = selectableIDs(entries);
    set(list, state(list) != CheckState::all);
}

bool UnusedSelection::allSelected(const std::vector<UnusedEntry>& entries) const {
    return state(selectableIDs(entries)) == CheckState::all;
}

bool UnusedSelection::allSelected(const UnusedCatalog& catalog) const {
    const auto list = everySelectableID(catalog);
    if (list.empty() || ids.empty()) return false;
    for (const auto& id : list) {
        if (!ids.contains(id)) return false;
    }
    return true;
}

void UnusedSelection::toggleEverything(const UnusedCatalog& catalog) {
    if (allSelected(catalog)) {
        ids.clear();
    } else {
        set(everySelectableID(catalog), true);
    }
}

void UnusedSelection::selectHighConfidence(const UnusedCatalog& catalog) {
    const auto list = highConfidenceIDs(catalog);
    ids = std::set<std::string>(list.begin(), list.end());
}

std::vector<std::string> UnusedSelection::highConfidenceIDs(const UnusedCatalog& catalog) {
    std::vector<std::string> out;
    for (const auto& group : catalog.groups) {
        for (const auto& e : group.entries) {
            if (e.isSelectable && e.isHighConfidence && !e.isDestructive) out.push_back(e.id);
        }
    }
    return out;
}

void UnusedSelection::prune(const UnusedCatalog& catalog) {
    std::erase_if(ids, [&](const std::string& id) {
        const UnusedEntry* e = catalog.entry(id);
        return e == nullptr || !e->isSelectable;
    });
}

std::vector<UnusedEntry> UnusedSelection::entries(const UnusedCatalog& catalog) const {
    std::vector<UnusedEntry> out;
    for (const auto* e : chosen(catalog, ids)) out.push_back(*e);
    return out;
}

std::vector<UnusedItem> UnusedSelection::planItems(const UnusedCatalog& catalog) const {
    std::vector<UnusedItem> out;
    for (const auto* item : planned(chosen(catalog, ids))) out.push_back(*item);
    return out;
}

std::vector<std::string> UnusedSelection::planPaths(const UnusedCatalog& catalog) const {
    std::vector<std::string> out;
    for (const auto* item : planned(chosen(catalog, ids))) out.push_back(item->path);
    return out;
}

UnusedSelection::Summary UnusedSelection::summary(const UnusedCatalog& catalog) const {
    Summary s;
    const auto selected = chosen(catalog, ids);
    s.count = static_cast<std::int64_t>(selected.size());
    std::set<UnusedKindGroup> groups;
    for (const auto* e : selected) groups.insert(e->group);
    s.kinds = static_cast<std::int64_t>(groups.size());
    for (const auto* item : planned(selected)) {
        s.bytes += item->allocSize;
        s.includesDestructive = s.includesDestructive || item->safety == ReclaimSafety::destructive;
    }
    return s;
}

}  // namespace velmora
