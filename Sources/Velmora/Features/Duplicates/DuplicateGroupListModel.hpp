// The duplicate groups of the shared model's result as a list for the page's
// ListView, one row per group keyed by its id, in the result's order. Each
// row carries what its header and copies draw (figures, the kept copy, the
// mode menu's state) and whether it is selected or opened; the actions go to
// the model, which owns selection, expansion and choices, so rows survive
// delegates being recycled. A new result resets the list; a choice, a pick
// or an opened group only changes the rows' data.
#pragma once

#include <QAbstractListModel>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>

#include "Features/Duplicates/DuplicatesModel.hpp"

namespace velmora {

class DuplicateGroupListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    // The shared model when QML leaves it unset.
    Q_PROPERTY(QObject* model READ modelObject WRITE setModelObject NOTIFY modelChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { GroupIdRole = Qt::UserRole + 1, GroupRole, SelectedRole, ExpandedRole, CopiesRole };

    explicit DuplicateGroupListModel(QObject* parent = nullptr);

    QObject* modelObject() const { return model_; }
    void setModelObject(QObject* model);
    void setModel(DuplicatesModel* model);
    // The home folder paths are shortened against and the clock ages are read on.
    void setHome(std::string home) { home_ = std::move(home); }
    void setNow(std::function<std::chrono::system_clock::time_point()> now) { now_ = std::move(now); }

    int count() const { return rowCount(); }
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE void toggle(int row);
    Q_INVOKABLE void toggleExpanded(int row);
    Q_INVOKABLE void setKeep(int row, const QString& copyId);
    // "clone" or "trash".
    Q_INVOKABLE void setMode(int row, const QString& mode);
    Q_INVOKABLE int rowOf(const QString& groupId) const;

    // One row's header values (exposed for tests).
    QVariantMap groupValues(int row) const;
    QVariantMap copyValues(int row) const;

Q_SIGNALS:
    void modelChanged();
    void countChanged();

private:
    const DuplicateGroup* group(int row) const;
    void reset();
    void rowsChanged(const QList<int>& roles);

    QPointer<DuplicatesModel> model_;
    std::vector<QMetaObject::Connection> connections_;
    int count_ = 0;
    std::string home_;
    std::function<std::chrono::system_clock::time_point()> now_;
};

}  // namespace velmora
