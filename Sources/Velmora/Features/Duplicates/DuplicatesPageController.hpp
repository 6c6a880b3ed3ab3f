// The Duplicates page's task and what the page shows: it asks the shared
// model for a search when the page is shown and whenever its key (the
// current scan, whether a scan runs, whether a cleanup is busy) changes; it
// re-checks the result when a new reclaim lands in the history while the page
// is shown, and when the page is shown after one landed while it was away.
// Every text and figure of the header, hero, progress card, selection bar,
// left-out sheet and unfinished swaps card is read here for QML to draw; the
// actions go to the model and the state's presentPlan. Main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include "Features/Duplicates/DuplicatesModel.hpp"
#include "State/ConnectionGroup.hpp"
#include "State/PageTask.hpp"

Q_MOC_INCLUDE("State/VelmoraAppState.hpp")

namespace velmora {

class VelmoraAppState;

class DuplicatesPageController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velmora::VelmoraAppState* appState READ appState WRITE setAppState NOTIFY appStateChanged)
    // The shared model when QML leaves it unset.
    Q_PROPERTY(QObject* model READ modelObject WRITE setModelObject NOTIFY modelChanged)
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged)
    Q_PROPERTY(QString key READ key NOTIFY changed)
    Q_PROPERTY(bool hasScan READ hasScan NOTIFY changed)
    Q_PROPERTY(QString content READ content NOTIFY changed)
    Q_PROPERTY(bool searching READ searching NOTIFY changed)
    Q_PROPERTY(QString buttonText READ buttonText NOTIFY changed)
    Q_PROPERTY(QString buttonSymbol READ buttonSymbol NOTIFY changed)
    Q_PROPERTY(bool buttonEnabled READ buttonEnabled NOTIFY changed)
    Q_PROPERTY(QVariant fetchFraction READ fetchFraction NOTIFY changed)
    Q_PROPERTY(QString fetchLabel READ fetchLabel NOTIFY changed)
    Q_PROPERTY(QString headerInfo READ headerInfo CONSTANT)
    Q_PROPERTY(bool hasGroups READ hasGroups NOTIFY changed)
    Q_PROPERTY(QString groupsLine READ groupsLine NOTIFY changed)
    Q_PROPERTY(QString selectAllText READ selectAllText NOTIFY changed)
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY changed)
    Q_PROPERTY(QVariantMap hero READ hero NOTIFY changed)
    Q_PROPERTY(QVariantMap progress READ progress NOTIFY changed)
    Q_PROPERTY(bool showsBar READ showsBar NOTIFY changed)
    Q_PROPERTY(QVariantMap bar READ bar NOTIFY changed)
    Q_PROPERTY(QVariantMap leftOut READ leftOut NOTIFY changed)
    Q_PROPERTY(QVariantList swaps READ swaps NOTIFY changed)
    Q_PROPERTY(QString swapsParagraph READ swapsParagraph CONSTANT)

public:
    explicit DuplicatesPageController(QObject* parent = nullptr);

    VelmoraAppState* appState() const;
    void setAppState(VelmoraAppState* state);
    QObject* modelObject() const { return model_; }
    void setModelObject(QObject* model);
    void setModel(DuplicatesModel* model);
    // Whether a cleanup runs, retries or undoes; the shared reclaim activity's
    // running sheet unless a test sets it. cleanupChanged() re-reads it.
    void setCleanupBusy(std::function<bool()> busy);
    void cleanupChanged();
    void setHome(std::string home) { home_ = std::move(home); }

    bool shown() const { return task_.shown(); }
    void setShown(bool shown);

    QString key() const;
    bool hasScan() const;
    // "noScan", "result", "progress", "failed" or "stopped".
    QString content() const;
    bool searching() const;
    QString buttonText() const;
    QString buttonSymbol() const;
    bool buttonEnabled() const;
    // Undefined until the first report, so the bar runs indeterminate.
    QVariant fetchFraction() const;
    QString fetchLabel() const;
    QString headerInfo() const;
    bool hasGroups() const;
    QString groupsLine() const;
    QString selectAllText() const;
    QString emptyMessage() const;
    QVariantMap hero() const;
    QVariantMap progress() const;
    bool showsBar() const;
    QVariantMap bar() const;
    QVariantMap leftOut() const;
    QVariantList swaps() const;
    QString swapsParagraph() const;

    Q_INVOKABLE void search();
    Q_INVOKABLE void stop();
    Q_INVOKABLE void toggleAll();
    Q_INVOKABLE void review();
    Q_INVOKABLE void resolve(int index);
    // Empties the left-out list first, then the selection.
    Q_INVOKABLE void clearSelection();
    Q_INVOKABLE double barWidth(double fraction, double trackWidth) const;

Q_SIGNALS:
    void appStateChanged();
    void modelChanged();
    void shownChanged();
    void changed();

private:
    void keyMaybeChanged();
    void runTask();
    void historyChanged();
    // The model's figures leave out what the protection list withholds.
    void updateStays();
    std::optional<std::int64_t> newestHistoryId() const;
    std::optional<std::int64_t> indexRevision() const;
    void searchIfNeeded(bool force);
    void recheck();
    void connectModel();

    QPointer<VelmoraAppState> state_;
    QPointer<DuplicatesModel> model_;
    ConnectionGroup stateConnections_;
    ConnectionGroup modelConnections_;
    std::function<bool()> cleanupBusy_;
    std::string home_;
    PageTask task_;
    std::optional<std::int64_t> seenHistory_;
    std::optional<std::int64_t> seenRevision_;
};

}  // namespace velmora
