// The reclaim sheet's model for QML: what the sheet shows of its plan
// (ReclaimSheetContent, recomputed when the cleanup or the state's unused
// items change, never per frame), the action row's state from the sheet's
// ReclaimSession, and the sheet's operations: run, retry, undo, open the
// Trash, and what it does when it shows (the cleanup activity is told, and a
// plan of only already-gone paths that the user opened runs once by itself).
// Each step runs in the session with the system runner over the state's index.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

Q_MOC_INCLUDE("State/ReclaimSession.hpp")
Q_MOC_INCLUDE("State/VelmoraAppState.hpp")

namespace velmora {

class ReclaimSession;
class ReclaimStepRunner;
class VelmoraAppState;

class ReclaimSheetModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velmora::VelmoraAppState* appState READ appState WRITE setAppState NOTIFY changed)
    Q_PROPERTY(velmora::ReclaimSession* session READ session WRITE setSession NOTIFY changed)
    // {title, tierPill, headerPills, itemsText, totalText, modeText, rows,
    // moreText, worktreePills, commandLines, showsWorktrees, toolNote, toolCommands, volumesNote,
    // warnings,
    // showsWarnings, runTitle, runTone, removesWorktrees, hasItems, proposed,
    // planId, summaryAvailable, summaryLabel, appRemoval, moving, removalTags, watchNote
    // ({source, bytes, text} of the watch rule that opened the plan, or empty),
    // neverReclaimed ({caption, rows [{location, help, message}], moreText} of
    // the items left out as never reclaimed), leftOutText and leftOutHelp
    // (LeftOutLine: what the plan leaves out and why, in one line)}
    Q_PROPERTY(QVariantMap review READ review NOTIFY changed)
    Q_PROPERTY(bool hasOutcome READ hasOutcome NOTIFY changed)
    Q_PROPERTY(QString busy READ busy NOTIFY changed)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)
    Q_PROPERTY(int trashedCount READ trashedCount NOTIFY changed)
    Q_PROPERTY(int retriableCount READ retriableCount NOTIFY changed)
    // False only during the first run: no key, click outside or close ends it.
    Q_PROPERTY(bool dismissible READ dismissible NOTIFY changed)

public:
    // Makes the runner of each step; the system runner over the state's index
    // by default.
    using MakeRunner = std::function<std::shared_ptr<ReclaimStepRunner>(VelmoraAppState&)>;

    explicit ReclaimSheetModel(QObject* parent = nullptr);

    VelmoraAppState* appState() const;
    void setAppState(VelmoraAppState* state);
    ReclaimSession* session() const;
    void setSession(ReclaimSession* session);
    void setMakeRunner(MakeRunner make) { makeRunner_ = std::move(make); }
    // Whether a plan id is an open agent proposal; the hand-off opener's ledger by default.
    using IsProposal = std::function<bool(const std::string&)>;
    void setIsProposal(IsProposal isProposal);

    QVariantMap review() const { return review_; }
    bool hasOutcome() const;
    QString busy() const;
    QString errorMessage() const;
    int trashedCount() const;
    int retriableCount() const;
    bool dismissible() const;

    // The sheet showed: the activity marks the plan's sheet open, and a plan
    // of only already-gone paths that the user opened runs once.
    Q_INVOKABLE void appeared();
    Q_INVOKABLE void execute();
    Q_INVOKABLE void retry();
    Q_INVOKABLE void undo();
    // Shows the Trash section; the sheet closes itself.
    Q_INVOKABLE void openTrash();
    // Shows the Dev Caches rows of the watch rule's source; the sheet closes itself.
    Q_INVOKABLE void openWatchRule(const QString& source);

Q_SIGNALS:
    void changed();

private:
    void update();
    void connectSession();
    QVariantMap watchNote(const std::string& planId) const;
    // The sentence that blocks the step (a Docker prune while its engine is
    // not running, an app removal's running app), stored as the error line.
    bool blocked(bool retrying);

    QPointer<VelmoraAppState> state_;
    QPointer<ReclaimSession> session_;
    std::vector<QMetaObject::Connection> connections_;
    MakeRunner makeRunner_;
    IsProposal isProposal_;
    QVariantMap review_;
};

}  // namespace velmora
