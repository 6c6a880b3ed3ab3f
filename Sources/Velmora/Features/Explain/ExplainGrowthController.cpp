/*
 * Runs the growth explanation and its summaries on the state's pool and turns the results into
 * maps for QML. A load first clears the previous summary state, then computes the explanation,
 * stores it with its key, and for growth above zero starts the on-device summary. Completions
 * compare their captured key, and for a load its generation, with the members before storing
 * anything. The getters then derive what is drawn from those members, and the shared changed
 * signal makes the view read them again. Setting a subject does not start a load by itself.
 */
#include "Features/Explain/ExplainGrowthController.hpp"

#include <algorithm>
#include <exception>

#include <QStringList>
#include <QVariantList>

#include <unicode/timezone.h>

#include "AskAnswers/GrowthAnthropicRunner.hpp"
#include "AskAnswers/GrowthPrompt.hpp"
#include "AskAnswers/GrowthSummaryEngine.hpp"
#include "AskAnswers/GrowthSummaryError.hpp"
#include "Design/Formatting/Formatting.hpp"
#include "Design/Formatting/QtText.hpp"
#include "Features/Explain/ExplainGrowthView.hpp"
#include "Features/Investigation/InvestigationCharts.hpp"
#include "Messages/AnthropicAsk.hpp"
#include "Model/ByteUnits.hpp"
#include "Model/Category.hpp"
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

// The explanation's work goes ahead of the pool's other waiting work.
constexpr int explainPriority = 1;

QString size(std::int64_t bytes) {
    return qtText(ByteUnits::format(bytes, " "));
}

// No default case, so a compiler that checks enum switches can point out a source added later.
// Build output leaves the switch and shares the final return.
const char* symbolOf(ReclaimableSource source) {
    switch (source) {
        case ReclaimableSource::devCache:
            return "hammer";
        case ReclaimableSource::agentModel:
            return "cpu";
        case ReclaimableSource::unused:
            return "moon.zzz";
        case ReclaimableSource::staleWorktree:
            return "arrow.triangle.branch";
        case ReclaimableSource::buildOutput:
            break;
    }
    return "shipping";
}

// Draws at most topGroups groups as coloured segments and folds everything else into one "rest"
// segment. The legend names the drawn groups and the unexplained bytes; explained bytes of groups
// past the limit appear in the bar but get no legend row.
QVariantMap sourcesBar(const GrowthExplanation& explanation) {
    const std::size_t shown = std::min(explanation.groups.size(), ExplainGrowthController::topGroups);
    std::int64_t topBytes = 0;
    QVariantList segments;
    QVariantList legend;
    QStringList help;
    for (std::size_t i = 0; i < shown; ++i) {
        const auto& group = explanation.groups[i];
        topBytes += group.bytes;
        const QString color = ExplainGrowthController::groupColor(static_cast<int>(i));
        segments.append(QVariantMap{{QStringLiteral("id"), qtText(group.label)},
                                    {QStringLiteral("value"), static_cast<double>(group.bytes)},
                                    {QStringLiteral("color"), color}});
        legend.append(QVariantMap{{QStringLiteral("id"), qtText(group.id())},
                                  {QStringLiteral("label"), qtText(group.label)},
                                  {QStringLiteral("bytes"), size(group.bytes)},
                                  {QStringLiteral("color"), color}});
        help.append(qtText(group.label + " " + ByteUnits::format(group.bytes, " ")));
    }
    // The explained bytes not drawn, plus the unexplained ones. With 100 explained, 80 of them
    // drawn, and 30 unexplained, the rest is 20 + 30 = 50. The clamp applies to the first part
    // alone, so groups that add up to more than explainedBytes cannot eat into the unexplained
    // bytes.
    const std::int64_t rest =
        std::max<std::int64_t>(0, explanation.explainedBytes - topBytes) + explanation.unexplainedBytes;
    if (rest > 0)
        segments.append(QVariantMap{{QStringLiteral("id"), QStringLiteral("rest")},
                                    {QStringLiteral("value"), static_cast<double>(rest)},
                                    {QStringLiteral("color"), QStringLiteral("fill")}});
    if (explanation.unexplainedBytes > 0)
        legend.append(QVariantMap{{QStringLiteral("id"), QStringLiteral("unexplained")},
                                  {QStringLiteral("label"), qtText(L10n::tr("No known source"))},
                                  {QStringLiteral("bytes"), size(explanation.unexplainedBytes)},
                                  {QStringLiteral("color"), QStringLiteral("fill")}});
    // The scale is at least 1, so a view dividing by it gets no zero or negative divisor when the
    // total did not grow.
    return {{QStringLiteral("segments"), segments},
            {QStringLiteral("rest"), static_cast<double>(rest)},
            {QStringLiteral("scale"), static_cast<double>(std::max<std::int64_t>(explanation.totalBytes, 1))},
            {QStringLiteral("help"), help.join(QLatin1Char('\n'))},
            {QStringLiteral("legend"), legend}};
}

