// The rows of one Unused item list for a ListView: one row per entry, keyed
// by the entry's id, holding everything its UnusedEntryRow draws (title, path
// line, pills, age, size and the mark's state and help). A new filter or
// order arrives as moves, insertions and removals, never a reset, so a row's
// focus and hover follow its entry.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QVariantMap>

#include "Design/Components/KeyedRowModel.hpp"
#include "Unused/UnusedEntry.hpp"

namespace velmora {

class UnusedRowListModel : public velmora::KeyedRowModel {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit UnusedRowListModel(QObject* parent = nullptr) : KeyedRowModel(parent) {}

    // The entries in display order, already filtered and sorted; `now` dates the ages.
    void setEntries(const std::vector<UnusedEntry>& entries, UnusedDate now);
    // The same by reference (UnusedCatalog::rowOrder), none copied. When
    // `source` holds the entries and none of them changes while it is held
    // (the browser's shared catalog), a row of an entry listed again at the
    // same place from the same source is taken again without comparing it.
    void setEntries(const std::vector<const UnusedEntry*>& entries, UnusedDate now,
                    std::shared_ptr<const void> source = {});

    using ShortDate = std::function<std::string(UnusedDate)>;
    // What the row of one entry shows: key, title, path, size, selectable,
    // protected, protectionReason, neverReclaimed with its sentence
    // neverReclaimedHelp, explainable, the texts of UnusedRowText
    // and the pills of UnusedRowPillList. Dates are written by `shortDate`,
    // the views' short date formatter when none is given.
    static QVariantMap rowOf(const UnusedEntry& entry, UnusedDate now, const ShortDate& shortDate = {});

private:
    // A row as last set, with the entry it was made of and the setEntries
    // call that last listed it.
    struct Shown {
        UnusedEntry entry;
        QVariantMap row;
        QString key;  // the row's "key"
        std::uint64_t setIn = 0;
        const UnusedEntry* from = nullptr;  // where the last call listed it
    };

    // The short dates written so far, by the minute: a re-sort or a filter
    // writes the same dates again, and each costs a date formatter.
    std::unordered_map<std::int64_t, std::string> shortDates_;
    // The rows last set by entry id, and the time their ages were written at:
    // a re-sort or a filter keeps most entries as they were, and their rows
    // are taken again instead of written anew.
    std::unordered_map<std::string, Shown> shown_;
    std::optional<UnusedDate> shownAt_;
    // What held the entries of the last call, kept so that none of them moves or changes.
    std::shared_ptr<const void> source_;
    std::uint64_t setCount_ = 0;
};

}  // namespace velmora
