// The stale worktrees page over the Unused page's controller: the worktrees
// group's entries of the current tab, filtered by the shared query and
// largest first, as the rows of a lazy list; the three tab tiles (title,
// selected count, tile line); the explain strip of the current tab; the
// census of the last run; the select-all button; each row's one action; and
// the two commands: keep or unkeep a worktree in the index (written on the
// state's worker pool, then the kept set read again and the catalog rebuilt
// here), and unlock and remove a worktree whose lock's process is gone, as a
// plan of two confirmed items that the reclaim sheet opens for review.
//
// Threading: GUI thread only; the index writes run on the worker pool.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include "Action/ReclaimPlan.hpp"
#include "Features/Unused/UnusedPageModel.hpp"
#include "Features/Unused/UnusedRowListModel.hpp"

namespace velmora {

class StaleWorktreesPageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* page READ pageObject WRITE setPageObject NOTIFY pageChanged)
    Q_PROPERTY(QObject* rows READ rowsObject CONSTANT)
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle CONSTANT)
    Q_PROPERTY(QString symbol READ symbol CONSTANT)
    Q_PROPERTY(QString color READ color CONSTANT)
    Q_PROPERTY(QVariantList tabs READ tabs NOTIFY changed)
    Q_PROPERTY(QString tab READ tab WRITE setTab NOTIFY changed)
    Q_PROPERTY(QVariantMap strip READ strip NOTIFY changed)
    Q_PROPERTY(QString censusText READ censusText NOTIFY changed)
    Q_PROPERTY(QString censusHelp READ censusHelp NOTIFY changed)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY changed)
    Q_PROPERTY(bool showsSelectAll READ showsSelectAll NOTIFY changed)
    Q_PROPERTY(QString selectAllTitle READ selectAllTitle NOTIFY changed)
    Q_PROPERTY(bool selectAllEnabled READ selectAllEnabled NOTIFY changed)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
    Q_PROPERTY(int revision READ revision NOTIFY changed)
    Q_PROPERTY(QVariantList ruleRows READ ruleRows CONSTANT)

public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    using MakeId = std::function<std::string()>;

    explicit StaleWorktreesPageModel(QObject* parent = nullptr);

    QObject* pageObject() const { return page_.data(); }
    void setPageObject(QObject* page);
    QObject* rowsObject() { return &rows_; }
    const UnusedRowListModel& rows() const { return rows_; }
    // The time stamped on keeps and plans, and the plans' ids (the system's by default).
    void setClock(Clock clock) { clock_ = std::move(clock); }
    void setMakeId(MakeId makeId) { makeId_ = std::move(makeId); }

    // The worktrees group's page is on show.
    bool shown() const;
    static QString subtitle();
    static QString symbol();
    static QString color();
    // [{value, title, line, selectedCount, selected}] in tab order.
    QVariantList tabs() const;
    QString tab() const;
    // A click on a tile: the current one changes nothing.
    void setTab(const QString& tab);
    // {symbol, line, title, help, paragraphs} of the current tab.
    QVariantMap strip() const;
    QString censusText() const;
    QString censusHelp() const;
    QString query() const;
    void setQuery(const QString& query);
    bool showsSelectAll() const;
    QString selectAllTitle() const;
    bool selectAllEnabled() const;
    // "None." without a query, "Nothing matches." with one (blanks count).
    QString emptyText() const;
    int revision() const { return revision_; }
    // The removal rule's rows for the popover, with the standard thresholds:
    // [{symbol, title, detail, color}].
    static QVariantList ruleRows();

    // The rows of the current tab as the filter shows them.
    std::vector<UnusedEntry> shownEntries() const;

    Q_INVOKABLE bool isSelected(const QString& id) const;
    Q_INVOKABLE bool isExpanded(const QString& id) const;
    Q_INVOKABLE void toggle(const QString& id);
    Q_INVOKABLE void toggleExpanded(const QString& id);
    Q_INVOKABLE void toggleAll();
    Q_INVOKABLE void back();
    // {title, help} of the entry's one button, or an empty map.
    Q_INVOKABLE QVariantMap action(const QString& id) const;
    // Presents the plan of the paths a row's details offer.
    Q_INVOKABLE void planPaths(const QStringList& paths);
    // Runs the entry's button: keep, unkeep, or unlock and remove.
    Q_INVOKABLE void runAction(const QString& id);
    // Keeps the entry's worktree, or takes it back when it is kept; `done`
    // runs once the kept set is read again and the catalog rebuilt.
    void toggleKeep(const UnusedEntry& entry, std::function<void()> done = {});
    // Presents the unlock-and-remove plan of a kept entry whose lock's process is gone.
    void unlockAndRemove(const UnusedEntry& entry);
    // The plan: an unlock item then a remove item on the worktree's path,
    // both confirmed; nothing without a whole item or when the lock is not
    // the only blocker any more.
    static std::optional<ReclaimPlan> unlockAndRemovePlan(const WorktreeRowModel& row,
                                                          const std::string& scanId,
                                                          std::chrono::system_clock::time_point now,
                                                          std::string id);

Q_SIGNALS:
    void pageChanged();
    void changed();

private:
    UnusedBrowserModel* browser() const { return page_ ? &page_->browser() : nullptr; }
    const UnusedCatalog::Group* group() const;
    void refresh();
    void marksChanged();

    QPointer<UnusedPageModel> page_;
    UnusedRowListModel rows_;
    int revision_ = 0;
    Clock clock_;
    MakeId makeId_;
};

}  // namespace velmora