// The rows stop at shownReclaimable, but the size is asked of the whole explanation, so it can be
// more than the drawn rows add up to.
QVariantMap reclaimableSection(const GrowthExplanation& explanation, const std::string& home) {
    QVariantList rows;
    for (std::size_t i = 0;
         i < std::min(explanation.reclaimable.size(), ExplainGrowthController::shownReclaimable); ++i) {
        const auto& row = explanation.reclaimable[i];
        rows.append(
            QVariantMap{{QStringLiteral("id"), qtText(row.id())},
                        {QStringLiteral("symbol"), QString::fromUtf8(symbolOf(row.source))},
                        {QStringLiteral("title"), qtText(VisibleName::of(row.title))},
                        {QStringLiteral("help"), qtText(row.detail + ": " + abbreviateHome(row.path, home))},
                        {QStringLiteral("size"), size(row.bytes)},
                        {QStringLiteral("tier"), qtText(std::string(rawValue(row.tier)))},
                        {QStringLiteral("tone"), QString::fromStdString(InvestigationCharts::tierTone(row.tier))}});
    }
    return {{QStringLiteral("shown"), !explanation.reclaimable.empty()},
            {QStringLiteral("size"), size(explanation.reclaimableBytes())},
            {QStringLiteral("rows"), rows}};
}

// Each item's source text falls back in steps: its label, then its category marked as having no
// known source, then the plain "No known source". A label alone counts as known and gets the
// stronger text colour.
QVariantList grownItems(const GrowthExplanation& explanation, const std::string& home) {
    QVariantList items;
    for (std::size_t i = 0; i < std::min(explanation.items.size(), ExplainGrowthController::shownItems);
         ++i) {
        const auto& item = explanation.items[i];
        std::string source;
        bool known = false;
        if (item.label) {
            source = *item.label;
            known = true;
        } else if (item.category) {
            const auto category = Categories::fromRaw(*item.category);
            // A raw category that fromRaw does not recognise is shown as it stands, not dropped.
            source = L10n::tr("{}, no known source",
                              category ? Categories::displayName(*category) : *item.category);
        } else {
            source = L10n::tr("No known source");
        }
        items.append(QVariantMap{
            {QStringLiteral("id"), qtText(item.id())},
            {QStringLiteral("path"), QtPath::text(item.path)},
            {QStringLiteral("short"), qtText(abbreviateHome(item.path, home))},
            {QStringLiteral("growth"), qtText("+" + ByteUnits::format(item.deltaBytes, " "))},
            {QStringLiteral("source"), qtText(source)},
            {QStringLiteral("sourceColor"), known ? QStringLiteral("fg2") : QStringLiteral("fg3")}});
    }
    return items;
}

}  // namespace

ExplainGrowthController::ExplainGrowthController(QObject* parent)
    : ExplainGrowthController(AnswerServices::system(), parent) {}

