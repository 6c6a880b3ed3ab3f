// The reclaim sheet's summary card state: one on-device generation of the
// plan's summary in the card's life, streamed into `text` (each snapshot
// replacing it), `errorText` for a failed one, `streaming` while it runs.
// Where the on-device model is not available (always on Linux) the card is
// not shown and nothing starts: no model conversation is made.
//
// The card going (the sheet closes) or a new plan id stops the generation
// quietly: `streaming` turns false, no sentence shows, and whatever the
// stopped generation still sends is dropped. `started` keeps the card to
// one generation, so the text so far stays.
//
// Threading: GUI thread; the generation runs on the pool, its snapshots come
// back as queued calls.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QThreadPool>

#include "Action/ReclaimPlan.hpp"
#include "Platform/OnDeviceLanguageModel.hpp"
#include "State/LinkedStop.hpp"

Q_MOC_INCLUDE("State/ReclaimSession.hpp")
Q_MOC_INCLUDE("State/VelmoraAppState.hpp")

namespace velmora {

class ReclaimSession;
class VelmoraAppState;

class PlanSummaryModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velmora::VelmoraAppState* appState READ appState WRITE setAppState NOTIFY changed)
    Q_PROPERTY(velmora::ReclaimSession* session READ session WRITE setSession NOTIFY changed)
    Q_PROPERTY(QString planId READ planId WRITE setPlanId NOTIFY changed)
    Q_PROPERTY(bool available READ available NOTIFY changed)
    Q_PROPERTY(bool started READ started NOTIFY changed)
    Q_PROPERTY(bool streaming READ streaming NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)

public:
    explicit PlanSummaryModel(QObject* parent = nullptr);
    // On this model, pool and home folder, the plan given by setPlan (tests).
    PlanSummaryModel(std::shared_ptr<const OnDeviceLanguageModel> model, QThreadPool* pool, std::string home,
                     QObject* parent = nullptr);
    ~PlanSummaryModel() override;

    VelmoraAppState* appState() const;
    void setAppState(VelmoraAppState* state);
    ReclaimSession* session() const;
    void setSession(ReclaimSession* session);
    void setPlan(ReclaimPlan plan) { plan_ = std::move(plan); }
    // Another on-device model for the card made by the sheet (the gallery's
    // scripted one); the card reads its availability anew.
    void useModel(std::shared_ptr<const OnDeviceLanguageModel> model);
    QString planId() const { return planId_; }
    // A new id stops a running generation; none starts again.
    void setPlanId(const QString& id);
    // Asked of the model on every read.
    bool available() const;
    bool started() const { return started_; }
    bool streaming() const { return streaming_; }
    QString text() const { return text_; }
    QString errorText() const { return errorText_; }

    // The card's one generation; nothing when it started before or the
    // model is not available.
    Q_INVOKABLE void run();

Q_SIGNALS:
    void changed();

private:
    void stop();
    std::optional<ReclaimPlan> currentPlan() const;

    std::shared_ptr<const OnDeviceLanguageModel> model_;
    QThreadPool* pool_ = nullptr;
    std::optional<std::string> home_;
    std::optional<ReclaimPlan> plan_;
    QPointer<VelmoraAppState> state_;
    QPointer<ReclaimSession> session_;
    QString planId_;
    bool started_ = false;
    bool streaming_ = false;
    QString text_;
    QString errorText_;
    std::shared_ptr<LinkedStop> task_;
};

}  // namespace velmora
