// The Dev Caches page's model, bound to the application state: the header's
// subtitle and reading status, which content the page shows, the listed rows
// as one flat list of detector group headers and rows (each row with its
// cache-row facts, what came back since a reclaim, its hairline and its
// lock), the local model library with the page's selection of ticked models,
// and the reviews (one row's path, or the ticked models but the locked ones).
//
// The model probe runs on the state's pool whenever the models section is
// shown with a model signature it has not probed; each run's result is
// applied when it returns (of overlapping runs the last to end wins) and
// drops from the selection every path that is no longer a row's.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include "ModelLibrary/ModelLibrary.hpp"

Q_MOC_INCLUDE("State/VelmoraAppState.hpp")

namespace velmora {

class LedgerModel;
class VelmoraAppState;

class DevCachesModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velmora::VelmoraAppState* appState READ appState WRITE setAppState NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(bool isReading READ isReading NOTIFY changed)
    Q_PROPERTY(bool isScanning READ isScanning NOTIFY changed)
    // "scanning", "skeleton", "empty", "groups" or "none" (no card).
    Q_PROPERTY(QString content READ content NOTIFY changed)
    // {kind: "header", detectorName, count, totalBytes, anchor} and {kind: "row", facts, hairline}.
    Q_PROPERTY(QVariantList items READ items NOTIFY changed)
    // Whether the models section shows (no scan running, at least one model).
    Q_PROPERTY(bool showsModels READ showsModels NOTIFY changed)
    // {count, totalText, duplicateText, entries}.
    Q_PROPERTY(QVariantMap library READ library NOTIFY changed)
    // The ticked model paths (a locked one among them stays until unticked
    // elsewhere), and {selectedCount, selectedText, selectedBytesText}.
    Q_PROPERTY(QStringList selection READ selectionList NOTIFY selectionChanged)
    Q_PROPERTY(QVariantMap selectionSummary READ selectionSummary NOTIFY selectionChanged)
    // Probe runs whose result has been applied.
    Q_PROPERTY(int probesApplied READ probesApplied NOTIFY changed)

public:
    explicit DevCachesModel(QObject* parent = nullptr);

    VelmoraAppState* appState() const;
    void setAppState(VelmoraAppState* state);
    // The ledger whose regrowth the rows show (the shared one unless set).
    void setLedger(LedgerModel* ledger);

    QString subtitle() const;
    bool isReading() const;
    bool isScanning() const;
    QString content() const;
    QVariantList items() const;
    bool showsModels() const;
    QVariantMap library() const;
    int probesApplied() const { return probesApplied_; }

    const std::set<std::string>& selection() const { return selection_; }
    QStringList selectionList() const;
    QVariantMap selectionSummary() const;
    void setSelection(std::set<std::string> selection);
    const std::map<std::string, ModelLibrary::Probe>& probes() const { return probes_; }

    Q_INVOKABLE void review(const QString& path);
    // The model's tick; a locked model changes nothing.
    Q_INVOKABLE void toggle(const QString& path);
    // "Keep in" the tool (by its detector name) for the group of the model at the path.
    Q_INVOKABLE void keepIn(const QString& path, const QString& detectorName);
    Q_INVOKABLE void clearSelection();
    // One plan of the ticked models that are not locked.
    Q_INVOKABLE void reviewModels();
    Q_INVOKABLE void reveal(const QString& path);
    // The position in `items` of the anchor's group header; -1 for the
    // Docker panel's anchor and for an anchor nothing carries.
    Q_INVOKABLE int anchorIndex(const QString& anchor) const;

Q_SIGNALS:
    void changed();
    void selectionChanged();

private:
    void rowsChanged();
    void probeIfShown();
    ModelLibrary built() const;
    std::set<std::string> lockedPaths(const ModelLibrary& library) const;

    QPointer<VelmoraAppState> state_;
    QPointer<LedgerModel> ledger_;
    std::map<std::string, ModelLibrary::Probe> probes_;
    std::set<std::string> selection_;
    // The signature of the last probe started while the section showed.
    std::optional<std::string> probedSignature_;
    int probesApplied_ = 0;
};

}  // namespace velmora