ExplainGrowthController::ExplainGrowthController(AnswerServices services, QObject* parent) : QObject(parent) {
    setServices(std::move(services));
}

// The old objects must be disconnected while services_ still points at them. Otherwise they would
// go on triggering changed, and passing the same object twice would connect it twice.
void ExplainGrowthController::setServices(AnswerServices services) {
    if (services_.agents) disconnect(services_.agents, nullptr, this, nullptr);
    if (services_.key) disconnect(services_.key, nullptr, this, nullptr);
    services_ = std::move(services);
    // The ladder follows the connected clients and the key's settings.
    if (services_.agents)
        connect(services_.agents, &AgentsModel::handoffClientsChanged, this,
                &ExplainGrowthController::changed);
    if (services_.key)
        connect(services_.key, &APIKeySettings::changed, this, &ExplainGrowthController::changed);
    Q_EMIT changed();
}

// Asks the on-device run to stop. An "Ask Claude" run is not reached from here, as its stop handle
// is held by that run's own closure and not by a member.
ExplainGrowthController::~ExplainGrowthController() {
    if (onDevice_) onDevice_->stop();
}

VelmoraAppState* ExplainGrowthController::appState() const {
    return state_.data();
}

void ExplainGrowthController::setAppState(VelmoraAppState* state) {
    if (state == state_.data()) return;
    if (state_) disconnect(state_, nullptr, this, nullptr);
    state_ = state;
    // What the explanation reads changed: another scan, or a reclaim or a
    // put-back patched the scan.
    if (state_) {
        // Signal to signal: the controller reloads nothing on its own here. Until the view calls
        // load, the current explanation and its key stay as they were.
        for (auto signal : {&VelmoraAppState::currentScanIdChanged, &VelmoraAppState::indexRevisionChanged})
            connect(state_, signal, this, &ExplainGrowthController::indexChanged);
    }
    Q_EMIT appStateChanged();
    Q_EMIT changed();
}

QVariant ExplainGrowthController::subject() const {
    return subject_ ? QVariant::fromValue(*subject_) : QVariant();
}

void ExplainGrowthController::setSubject(const QVariant& subject) {
    setSubject(subject.canConvert<GrowthExplainSubject>()
                   ? std::optional<GrowthExplainSubject>(subject.value<GrowthExplainSubject>())
                   : std::nullopt);
}

// Keeps the loaded explanation and any runs in progress. If the new key differs from loadedKey_,
// showing() turns false at once; if the old subject comes back before another load lands, its
// explanation shows again without being recomputed.
void ExplainGrowthController::setSubject(const std::optional<GrowthExplainSubject>& subject) {
    if (subject == subject_) return;
    // Taken before the assignment because currentKey reads subject_. Two unequal subjects can
    // share a key, in which case subjectChanged fires but subjectKeyChanged does not.
    const std::string before = currentKey();
    subject_ = subject;
    Q_EMIT subjectChanged();
    if (currentKey() != before) Q_EMIT subjectKeyChanged();
    Q_EMIT changed();
}

std::string ExplainGrowthController::currentKey() const {
    return subject_ ? subject_->key() : std::string();
}

QString ExplainGrowthController::subjectKey() const {
    return qtText(currentKey());
}

// Tests subject_ as well as the keys: with no subject currentKey is the empty string, which
// showExplanation may have stored as the loaded key. An unset loadedKey_ equals no string, not
// even the empty one.
bool ExplainGrowthController::showing() const {
    return explanation_ && subject_ && loadedKey_ == currentKey();
}

bool ExplainGrowthController::current(const std::string& key) const {
    return subject_ && loadedKey_ == key && currentKey() == key;
}

std::string ExplainGrowthController::home() const {
    return state_ ? state_->home() : HomeFolder::path();
}

QString ExplainGrowthController::loadErrorText() const {
    return loadError_ ? qtText(*loadError_) : QString();
}

QString ExplainGrowthController::summaryErrorText() const {
    return summaryError_ ? qtText(*summaryError_) : QString();
}

