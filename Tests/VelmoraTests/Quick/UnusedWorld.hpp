// Unused items for the Unused section's views over a ToolbarWorld's real
// application state: scenes of a stored run (several kind groups, notes,
// destructive and blocked items, none at all, or still being computed), and a
// selection of a group's first entries in a page's browser model; the
// details of expanded rows.
// Registered as "UnusedWorld".
#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include "ToolbarWorldHolder.hpp"

namespace velmora::test {

class UnusedWorld : public ToolbarWorldHolder {
    Q_OBJECT

public:
    explicit UnusedWorld(QObject* parent = nullptr);

    // "mixed" (five kind groups), "notes" (one note of each status), "loading"
    // (nothing yet, computing), "empty" (a run that found nothing, with the
    // notes this system gives for downloads and documents),
    // "blocked" (only blocked, protected or destructive entries) or "many"
    // (1,234 downloads), "huge" (10,000 downloads), "worktrees" (one of each tab, with a census)
    // or "planted" (a download never opened under each planted name).
    Q_INVOKABLE void scene(const QString& name);
    // Selects the group's first `count` selectable entries in the page's
    // browser model (and its summary).
    Q_INVOKABLE void select(QObject* page, const QString& group, int count);
    // Opens the group's page in the page's browser model.
    Q_INVOKABLE void open(QObject* page, const QString& group);
    // Selects a destructive entry too.
    Q_INVOKABLE void selectDestructive(QObject* page);
    // Shows the worktrees page's tab ("remove", "freeBuild" or "nothingToDo").
    Q_INVOKABLE void showTab(QObject* page, const QString& tab);
    // The details of an expanded row, as UnusedTexts gives them: a document
    // kept by a blocker beside its unused and context signals ("item"), a
    // merged whole worktree ("whole") or the build entry of an unmerged one
    // with clearable incremental caches ("build").
    Q_INVOKABLE QVariantMap details(const QString& shown) const;
    // Rows of an Unused list as UnusedRowListModel makes them: a protected
    // entry, a destructive one, a blocked one, one with a context signal, the
    // detailed document (first, to be shown expanded) and a worktree build entry.
    Q_INVOKABLE QVariantList rows() const;
};

}  // namespace velmora::test
