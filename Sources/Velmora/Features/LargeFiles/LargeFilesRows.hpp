// The shown rows of the Large Files list as a list model, so that a pick,
// a new date field or more rows shown redraw the rows in place: the same
// paths in the same order change only the rows whose facts changed, rows
// added at the end are inserted, any other change resets the list. Each
// row's role "facts" is its LargeFileRowFacts map. Main thread only.
#pragma once

#include <QAbstractListModel>
#include <QVariantList>

namespace velmora {

class LargeFilesRows : public QAbstractListModel {
    Q_OBJECT

public:
    explicit LargeFilesRows(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void update(QVariantList rows);

private:
    QVariantList rows_;
};

}  // namespace velmora
