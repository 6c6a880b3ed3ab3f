// The History page's model for QML: HistoryContent over the state's history
// and the shared ledger model, worked out again when either changes, and the
// rows' two actions: show the run's items still in the Trash in the file
// manager, and copy its worktree re-create commands. The Trash locations are
// checked on the worker pool (lstat, never per frame): the rows show at
// once with the locations as last checked and are worked out again when a
// check that no newer one overtook finds them changed.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include "Features/History/HistoryContent.hpp"

Q_MOC_INCLUDE("State/VelmoraAppState.hpp")

namespace velmora {

class FileExistence;
class LedgerModel;
class VelmoraAppState;

class HistoryModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velmora::VelmoraAppState* appState READ appState WRITE setAppState NOTIFY changed)
    // {reclaimedText, measuredTotalLabel, measuredTotalText, runsText, failedText, failedPill,
    // failedTone, info, ledgerFailure (why a run or a put-back is missing from
    // the figures; empty when none is), rows: [{planId, modeText, modeTone, summary, detail,
    // detailWarns, bytesText, measuredText, measuredShort, measuredHelp,
    // hasRegrowth, cameBackBytes, cleanedAtMs, canRecreate, recreateText,
    // canShow, showHelp, interrupted, interruptedText, interruptedHelp}]}
    Q_PROPERTY(QVariantMap content READ content NOTIFY changed)
    Q_PROPERTY(bool empty READ empty NOTIFY changed)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY changed)
    Q_PROPERTY(bool readingHistory READ readingHistory NOTIFY changed)

public:
    explicit HistoryModel(QObject* parent = nullptr);

    VelmoraAppState* appState() const;
    void setAppState(VelmoraAppState* state);
    // The ledger model read (the shared one by default).
    void setLedger(LedgerModel* ledger);
    // What tells whether a Trash location is there (the file system by default).
    void setExistence(std::shared_ptr<const FileExistence> existence);

    QVariantMap content() const { return map_; }
    bool empty() const;
    bool refreshing() const;
    bool readingHistory() const;
    const HistoryContent& figures() const { return content_; }

    // The run's items still in the Trash, selected in the file manager.
    Q_INVOKABLE void show(const QString& planId);
    // The run's re-create commands on the clipboard, as plain text.
    Q_INVOKABLE void copyRecreate(const QString& planId) const;

Q_SIGNALS:
    void changed();

private:
    void connectSources();
    void update();
    void apply();
    const HistoryContent::Row* row(const QString& planId) const;

    QPointer<VelmoraAppState> state_;
    QPointer<LedgerModel> ledger_;
    std::vector<QMetaObject::Connection> connections_;
    std::shared_ptr<const FileExistence> existence_;
    std::set<std::string> inTrash_;  // the Trash locations found at the last check
    std::uint64_t generation_ = 0;
    HistoryContent content_;
    QVariantMap map_;
};

}  // namespace velmora
