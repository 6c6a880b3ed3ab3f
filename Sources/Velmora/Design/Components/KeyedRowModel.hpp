// Rows for a ListView, each a map of values with a "key" text that names it.
// Setting new rows keeps the delegates of rows whose key stays: those rows
// change in place or move to their new place, rows that went are removed and
// new ones inserted, so a long lazy list does not rebuild itself on every
// change of its source, and a row's focus and hover stay with its key.
#pragma once

#include <QAbstractListModel>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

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

    int count() const { return static_cast<int>(rows_.size()); }
    // Each row a QVariantMap with a "key" text; a key given again is made
    // unique by a "#<n>" suffix.
    Q_INVOKABLE void setRows(const QVariantList& rows);
    Q_INVOKABLE QVariantMap get(int index) const;

Q_SIGNALS:
    void countChanged();

private:
    QList<QVariantMap> rows_;
    QList<QString> keys_;  // the rows' keys, in their order
};

}  // namespace velmora