void ExplainGrowthController::setShowDetails(bool open) {
    if (open == showDetails_) return;
    showDetails_ = open;
    Q_EMIT changed();
}

// Dropping the pointer matters as much as the stop: the worker keeps its own reference to the
// task, and its completion compares that task with onDevice_ to see whether it is still the run in
// progress.
void ExplainGrowthController::stopOnDevice() {
    if (!onDevice_) return;
    onDevice_->stop();
    onDevice_.reset();
}

void ExplainGrowthController::load() {
    // Counted up before the early return below, so a load without a subject or state still makes
    // the result of an earlier one stale.
    const std::uint64_t generation = ++generation_;
    stopOnDevice();
    loadError_.reset();
    summary_.reset();
    summaryError_.reset();
    summarizing_.reset();
    copied_ = false;
    Q_EMIT changed();
    if (!subject_ || !state_) return;
    const std::string key = currentKey();
    // The worker uses its captured copies and never the controller, whose members belong to the
    // GUI thread. The captured store is the state's shared one, so it stays alive until the worker
    // is done.
    runDetached(
        state_->pool(), this,
        [subject = *subject_, store = state_->sharedStore(), scanId = state_->currentScanId()] {
            return ExplainGrowthView::explain(subject, *store, scanId);
        },
        [this, generation, key](DetachedResult<GrowthExplanation> done) {
            // Both tests are needed. The generation drops an older load of the same subject, for
            // instance when load ran twice in a row; the key drops a result whose subject was
            // changed without a new load.
            if (generation != generation_ || currentKey() != key) return;
            if (!done) {
                // A failed load also takes down the explanation kept from before, so the error
                // does not stand beside old figures.
                explanation_.reset();
                loadedKey_.reset();
                loadError_ = done.error();
                Q_EMIT changed();
                return;
            }
            explanation_ = std::move(*done);
            loadedKey_ = key;
            // Sent before the summary starts, so the explanation can be drawn without waiting for
            // the model. A total of zero or less gets no summary.
            Q_EMIT changed();
            if (explanation_->totalBytes > 0) summarizeOnDevice(*explanation_, key);
        },
        explainPriority);
}

// Expects the explanation just stored under `key`. Without a state or an available model it
// returns with summarizing_ unset, so the view shows no summary in progress and no error.
void ExplainGrowthController::summarizeOnDevice(const GrowthExplanation& explanation,
                                                const std::string& key) {
    if (!state_ || !services_.model || !VelmoraAI::isAvailable(*services_.model)) return;
    summarizing_ = InvestigationSummarySource::appleIntelligence;
    // Linked to the quit token, so the run ends either through stopOnDevice or when the
    // application quits.
    const auto task = std::make_shared<LinkedStop>(state_->quitToken());
    onDevice_ = task;
    Q_EMIT changed();
    // Carries the exception itself back to the GUI thread, because the completion must tell a
    // notAcceptable error from the others by its type. The result's own error, used when the run
    // fails outside the try block, goes through AIErrorText::failed instead.
    struct Outcome {
        std::optional<std::string> text;
        std::exception_ptr error;
    };
    runDetached(
        state_->pool(), this,
        [engine = GrowthSummaryEngine(services_.model), explanation, home = home(), task] {
            Outcome outcome;
            try {
                outcome.text = engine.summarize(explanation, home, task->token());
            } catch (...) {
                outcome.error = std::current_exception();
            }
            return outcome;
        },
        [this, task, key](DetachedResult<Outcome> done) {
            // A later load may already have put its own task here; clearing the pointer without
            // the comparison would leave that newer run with no way to be stopped.
            if (onDevice_ == task) onDevice_.reset();
            if (current(key)) {
                if (done && done->text) {
                    summary_ = ExplainAnswerText{std::move(*done->text),
                                                 InvestigationSummarySource::appleIntelligence};
                } else if (!done) {
                    summaryError_ = AIErrorText::failed(done.error());
                } else if (done->error) {
                    bool refused = false;
                    // Rethrown to learn its kind. A notAcceptable summary is dropped silently,
                    // leaving neither text nor error; whatever else was thrown leaves `refused`
                    // false and is described to the user.
                    try {
                        std::rethrow_exception(done->error);
                    } catch (const GrowthSummaryError& error) {
                        refused = error.kind() == GrowthSummaryError::Kind::notAcceptable;
                    } catch (...) {
                    }
                    if (!refused) summaryError_ = AIErrorText::describe(done->error);
                }
            }
            // Tests the loaded key and not current(key): if the subject has moved on but no other
            // explanation has landed, the mark still belongs to this run and must go. Once another
            // explanation is loaded, the mark is that one's.
            if (loadedKey_ == key) summarizing_.reset();
            Q_EMIT changed();
        });
}

