// The summary card's scripted model.
#include "PlanSummaryScript.hpp"

#include <QQuickItem>

#include "Features/Reclaim/PlanSummaryModel.hpp"
#include "Platform/OnDeviceModelError.hpp"
#include "ScriptedLanguageModel.hpp"

namespace velmora::test {

using Step = ScriptedLanguageModel::Step;

PlanSummaryScript::PlanSummaryScript(QObject* parent)
    : QObject(parent), gate_(std::make_shared<ScriptGate>()), model_(std::make_shared<ScriptedLanguageModel>()) {}

// Opens the gate so that a generation still waiting in a script is let go and does not outlast
// this object in its wait.
PlanSummaryScript::~PlanSummaryScript() {
    gate_->open();
}

// Finds the card by its object name inside the sheet, and does nothing when the sheet or the card
// is missing.
void PlanSummaryScript::attach(QQuickItem* sheet, const QString& scene) {
    auto* card = sheet ? sheet->findChild<PlanSummaryModel*>(QStringLiteral("planSummaryModel")) : nullptr;
    if (!card) return;
    const std::string part = "This plan frees 3.8 GB in 4 items, most of it";
    const std::string whole = part +
                              " from the pip cache and a project's node_modules. A git worktree needs a "
                              "confirmation, and a container database is marked destructive.";
    if (scene == QLatin1String("waiting")) {
        model_->steps = {Step::wait(gate_)};
    } else if (scene == QLatin1String("streaming")) {
        // Snapshots are cumulative: each holds the whole text so far and not just the addition,
        // which is why "whole" begins with "part".
        model_->steps = {Step::snapshot("This plan frees"), Step::snapshot(part), Step::wait(gate_)};
    } else if (scene == QLatin1String("done")) {
        model_->steps = {Step::snapshot(part), Step::snapshot(whole)};
    } else if (scene == QLatin1String("unavailable")) {
        model_->state = FoundationModelState::appleIntelligenceOff;
        model_->steps = {Step::snapshot(whole)};
    } else {
        // "failed" is not tested for, so an unknown scene ends here too: some text first, then a
        // guardrail error.
        model_->steps = {Step::snapshot(part), Step::fail(std::make_exception_ptr(OnDeviceModelError(
                                                   "blocked", OnDeviceModelError::Kind::guardrail)))};
    }
    // Handed over last, so the card never holds the model before its steps and state are set.
    card->useModel(model_);
}

int PlanSummaryScript::sessions() const {
    return model_->sessionCount();
}

bool PlanSummaryScript::stopped() const {
    return gate_->stopped();
}

}  // namespace velmora::test
