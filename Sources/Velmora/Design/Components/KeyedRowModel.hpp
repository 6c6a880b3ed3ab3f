// Rows for a ListView, each a map of values with a "key" text that names it.
// Setting new rows keeps the delegates of rows whose key stays: those rows
// change in place or move to their new place, rows that went are removed and
// new ones inserted, so a long lazy list does not rebuild itself on every
// change of its source, and a row's focus and hover stay with its key.
#pragma once

#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace velmora {

class KeyedRowModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { RowRole = Qt::UserRole + 1, KeyRole };

    explicit KeyedRowModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return static_cast<int>(order_.size()); }
    // Each row a QVariantMap with a "key" text; a key given again is made
    // unique by a "#<n>" suffix.
    Q_INVOKABLE void setRows(const QVariantList& rows);
    Q_INVOKABLE QVariantMap get(int index) const;

Q_SIGNALS:
    void countChanged();

protected:
    // setRows for rows whose keys are known: each row's "key" holds, as a
    // text, the key given beside it, so no key is read out of a row again.
    void setKeyedRows(QList<QVariantMap> rows, const QList<QString>& keys);

private:
    struct Held {
        QVariantMap row;
        QString key;
    };
    class Unplaced;

    const Held& held(int index) const { return held_[static_cast<std::size_t>(place(index))]; }
    // Turns the rows shown into `next`, whose keys are unique; `nextIndex`
    // gives each key's place in it.
    void show(const QList<QVariantMap>& next, const QList<QString>& nextKeys,
              const QHash<QString, int>& nextIndex);
    // The place in `held_` of the row shown at the index.
    int place(int index) const;

    // The rows stay where they were put in `held_`; `order_` lists their
    // places in display order, so a removal, move or insertion shifts plain
    // numbers and a long re-order stays cheap.
    std::vector<Held> held_;
    QList<int> order_;
    // Only while the rows that stay are moved into their new order: the
    // places of the rows put so far, in their new order, and which of the
    // others (by their place in `order_`) are not yet put.
    std::vector<int> put_;
    const Unplaced* unplaced_ = nullptr;
};

}  // namespace velmora
