// A scripted on-device model for the reclaim sheet's summary card, given to
// the card the sheet made (for the gallery): it waits before any text,
// streams part of a summary and waits, completes it, or fails after some
// text; or it answers that it is not available. Registered as
// "PlanSummaryScript".
#pragma once

#include <memory>

#include <QObject>
#include <QString>

class QQuickItem;

namespace velmora::test {

class ScriptGate;
class ScriptedLanguageModel;

class PlanSummaryScript : public QObject {
    Q_OBJECT

public:
    explicit PlanSummaryScript(QObject* parent = nullptr);
    ~PlanSummaryScript() override;

    // "waiting", "streaming", "done", "failed" or "unavailable": the sheet's card gets that script.
    Q_INVOKABLE void attach(QQuickItem* sheet, const QString& scene);
    // The model conversations made so far.
    Q_INVOKABLE int sessions() const;
    // A generation waiting in the script was stopped before it went on.
    Q_INVOKABLE bool stopped() const;

private:
    std::shared_ptr<ScriptGate> gate_;
    std::shared_ptr<ScriptedLanguageModel> model_;
};

}  // namespace velmora::test
