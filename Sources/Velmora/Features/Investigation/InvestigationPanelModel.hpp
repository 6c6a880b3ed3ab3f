// The folder investigation panel's state: the investigation of its path in
// the current scan (read on the state's pool, at most 8 children, a 6-second
// budget for the type and age pass), the age field shown, the summary of the
// answer ladder and the details' disclosure. What the panel draws is `view`
// (see InvestigationPanelView).
//
// Every load carries an id: a result for an older load, or for a path the
// panel no longer shows, never lands (drilling while the parent loads ends
// on the child). A loaded, indexed folder with bytes is summarised by the
// on-device model when it is available (on Linux never: no session is made);
// "Claude" asks the Anthropic API with the stored key, which is read right
// before the request and reaches only the runner. A summary applies only
// while the panel shows an investigation of the path it was asked for.
//
// Threading: GUI thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QVariantMap>

#include "Features/AgentAccess/AnswerServices.hpp"
#include "Features/Investigation/InvestigationPanelView.hpp"
#include "Query/FolderInvestigation.hpp"
#include "State/LinkedStop.hpp"

Q_MOC_INCLUDE("State/VelmoraAppState.hpp")

namespace velmora {

class IndexStore;
class VelmoraAppState;

class InvestigationPanelModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velmora::VelmoraAppState* appState READ appState WRITE setAppState NOTIFY appStateChanged)
    // The folder, as QtPath carries it.
    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY pathChanged)
    Q_PROPERTY(bool drillable READ drillable WRITE setDrillable NOTIFY changed)
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString loadError READ loadError NOTIFY changed)
    Q_PROPERTY(QString ageField READ ageField WRITE setAgeField NOTIFY changed)
    Q_PROPERTY(QVariantMap view READ view NOTIFY changed)

public:
    // The investigation of a path in a scan (the index's by default).
    using Investigate = std::function<FolderInvestigation(IndexStore&, const std::string& scanId,
                                                          const std::string& path, const std::string& home)>;

    explicit InvestigationPanelModel(QObject* parent = nullptr);
    // With these services and this investigation (tests).
    InvestigationPanelModel(AnswerServices services, Investigate investigate, QObject* parent = nullptr);
    ~InvestigationPanelModel() override;

    VelmoraAppState* appState() const;
    void setAppState(VelmoraAppState* state);
    QString path() const { return path_; }
    void setPath(const QString& path);
    bool drillable() const { return drillable_; }
    void setDrillable(bool drillable);
    // "loading", "failed", "notIndexed" or "loaded".
    QString phase() const;
    // The folder's name: "/" for the root, else its last component.
    QString name() const;
    QString loadError() const { return QString::fromStdString(loadError_.value_or("")); }
    QString ageField() const;
    // "added" or "modified"; anything else changes nothing.
    void setAgeField(const QString& field);
    QVariantMap view() const;

    const std::optional<FolderInvestigation>& investigation() const { return investigation_; }
    const std::optional<InvestigationPanelView::Summary>& summary() const { return summary_; }
    const std::optional<InvestigationSummarySource>& summarizing() const { return summarizing_; }
    const std::optional<std::string>& summaryError() const { return summaryError_; }

    // An investigation given as it is (the gallery's samples).
    void show(FolderInvestigation investigation);
    // A failed read's sentence given as it is (the gallery's samples).
    void showFailure(std::string sentence);
    // A summary state given as it is (the gallery's samples).
    void showSummary(std::optional<InvestigationPanelView::Summary> summary,
                     std::optional<InvestigationSummarySource> summarizing, std::optional<std::string> error);

    // Back to loading, every summary cleared, the folder read again.
    Q_INVOKABLE void load();
    // Asks the Anthropic API with the stored key (nothing without one, or
    // while a summary runs).
    Q_INVOKABLE void summarizeWithClaude();
    // Gives the folder's question to the client of that raw id.
    Q_INVOKABLE void handOff(const QString& client);
    // "Review & reclaim": the plan of the investigation on screen; the
    // panel asks its host to close, then the state presents the plan (also
    // when there is none).
    Q_INVOKABLE void review();

Q_SIGNALS:
    void appStateChanged();
    void pathChanged();
    void changed();
    void closeRequested();

private:
    std::string home() const;
    bool showing(const std::string& path) const;
    void summarizeOnDevice(const FolderInvestigation& investigation);
    void stopSummaries();
    // Stops what runs, forgets every result and returns the new load's number.
    std::uint64_t startOver();

    QPointer<VelmoraAppState> state_;
    AnswerServices services_;
    Investigate investigate_;
    QString path_;
    bool drillable_ = false;
    std::uint64_t loadId_ = 0;
    std::optional<FolderInvestigation> investigation_;
    std::optional<std::string> loadError_;
    FileDateField ageField_ = FileDateField::added;
    std::optional<InvestigationPanelView::Summary> summary_;
    std::optional<InvestigationSummarySource> summarizing_;
    std::optional<std::string> summaryError_;
    std::shared_ptr<LinkedStop> running_;
};

}  // namespace velmora
