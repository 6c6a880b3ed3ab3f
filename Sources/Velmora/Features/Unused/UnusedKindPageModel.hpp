// The page of one kind group of the Unused section over the page's browser
// model: the group's entries filtered by the model's query and sorted by its
// order, as the rows of a lazy list; the header's texts; the sort options
// (Oldest only when an entry of the group has a date); the select-all
// button; and the rows' selection and expansion. Everything it changes lives
// in the browser model, so the filter, order, selection and open rows
// outlive the page.
//
// Threading: GUI thread only.
#pragma once

#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>

#include "Features/Unused/UnusedPageModel.hpp"
#include "Features/Unused/UnusedRowListModel.hpp"

namespace velmora {

class UnusedKindPageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* page READ pageObject WRITE setPageObject NOTIFY pageChanged)
    Q_PROPERTY(QObject* rows READ rowsObject CONSTANT)
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(QString symbol READ symbol NOTIFY changed)
    Q_PROPERTY(QString color READ color NOTIFY changed)
    Q_PROPERTY(QString placeholder READ placeholder NOTIFY changed)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY changed)
    Q_PROPERTY(QVariantList sortOptions READ sortOptions NOTIFY changed)
    Q_PROPERTY(QString sort READ sort WRITE setSort NOTIFY changed)
    Q_PROPERTY(QString selectAllTitle READ selectAllTitle NOTIFY changed)
    Q_PROPERTY(bool selectAllEnabled READ selectAllEnabled NOTIFY changed)
    Q_PROPERTY(QString emptyText READ emptyText CONSTANT)
    Q_PROPERTY(int revision READ revision NOTIFY changed)

public:
    explicit UnusedKindPageModel(QObject* parent = nullptr);

    QObject* pageObject() const { return page_.data(); }
    void setPageObject(QObject* page);
    QObject* rowsObject() { return &rows_; }
    const UnusedRowListModel& rows() const { return rows_; }

    // A kind page of a group other than the worktrees is on show.
    bool shown() const;
    QString title() const;
    QString subtitle() const;
    QString symbol() const;
    QString color() const;
    // "Filter <group name in lower case>".
    QString placeholder() const;
    QString query() const;
    void setQuery(const QString& query);
    // [{value, label}]: largest and name, then oldest when the group has dates.
    QVariantList sortOptions() const;
    // The order on show; empty when it is oldest and no entry has a date.
    QString sort() const;
    void setSort(const QString& sort);
    QString selectAllTitle() const;
    bool selectAllEnabled() const;
    static QString emptyText();
    // Changes with every change the rows' marks depend on.
    int revision() const { return revision_; }

    Q_INVOKABLE bool isSelected(const QString& id) const;
    Q_INVOKABLE bool isExpanded(const QString& id) const;
    // Whether the entry has an item whose details show under it.
    Q_INVOKABLE bool hasDetails(const QString& id) const;
    Q_INVOKABLE void toggle(const QString& id);
    Q_INVOKABLE void toggleExpanded(const QString& id);
    // Selects every selectable shown entry, or deselects them all when all are.
    Q_INVOKABLE void toggleAll();
    Q_INVOKABLE void back();

    // The group's entries the filter and order show.
    std::vector<UnusedEntry> shownEntries() const;
    // The same by reference into the catalog, none copied.
    std::vector<const UnusedEntry*> shownOrder() const;

Q_SIGNALS:
    void pageChanged();
    void changed();

private:
    UnusedBrowserModel* browser() const { return page_ ? &page_->browser() : nullptr; }
    const UnusedCatalog::Group* group() const;
    bool hasDates() const;
    void refresh();
    void marksChanged();

    QPointer<UnusedPageModel> page_;
    UnusedRowListModel rows_;
    int revision_ = 0;
};

}  // namespace velmora
