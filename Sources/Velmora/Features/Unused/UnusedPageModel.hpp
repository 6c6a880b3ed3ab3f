// The Unused page's controller over the application state: the page's one
// browser model, kept in step with the loaded items, the protection list and
// the kept worktrees; the scan task that loads the current scan's stored
// results (computing them when none are stored); the recompute after every
// recorded reclaim; the header's values (checking, fetch fraction, checked
// time, Refresh); and the review of the selection as one plan.
//
// The scan task runs when the page gets its state and whenever the current
// scan changes; a newer task makes an older one's continuation do nothing.
// The kept set is read on the worker pool, the catalog built again when a
// newer set lands; a kept set that fails to read keeps the last one read.
//
// Threading: GUI thread only; the state runs its reads on its worker pool.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QVariant>

#include "Features/Unused/UnusedBrowserModel.hpp"
#include "Model/PlatformWords.hpp"
#include "Platform/UnusedDate.hpp"
#include "Unused/UnusedSourceNote.hpp"

Q_MOC_INCLUDE("State/VelmoraAppState.hpp")

namespace velmora {

class VelmoraAppState;

class UnusedPageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velmora::VelmoraAppState* appState READ appState WRITE setAppState NOTIFY appStateChanged)
    Q_PROPERTY(QObject* browser READ browserObject CONSTANT)
    Q_PROPERTY(bool checking READ checking NOTIFY checkingChanged)
    Q_PROPERTY(bool hasScan READ hasScan NOTIFY headerChanged)
    Q_PROPERTY(bool showsFetchStatus READ showsFetchStatus NOTIFY headerChanged)
    Q_PROPERTY(QVariant fetchFraction READ fetchFraction NOTIFY headerChanged)
    Q_PROPERTY(QString checkedText READ checkedText NOTIFY headerChanged)
    Q_PROPERTY(bool refreshEnabled READ refreshEnabled NOTIFY headerChanged)
    Q_PROPERTY(bool showsBar READ showsBar NOTIFY showsBarChanged)
    Q_PROPERTY(QString pageKey READ pageKey NOTIFY pageKeyChanged)
    Q_PROPERTY(QString noScanInfo READ noScanInfoText CONSTANT)

public:
    explicit UnusedPageModel(QObject* parent = nullptr);

    // Watches the state and does what showing the page does: reads the kept
    // worktrees, rebuilds the catalog and runs the scan task.
    void setAppState(VelmoraAppState* state);
    VelmoraAppState* appState() const;

    UnusedBrowserModel& browser() { return *browser_; }
    QObject* browserObject() const { return browser_; }
    bool checking() const { return checking_; }
    const std::vector<UnusedSourceNote>& notes() const { return notes_; }

    // A current scan and none running.
    bool hasScan() const;
    bool showsFetchStatus() const { return checking_ && hasScan(); }
    // The computation's fraction, or nothing while none is known.
    QVariant fetchFraction() const;
    // "Checked <short date>" of the stored run, empty while computing or without a run.
    QString checkedText() const;
    bool refreshEnabled() const;
    bool showsBar() const { return hasScan() && !browser_->catalog().isEmpty(); }
    QString pageKey() const;
    QString noScanInfoText() const { return QString::fromStdString(noScanInfo()); }

    // The no-scan card's info, in the words of the running system; Linux
    // checks no simulators.
    static std::string noScanInfo(const PlatformWords& words = PlatformWords::system(),
                                  bool checksSimulators = false);

    // Recomputes the current scan's unused items (ignored by the state while
    // one computes or without a scan).
    Q_INVOKABLE void refresh();
    // Opens the plan of the selected entries' plan paths for review; the
    // selection stays.
    Q_INVOKABLE void review();
    // Reads the kept worktrees again (keeping the last set when the read
    // fails) and rebuilds the catalog with the state's items.
    void readKeptAndRebuild();

Q_SIGNALS:
    void appStateChanged();
    void checkingChanged();
    void notesChanged();
    void headerChanged();
    void showsBarChanged();
    void pageKeyChanged();

private:
    void runScanTask();
    void clearSelection();
    void readKept();
    void itemsChanged();
    void protectionChanged();
    void runChanged();
    void historyChanged();
    void readState();

    QPointer<VelmoraAppState> state_;
    UnusedBrowserModel* browser_;
    bool checking_ = false;
    std::vector<UnusedSourceNote> notes_;
    std::uint64_t scanTask_ = 0;
    std::uint64_t keptRead_ = 0;
    std::optional<std::optional<UnusedDate>> computedAt_;  // unset before the first look
    std::optional<std::optional<std::int64_t>> newestHistoryId_;
    bool showsBar_ = false;
};

}  // namespace velmora