// Clears the previous error but keeps the summary, so an on-device text stays visible while Claude
// answers and also if the request fails. Setting summarizing_ turns askClaudeEnabled off in
// ladder().
void ExplainGrowthController::askClaude() {
    if (!state_ || !showing()) return;
    std::optional<std::string> apiKey = services_.key ? services_.key->key() : std::nullopt;
    if (!apiKey) return;
    const std::string key = currentKey();
    summarizing_ = InvestigationSummarySource::claude;
    summaryError_.reset();
    Q_EMIT changed();
    // Ends with the application's quit only; the view never stops it.
    const auto task = std::make_shared<LinkedStop>(state_->quitToken());
    // The error is plain text here, as the completion treats every failure alike and needs no
    // exception type.
    struct Outcome {
        std::optional<std::string> text;
        std::string error;
    };
    runDetached(
        state_->pool(), this,
        [runner = GrowthAnthropicRunner(std::move(*apiKey), std::string(AnthropicAsk::defaultModel),
                                        services_.transport),
         explanation = *explanation_, home = home(), task] {
            Outcome outcome;
            try {
                outcome.text = runner.summarize(explanation, home, task->token());
            } catch (...) {
                outcome.error = describeError(std::current_exception());
            }
            return outcome;
        },
        [this, key](DetachedResult<Outcome> done) {
            // An answer for another subject is dropped, error included. It is still accepted if
            // the user left the subject and came back while its explanation remained loaded.
            if (current(key)) {
                if (done && done->text)
                    summary_ = ExplainAnswerText{std::move(*done->text), InvestigationSummarySource::claude};
                else
                    summaryError_ = done ? done->error : done.error();
            }
            if (loadedKey_ == key) summarizing_.reset();
            Q_EMIT changed();
        });
}

// Dereferences explanation_ unchecked, so callers must test showing() first, as handOff and
// copyPrompt do. createDefault hands over ownership of the zone, hence the unique_ptr.
std::string ExplainGrowthController::prompt() const {
    const std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createDefault());
    return GrowthPrompt::handoffPrompt(explanation_->subject, state_ ? state_->currentScanId() : std::nullopt,
                                       *zone);
}

void ExplainGrowthController::handOff() {
    if (!showing()) return;
    services_.handOff.handOff(prompt(), AgentClientID::claudeDesktop);
}

void ExplainGrowthController::copyPrompt() {
    if (!showing()) return;
    if (services_.handOff.copy) services_.handOff.copy(qtText(prompt()));
    copied_ = true;
    Q_EMIT changed();
}

void ExplainGrowthController::review() {
    if (!state_ || !showing()) return;
    // The callback holds its own copy of the explanation, so a load that replaces or clears
    // explanation_ does not alter the plan under review.
    PlanReviews::of(*state_).review([explanation = *explanation_](const AppPlanBuilder& plans) {
        return plans.planForGrowth(explanation);
    });
}

