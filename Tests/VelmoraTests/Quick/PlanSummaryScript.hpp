// A scripted on-device model for the reclaim sheet's summary card, given to
// the card the sheet made (for the gallery): it waits before any text,
// streams part of a summary and waits, completes it, or fails after some
// text. Registered as "PlanSummaryScript".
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

    // "waiting", "streaming", "done" or "failed": the sheet's card gets that script.
    Q_INVOKABLE void attach(QQuickItem* sheet, const QString& scene);

private:
    std::shared_ptr<ScriptGate> gate_;
    std::shared_ptr<ScriptedLanguageModel> model_;
};

}  // namespace velmora::test
