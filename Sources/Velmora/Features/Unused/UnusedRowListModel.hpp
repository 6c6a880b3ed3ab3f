// The rows of one Unused item list for a ListView: one row per entry, keyed
// by the entry's id, holding everything its UnusedEntryRow draws (title, path
// line, pills, age, size and the mark's state and help). A new filter or
// order arrives as moves, insertions and removals, never a reset, so a row's
// focus and hover follow its entry.
#pragma once

#include <vector>

#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "Design/Components/KeyedRowModel.hpp"
#include "Unused/UnusedEntry.hpp"

namespace velmora {

class UnusedRowListModel : public KeyedRowModel {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit UnusedRowListModel(QObject* parent = nullptr) : KeyedRowModel(parent) {}

    // The entries in display order, already filtered and sorted; `now` dates the ages.
    void setEntries(const std::vector<UnusedEntry>& entries, UnusedDate now);

    // What the row of one entry shows: key, title, path, size, selectable,
    // protected, protectionReason, explainable, role, the texts of
    // UnusedRowText and the pills of UnusedRowPillList.
    static QVariantMap rowOf(const UnusedEntry& entry, UnusedDate now);
};

}  // namespace velmora
