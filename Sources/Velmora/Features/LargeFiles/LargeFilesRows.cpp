/*
 * Holds the rows handed to update and tells the view the smallest change it can prove. Rows are
 * identified by their "path" entry, while whole maps are compared to find changed facts. The view
 * reads each map back through data under the single role "facts".
 */
#include "Features/LargeFiles/LargeFilesRows.hpp"

namespace velmora {

namespace {

constexpr int factsRole = Qt::UserRole + 1;

QVariant pathOf(const QVariant& row) {
    return row.toMap().value(QStringLiteral("path"));
}

}  // namespace

int LargeFilesRows::rowCount(const QModelIndex& parent) const {
    // The list is flat, so a valid parent, which is a row, has no children.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant LargeFilesRows::data(const QModelIndex& index, int role) const {
    if (role != factsRole || !index.isValid() || index.row() >= rows_.size()) return {};
    return rows_.at(index.row());
}

QHash<int, QByteArray> LargeFilesRows::roleNames() const {
    return {{factsRole, QByteArrayLiteral("facts")}};
}

void LargeFilesRows::update(QVariantList rows) {
    const qsizetype kept = std::min(rows.size(), rows_.size());
    // A shorter list counts as different, so removed rows lead to a reset.
    bool samePaths = rows.size() >= rows_.size();
    for (qsizetype i = 0; samePaths && i < kept; ++i) samePaths = pathOf(rows.at(i)) == pathOf(rows_.at(i));
    if (!samePaths) {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
        return;
    }
    for (qsizetype i = 0; i < kept; ++i) {
        if (rows.at(i) == rows_.at(i)) continue;
        rows_[i] = rows.at(i);
        const QModelIndex at = index(static_cast<int>(i));
        Q_EMIT dataChanged(at, at, {factsRole});
    }
    if (rows.size() > kept) {
        // The range is inclusive: going from 2 rows to 5 announces 2 to 4. It must be announced
        // before `rows_` grows.
        beginInsertRows({}, static_cast<int>(kept), static_cast<int>(rows.size() - 1));
        for (qsizetype i = kept; i < rows.size(); ++i) rows_.append(rows.at(i));
        endInsertRows();
    }
}

}  // namespace velmora
