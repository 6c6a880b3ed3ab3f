// Keyed updates of a list model: removals, then moves of the rows that stay
// into their new order, then insertions and changes in place; never a reset.
#include "Design/Components/KeyedRowModel.hpp"

#include <QSet>

namespace velmora {

namespace {

QString keyOf(const QVariantMap& row) {
    return row.value(QStringLiteral("key")).toString();
}

}  // namespace

KeyedRowModel::KeyedRowModel(QObject* parent) : QAbstractListModel(parent) {}

int KeyedRowModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant KeyedRowModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= count()) return {};
    const auto& row = rows_[index.row()];
    if (role == RowRole) return row;
    if (role == KeyRole) return keyOf(row);
    return {};
}

QHash<int, QByteArray> KeyedRowModel::roleNames() const {
    return {{RowRole, "row"}, {KeyRole, "key"}};
}

QVariantMap KeyedRowModel::get(int index) const {
    return index >= 0 && index < count() ? rows_[index] : QVariantMap{};
}

void KeyedRowModel::setRows(const QVariantList& rows) {
    QList<QVariantMap> next;
    QList<QString> nextKeys;
    next.reserve(rows.size());
    nextKeys.reserve(rows.size());
    QSet<QString> nextKeySet;
    for (const auto& value : rows) {
        auto row = value.toMap();
        // A key given twice names its later rows by their place among the repeats.
        const QString given = keyOf(row);
        QString key = given;
        for (int repeat = 2; nextKeySet.contains(key); ++repeat) key = given + QStringLiteral("#%1").arg(repeat);
        row.insert(QStringLiteral("key"), key);
        next.append(row);
        nextKeys.append(key);
        nextKeySet.insert(key);
    }
    const int before = count();
    // Rows that went, from the end so the indexes before stay right.
    QSet<QString> kept;
    for (int index = count() - 1; index >= 0; --index) {
        if (nextKeySet.contains(keys_[index])) {
            kept.insert(keys_[index]);
            continue;
        }
        beginRemoveRows({}, index, index);
        rows_.removeAt(index);
        keys_.removeAt(index);
        endRemoveRows();
    }
    // The rows that stay take their new order by moves, so their delegates stay theirs.
    QList<QString> stayingInNext;
    for (const auto& key : nextKeys) {
        if (kept.contains(key)) stayingInNext.append(key);
    }
    for (int target = 0; target < stayingInNext.size(); ++target) {
        if (keys_[target] == stayingInNext[target]) continue;
        const auto from = static_cast<int>(keys_.indexOf(stayingInNext[target], target + 1));
        beginMoveRows({}, from, from, {}, target);
        rows_.move(from, target);
        keys_.move(from, target);
        endMoveRows();
    }
    for (int index = 0; index < next.size(); ++index) {
        const bool present = index < keys_.size() && keys_[index] == nextKeys[index];
        if (!present) {
            beginInsertRows({}, index, index);
            rows_.insert(index, next[index]);
            keys_.insert(index, nextKeys[index]);
            endInsertRows();
        } else if (rows_[index] != next[index]) {
            rows_[index] = next[index];
            const auto changed = createIndex(index, 0);
            Q_EMIT dataChanged(changed, changed, {RowRole});
        }
    }
    if (count() != before) Q_EMIT countChanged();
}

}  // namespace velmora
