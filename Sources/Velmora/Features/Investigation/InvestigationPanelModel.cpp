/*
 * Loads one folder's investigation on the worker pool, follows it with an on-device summary where
 * a model is available, and offers a Claude summary, a hand-off and a plan review. Changing the
 * path or state loads nothing; load() does, and it starts by clearing the earlier result. Two
 * guards keep late results out: loadId_ for the folder read and the identity of running_ for a
 * summary. Members are changed in the panel's own methods and completion handlers, while the
 * worker lambdas use copies and shared handles. Most changes end in changed(), after which QML
 * reads view() and phase() again.
 */
#include "Features/Investigation/InvestigationPanelModel.hpp"

#include <utility>

#include "AskAnswers/InvestigationAnthropicRunner.hpp"
#include "AskAnswers/InvestigationSummaryEngine.hpp"
#include "Investigation/FolderInvestigator.hpp"
#include "Messages/AnthropicAsk.hpp"
#include "Messages/InvestigationPrompt.hpp"
#include "Model/DescribeError.hpp"
#include "Model/L10n.hpp"
#include "Model/VisibleName.hpp"
#include "Platform/HomeFolder.hpp"
#include "Platform/QtPath.hpp"
#include "State/AIErrorText.hpp"
#include "State/Detached.hpp"
#include "State/PlanReviews.hpp"
#include "State/VelmoraAI.hpp"
#include "State/VelmoraAppState.hpp"

