// Keyed updates of a list model: removals, then moves of the rows that stay
// into their new order, then insertions and changes in place; never a reset.
#include "Design/Components/KeyedRowModel.hpp"

#include <QHash>

namespace velmora {

// Which of the staying rows, by their place before the moves, have not yet
// been put in their new place (a Fenwick tree of ones and zeros): the rows
// not yet put keep their old order behind the ones already put, so the row
// to move next is found by counting those ahead of it, and the row shown at
// a place behind them by counting the other way.
class KeyedRowModel::Unplaced {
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

    // The place of the row not yet put that has `count` such rows before it.
    int nth(int count) const {
        const auto size = static_cast<int>(tree_.size()) - 1;
        int step = 1;
        while (step * 2 <= size) step *= 2;
        int at = 0;
        for (; step > 0; step /= 2) {
            if (at + step <= size && tree_[static_cast<std::size_t>(at + step)] <= count) {
                at += step;
                count -= tree_[static_cast<std::size_t>(at)];
            }
        }
        return at;
    }

private:
    std::vector<int> tree_;
};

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

int KeyedRowModel::place(int index) const {
    if (unplaced_ == nullptr) return order_[index];
    // Amid the moves: the rows put so far, then the others in their old order.
    const auto put = static_cast<int>(put_.size());
    if (index < put) return put_[static_cast<std::size_t>(index)];
    return order_[unplaced_->nth(index - put)];
}

QHash<int, QByteArray> KeyedRowModel::roleNames() const {
    return {{RowRole, "row"}, {KeyRole, "key"}};
}

QVariantMap KeyedRowModel::get(int index) const {
    return index >= 0 && index < count() ? held(index).row : QVariantMap{};
}

void KeyedRowModel::setRows(const QVariantList& rows) {
    QList<QVariantMap> maps;
    QList<QString> keys;
    maps.reserve(rows.size());
    keys.reserve(rows.size());
    for (const auto& value : rows) {
        auto row = value.toMap();
        const auto stored = row.constFind(QStringLiteral("key"));
        const QString given = stored == row.cend() ? QString() : stored->toString();
        // A row whose key is a text is kept as given, shared with the caller's
        // list, so an unchanged row compares equal at once when shown.
        if (stored == row.cend() || stored->typeId() != QMetaType::QString)
            row.insert(QStringLiteral("key"), given);
        maps.append(row);
        keys.append(given);
    }
    setKeyedRows(std::move(maps), keys);
}

void KeyedRowModel::setKeyedRows(QList<QVariantMap> rows, const QList<QString>& keys) {
    QList<QString> nextKeys;
    nextKeys.reserve(keys.size());
    QHash<QString, int> nextIndex;
    nextIndex.reserve(keys.size());
    for (qsizetype at = 0; at < rows.size(); ++at) {
        // A key given twice names its later rows by their place among the repeats.
        const QString& given = keys[at];
        QString key = given;
        for (int repeat = 2; nextIndex.contains(key); ++repeat)
            key = given + QStringLiteral("#%1").arg(repeat);
        if (key != given) rows[at].insert(QStringLiteral("key"), key);
        nextIndex.insert(key, static_cast<int>(at));
        nextKeys.append(key);
    }
    show(rows, nextKeys, nextIndex);
}

void KeyedRowModel::show(const QList<QVariantMap>& next, const QList<QString>& nextKeys,
                         const QHash<QString, int>& nextIndex) {
    const int before = count();
    // Where each row shown now goes in `next`, or -1 when it goes.
    std::vector<int> goesTo(static_cast<std::size_t>(count()));
    for (int index = 0; index < count(); ++index)
        goesTo[static_cast<std::size_t>(index)] = nextIndex.value(held(index).key, -1);
    // Rows that went, from the end so the indexes before stay right.
    for (int index = count() - 1; index >= 0; --index) {
        if (goesTo[static_cast<std::size_t>(index)] >= 0) continue;
        beginRemoveRows({}, index, index);
        order_.removeAt(index);
        endRemoveRows();
    }
    // The place, once the rows that went are gone, of the row each new index
    // takes again, or -1 for a new row.
    std::vector<int> placeOf(static_cast<std::size_t>(next.size()), -1);
    int kept = 0;
    for (const int to : goesTo) {
        if (to >= 0) placeOf[static_cast<std::size_t>(to)] = kept++;
    }
    // The rows that stay take their new order by moves, so their delegates stay theirs:
    // each in turn is moved up from where it is to the first place not yet put.
    // The order is not shifted at each move: `order_` keeps the old one while
    // `put_` and `unplaced_` tell where each row stands meanwhile.
    Unplaced unplaced(count());
    put_.clear();
    put_.reserve(static_cast<std::size_t>(count()));
    unplaced_ = &unplaced;
    for (const int place : placeOf) {
        if (place < 0) continue;
        const auto target = static_cast<int>(put_.size());
        const int from = target + unplaced.before(place);
        if (from != target) beginMoveRows({}, from, from, {}, target);
        unplaced.put(place);
        put_.push_back(order_[place]);
        if (from != target) endMoveRows();
    }
    order_ = QList<int>(put_.begin(), put_.end());
    unplaced_ = nullptr;
    put_.clear();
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