// Counting the generation up makes a load still running drop its result instead of overwriting the
// given explanation. The key is taken from the present subject, so the subject has to be set first
// for showing() to hold.
void ExplainGrowthController::showExplanation(GrowthExplanation explanation) {
    ++generation_;
    stopOnDevice();
    explanation_ = std::move(explanation);
    loadedKey_ = currentKey();
    loadError_.reset();
    Q_EMIT changed();
}

void ExplainGrowthController::showSummary(std::optional<ExplainAnswerText> summary,
                                          std::optional<InvestigationSummarySource> running,
                                          std::optional<std::string> error) {
    summary_ = std::move(summary);
    summarizing_ = running;
    summaryError_ = std::move(error);
    Q_EMIT changed();
}

QString ExplainGrowthController::groupColor(int index) {
    static const char* const names[] = {"accent", "brand", "catDocs", "catSystem", "catMedia"};
    // In C++ the remainder of a negative number is negative, so 5 is added and the remainder taken
    // again. Index 5 gives 0, "accent"; index -1 gives -1, then 4, "catMedia".
    const int at = ((index % 5) + 5) % 5;
    return QString::fromUtf8(names[at]);
}

// Static and free of controller state, so it can describe an explanation that was never loaded
// here. "grew" is false for a total of zero or less.
QVariantMap ExplainGrowthController::describe(const GrowthExplanation& explanation, const std::string& home) {
    QStringList facts;
    for (const auto& fact : explanation.facts) facts.append(qtText(fact));
    return {{QStringLiteral("headline"), qtText(explanation.headline)},
            {QStringLiteral("grew"), explanation.totalBytes > 0},
            {QStringLiteral("facts"), facts},
            {QStringLiteral("bar"), sourcesBar(explanation)},
            {QStringLiteral("reclaimable"), reclaimableSection(explanation, home)},
            {QStringLiteral("items"), grownItems(explanation, home)}};
}

// An empty map while nothing is showing, which also keeps an explanation held over from an earlier
// subject out of the view.
QVariantMap ExplainGrowthController::content() const {
    if (!showing()) return {};
    return describe(*explanation_, home());
}

// A built-in summary gives the same empty map as no summary. The remaining sources are told apart
// by one flag: Claude gets its own symbol and help, anything else the Apple ones.
QVariantMap ExplainGrowthController::summaryView() const {
    if (!summary_ || summary_->source == InvestigationSummarySource::builtIn) return {};
    const bool claude = summary_->source == InvestigationSummarySource::claude;
    return {
        {QStringLiteral("text"), qtText(summary_->text)},
        {QStringLiteral("source"), qtText(std::string(InvestigationSummarySources::rawValue(summary_->source)))},
        {QStringLiteral("pill"), qtText(InvestigationSummarySources::label(summary_->source))},
        {QStringLiteral("symbol"),
         claude ? QStringLiteral("icloud.and.arrow.up") : QStringLiteral("apple.intelligence")},
        {QStringLiteral("help"), qtText(claude ? GrowthPrompt::claudeLabel() : GrowthPrompt::appleLabel())}};
}

// The ways to go further from here. "Ask Claude" needs a key that is both stored and enabled, and
// disappears once the summary is Claude's own. The hand-off needs the desktop client among the
// connected ones, so without an agents model it stays off.
QVariantMap ExplainGrowthController::ladder() const {
    const bool keyUsable = services_.key && services_.key->enabled() && services_.key->hasKey();
    const bool fromClaude = summary_ && summary_->source == InvestigationSummarySource::claude;
    bool desktop = false;
    if (services_.agents) {
        const auto& clients = services_.agents->handoffClients();
        desktop = std::find(clients.begin(), clients.end(), AgentClientID::claudeDesktop) != clients.end();
    }
    return {{QStringLiteral("askClaude"), keyUsable && !fromClaude},
            {QStringLiteral("askClaudeEnabled"), !summarizing_.has_value()},
            {QStringLiteral("askClaudeHelp"), qtText(AnthropicAsk::banner())},
            {QStringLiteral("handOff"), desktop},
            {QStringLiteral("copied"), copied_}};
}

}  // namespace velmora
