// Keyed updates of a list model: removals, then moves of the rows that stay
// into their new order, then insertions and changes in place; never a reset.
#include "Design/Components/KeyedRowModel.hpp"

#include <QHash>
#include <QSet>

namespace velmora {

namespace {

QString keyOf(const QVariantMap& row) {
    return row.value(QStringLiteral("key")).toString();
}

// Which of the staying rows, by their place before the moves, have not yet
// been put in their new place (a Fenwick tree of ones and zeros): the rows
// not yet put keep their old order behind the ones already put, so the row
// to move next is found by counting those ahead of it.
class Unplaced {
public:
    explicit Unplaced(int size) : tree_(static_cast<std::size_t>(size) + 1, 0) {
        for (int place = 1; place <= size; ++place) {
            tree_[static_cast<std::size_t>(place)] += 1;
            const int parent = place + (place & -place);
            if (parent <= size)
                tree_[static_cast<std::size_t>(parent)] += tree_[static_cast<std::size_t>(place)];
        }
    }

    // How many rows not yet put were before `place`.
    int before(int place) const {
        int total = 0;
        for (int at = place; at > 0; at -= at & -at) total += tree_[static_cast<std::size_t>(at)];
        return total;
    }

    void put(int place) {
        const auto size = static_cast<int>(tree_.size()) - 1;
        for (int at = place + 1; at <= size; at += at & -at) tree_[static_cast<std::size_t>(at)] -= 1;
    }

private:
    std::vector<int> tree_;
};

}  // namespace

KeyedRowModel::KeyedRowModel(QObject* parent) : QAbstractListModel(parent) {}

int KeyedRowModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant KeyedRowModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= count()) return {};
    const auto& row = held(index.row());
    if (role == RowRole) return row.row;
    if (role == KeyRole) return row.key;
    return {};
}

QHash<int, QByteArray> KeyedRowModel::roleNames() const {
    return {{RowRole, "row"}, {KeyRole, "key"}};
}

QVariantMap KeyedRowModel::get(int index) const {
    return index >= 0 && index < count() ? held(index).row : QVariantMap{};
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
        for (int repeat = 2; nextKeySet.contains(key); ++repeat)
            key = given + QStringLiteral("#%1").arg(repeat);
        // A row whose key text stays is kept as given, shared with the caller's
        // list, so an unchanged row compares equal at once below.
        const auto stored = row.constFind(QStringLiteral("key"));
        if (stored == row.cend() || stored->typeId() != QMetaType::QString || key != given)
            row.insert(QStringLiteral("key"), key);
        next.append(row);
        nextKeys.append(key);
        nextKeySet.insert(key);
    }
    const int before = count();
    // Rows that went, from the end so the indexes before stay right.
    for (int index = count() - 1; index >= 0; --index) {
        if (nextKeySet.contains(held(index).key)) continue;
        beginRemoveRows({}, index, index);
        order_.removeAt(index);
        endRemoveRows();
    }
    // The rows that stay take their new order by moves, so their delegates stay theirs:
    // each in turn is moved up from where it is to the first place not yet put.
    QHash<QString, int> placeBefore;
    placeBefore.reserve(count());
    for (int index = 0; index < count(); ++index) placeBefore.insert(held(index).key, index);
    Unplaced unplaced(count());
    int target = 0;
    for (const auto& key : nextKeys) {
        const auto found = placeBefore.constFind(key);
        if (found == placeBefore.cend()) continue;
        const int from = target + unplaced.before(*found);
        unplaced.put(*found);
        if (from != target) {
            beginMoveRows({}, from, from, {}, target);
            order_.move(from, target);
            endMoveRows();
        }
        ++target;
    }
    for (int index = 0; index < next.size(); ++index) {
        const bool present = index < count() && held(index).key == nextKeys[index];
        if (!present) {
            beginInsertRows({}, index, index);
            held_.push_back({next[index], nextKeys[index]});
            order_.insert(index, static_cast<int>(held_.size()) - 1);
            endInsertRows();
        } else if (held(index).row != next[index]) {
            held_[static_cast<std::size_t>(order_[index])].row = next[index];
            const auto changed = createIndex(index, 0);
            Q_EMIT dataChanged(changed, changed, {RowRole});
        }
    }
    // Lay the rows out in their order again, dropping the ones that went.
    std::vector<Held> laidOut;
    laidOut.reserve(static_cast<std::size_t>(count()));
    for (int index = 0; index < count(); ++index) {
        laidOut.push_back(std::move(held_[static_cast<std::size_t>(order_[index])]));
        order_[index] = index;
    }
    held_ = std::move(laidOut);
    if (count() != before) Q_EMIT countChanged();
}

}  // namespace velmora