namespace velmora {

namespace {

// The clock is read when the investigation runs, not when this function is made, so each load
// measures ages from its own moment.
InvestigationPanelModel::Investigate indexInvestigation() {
    return [](IndexStore& store, const std::string& scanId, const std::string& path, const std::string& home) {
        const Date now = std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
        return FolderInvestigator::investigateFolder(store, scanId, path, 8, home, now, 6.0);
    };
}

// What a summary run gives back: the text, or the sentence of its failure.
struct SummaryOutcome {
    // The error is set just when the run threw, since both workers catch every exception and turn
    // it into a sentence.
    std::optional<std::string> text;
    std::optional<std::string> error;
};

}  // namespace

InvestigationPanelModel::InvestigationPanelModel(QObject* parent)
    : InvestigationPanelModel(AnswerServices::system(), indexInvestigation(), parent) {}

// The connections use this panel as receiver, so Qt drops them when it is destroyed. Agents and
// key may each be null.
InvestigationPanelModel::InvestigationPanelModel(AnswerServices services, Investigate investigate, QObject* parent)
    : QObject(parent), services_(std::move(services)), investigate_(std::move(investigate)) {
    // The ladder buttons follow the connected clients and the key's settings.
    if (services_.agents)
        connect(services_.agents, &AgentsModel::handoffClientsChanged, this, &InvestigationPanelModel::changed);
    if (services_.key) connect(services_.key, &APIKeySettings::changed, this, &InvestigationPanelModel::changed);
}

InvestigationPanelModel::~InvestigationPanelModel() {
    // A summary still running for this panel ends; its result would find no panel.
    if (running_) running_->stop();
}

VelmoraAppState* InvestigationPanelModel::appState() const {
    return state_.data();
}

// Emits changed() as well, because home() and so the texts of view() depend on the state.
void InvestigationPanelModel::setAppState(VelmoraAppState* state) {
    if (state == state_.data()) return;
    state_ = state;
    Q_EMIT appStateChanged();
    Q_EMIT changed();
}

// The investigation on show stays until load() or show() replaces it, so name() and view() still
// describe the earlier folder until then.
void InvestigationPanelModel::setPath(const QString& path) {
    if (path == path_) return;
    path_ = path;
    Q_EMIT pathChanged();
    Q_EMIT changed();
}

void InvestigationPanelModel::setDrillable(bool drillable) {
    if (drillable == drillable_) return;
    drillable_ = drillable;
    Q_EMIT changed();
}

// The investigation is looked at first, then the error. startOver() clears both, so neither being
// set means a read is pending or has not been started.
QString InvestigationPanelModel::phase() const {
    if (investigation_) return investigation_->isIndexed ? QStringLiteral("loaded") : QStringLiteral("notIndexed");
    if (loadError_) return QStringLiteral("failed");
    return QStringLiteral("loading");
}

QString InvestigationPanelModel::name() const {
    if (investigation_) return QString::fromStdString(VisibleName::of(investigation_->name()));
    // Before anything is loaded the name comes from the path itself. Trailing slashes are cut
    // first, so "/data/logs/" is named like "/data/logs"; a lone "/" is kept.
    FolderInvestigation named;
    named.path = QtPath::bytes(path_);
    while (named.path.size() > 1 && named.path.back() == '/') named.path.pop_back();
    return QString::fromStdString(VisibleName::of(named.name()));
}

QString InvestigationPanelModel::ageField() const {
    return ageField_ == FileDateField::modified ? QStringLiteral("modified") : QStringLiteral("added");
}

void InvestigationPanelModel::setAgeField(const QString& field) {
    std::optional<FileDateField> next;
    if (field == QLatin1String("added")) next = FileDateField::added;
    if (field == QLatin1String("modified")) next = FileDateField::modified;
    // An unknown field name changes nothing, and choosing the current field sends no signal. The
    // choice lasts until the next load() or show(), which sets the folder's preferred field again.
    if (!next || *next == ageField_) return;
    ageField_ = *next;
    Q_EMIT changed();
}

std::string InvestigationPanelModel::home() const {
    return state_ ? state_->home() : HomeFolder::path();
}

bool InvestigationPanelModel::showing(const std::string& path) const {
    return investigation_ && investigation_->path == path;
}

void InvestigationPanelModel::stopSummaries() {
    // Stop is a request, and the run may still finish. Forgetting running_ is what makes its
    // completion handler discard the result, so both steps are needed, with the stop before the
    // reset.
    if (running_) running_->stop();
    running_.reset();
    summarizing_.reset();
}

// Clears results, errors and any summary, and makes a new load number. It emits nothing: callers
// do so once their own fields are set.
std::uint64_t InvestigationPanelModel::startOver() {
    stopSummaries();
    investigation_.reset();
    loadError_.reset();
    summary_.reset();
    summaryError_.reset();
    return ++loadId_;
}

void InvestigationPanelModel::show(FolderInvestigation investigation) {
    // The new load number also turns away a read still under way, which could otherwise replace
    // the investigation given here. No summary is started for it.
    startOver();
    ageField_ = investigation.preferredAge().field();
    investigation_ = std::move(investigation);
    Q_EMIT changed();
}

void InvestigationPanelModel::showFailure(std::string sentence) {
    startOver();
    loadError_ = std::move(sentence);
    Q_EMIT changed();
}

// Replaces all three summary fields at once, so an argument left empty clears its field. running_
// is not touched.
void InvestigationPanelModel::showSummary(std::optional<InvestigationPanelView::Summary> summary,
                                          std::optional<InvestigationSummarySource> summarizing,
                                          std::optional<std::string> error) {
    summary_ = std::move(summary);
    summarizing_ = summarizing;
    summaryError_ = std::move(error);
    Q_EMIT changed();
}

void InvestigationPanelModel::load() {
    const std::uint64_t id = startOver();
    Q_EMIT changed();
    // Without a state there is no store to read, and the phase stays "loading".
    if (!state_) return;
    const auto scanId = state_->currentScanId();
    if (!scanId) {
        loadError_ = L10n::tr("No scan loaded.");
        Q_EMIT changed();
        return;
    }
    // Values copied here; the read holds the shared store, never the panel.
    runDetached(
        state_->pool(), this,
        [investigate = investigate_, store = state_->sharedStore(), scanId = *scanId,
         path = QtPath::bytes(path_), home = home()] { return investigate(*store, scanId, path, home); },
        [this, id](DetachedResult<FolderInvestigation> done) {
            // If load 1 is still reading when load 2 starts, loadId_ is 2 and the first result is
            // dropped here, whether it succeeded or failed.
            if (id != loadId_) return;
            if (!done) {
                loadError_ = done.error();
                Q_EMIT changed();
                return;
            }
            // The preferred age is read before the move below, which leaves the result without its
            // contents.
            ageField_ = done->preferredAge().field();
            investigation_ = std::move(*done);
            Q_EMIT changed();
            // A folder that is not indexed or holds no bytes gets no automatic summary.
            if (investigation_->isIndexed && investigation_->totalBytes > 0)
                summarizeOnDevice(*investigation_);
        });
}

void InvestigationPanelModel::summarizeOnDevice(const FolderInvestigation& investigation) {
    // A missing or unavailable model is no error: the panel simply shows no summary.
    if (!state_ || !services_.model || !VelmoraAI::isAvailable(*services_.model)) return;
    // Set before the work is queued, so that summarizeWithClaude() refuses to start while this run
    // is going.
    summarizing_ = InvestigationSummarySource::appleIntelligence;
    // The stop is linked to the app's quit token, and the shared pointer keeps it alive for the
    // worker after the panel lets go of it.
    const auto task = std::make_shared<LinkedStop>(state_->quitToken());
    running_ = task;
    Q_EMIT changed();
    runDetached(
        state_->pool(), this,
        [model = services_.model, investigation, home = home(), task] {
            SummaryOutcome outcome;
            try {
                outcome.text = InvestigationSummaryEngine::summarize(*model, investigation, home,
                                                                     std::chrono::system_clock::now(), task->token());
            } catch (...) {
                outcome.error = AIErrorText::describe(std::current_exception());
            }
            return outcome;
        },
        [this, task, path = investigation.path](DetachedResult<SummaryOutcome> done) {
            // running_ differs once a stop, a new load or a newer summary has taken over.
            // Comparing the task itself tells two runs for the same folder apart, which a path
            // check could not.
            if (running_ != task) return;
            running_.reset();
            if (!showing(path)) return;
            if (!done) {
                // This branch is for a failure of the detached job itself; a failure inside the
                // summary arrives in the outcome's error.
                summaryError_ = AIErrorText::failed(done.error());
            } else if (done->text) {
                // A text that fails the acceptance test is dropped without a word.
                if (InvestigationPrompt::isAcceptable(*done->text))
                    summary_ = InvestigationPanelView::Summary{std::move(*done->text),
                                                               InvestigationSummarySource::appleIntelligence};
            } else {
                summaryError_ = done->error;
            }
            // Cleared on every outcome that reaches this point, a dropped text included; while it
            // is set, a Claude summary cannot be asked for.
            summarizing_.reset();
            Q_EMIT changed();
        });
}

void InvestigationPanelModel::summarizeWithClaude() {
    // Needs an indexed folder and no summary under way, so a second click during a run does
    // nothing.
    if (!state_ || !investigation_ || !investigation_->isIndexed || summarizing_) return;
    std::optional<std::string> key = services_.key ? services_.key->key() : std::nullopt;
    if (!key) return;
    summarizing_ = InvestigationSummarySource::claude;
    // The earlier error goes at once, but an earlier summary stays readable and is replaced only
    // if this run brings a text.
    summaryError_.reset();
    const auto task = std::make_shared<LinkedStop>(state_->quitToken());
    running_ = task;
    Q_EMIT changed();
    // The key goes to the runner only; the answer or the error's sentence comes back.
    runDetached(
        state_->pool(), this,
        [runner = InvestigationAnthropicRunner(std::move(*key), std::string(AnthropicAsk::defaultModel),
                                               services_.transport),
         investigation = *investigation_, home = home(), task] {
            SummaryOutcome outcome;
            try {
                outcome.text = runner.summarize(investigation, home, task->token());
            } catch (...) {
                outcome.error = describeError(std::current_exception());
            }
            return outcome;
        },
        [this, task, path = investigation_->path](DetachedResult<SummaryOutcome> done) {
            // The same check as for the on-device run: a result from a stopped or replaced task
            // must not touch the panel.
            if (running_ != task) return;
            running_.reset();
            if (!showing(path)) return;
            if (done && done->text)
                summary_ = InvestigationPanelView::Summary{std::move(*done->text), InvestigationSummarySource::claude};
            else
                summaryError_ = done ? done->error.value_or("") : done.error();
            summarizing_.reset();
            Q_EMIT changed();
        });
}

void InvestigationPanelModel::handOff(const QString& client) {
    const auto id = AgentClients::fromRawValue(client.toStdString());
    // A client name that is not recognised, or a panel with nothing loaded, makes this a no-op.
    if (!id || !investigation_) return;
    services_.handOff.handOff(InvestigationPrompt::handoffPrompt(investigation_->path, home()), *id);
}

void InvestigationPanelModel::review() {
    if (!state_ || !investigation_) return;
    // The plan callback holds its own copy of the investigation, so it does not depend on the
    // panel, which is asked to close right after.
    PlanReviews::of(*state_).review([investigation = *investigation_](const AppPlanBuilder& plans) {
        return plans.planForInvestigation(investigation);
    });
    Q_EMIT closeRequested();
}

QVariantMap InvestigationPanelModel::view() const {
    // An empty map stands for every phase without an investigation; QML tells loading from failed
    // by phase().
    if (!investigation_) return {};
    InvestigationPanelView::Input input;
    input.ageField = ageField_;
    input.summary = summary_;
    input.summarizing = summarizing_;
    input.summaryError = summaryError_;
    // Ready takes both: a key that is stored but switched off does not count.
    input.keyReady = services_.key && services_.key->enabled() && services_.key->hasKey();
    if (services_.agents) input.handoffClients = services_.agents->handoffClients();
    input.drillable = drillable_;
    input.home = home();
    return InvestigationPanelView::describe(*investigation_, input);
}

}  // namespace velmora
