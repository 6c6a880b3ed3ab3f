/*
 * Gathers the facts of one path on a worker and turns them, with the state of the answer runs,
 * into plain maps for QML. A load clears the old facts and answers; its completion stores the new
 * facts and starts the on-device run. A Claude answer is asked for separately, and a change of
 * protection loads again. Late results are sorted out by a generation number, a task pointer or a
 * path comparison. The maps are computed on each read from the fields, so whatever changes a field
 * has to emit `changed` for the panel to follow.
 */
#include "Features/Explain/ExplainPanelController.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <QCoreApplication>
#include <QMetaObject>
#include <QVariantList>

#include "AskAnswers/ExplainItemAnthropicRunner.hpp"
#include "Design/Formatting/Formatting.hpp"
#include "Explain/ExplainItemPrompt.hpp"
#include "Features/AgentAccess/AgentClientStatus.hpp"
#include "Features/AgentAccess/AnswerLadderProvider.hpp"
#include "Features/Explain/ExplainEngine.hpp"
#include "Features/Investigation/InvestigateFolderPanel.hpp"
#include "Investigation/InvestigationHeadline.hpp"
#include "Messages/AnthropicAsk.hpp"
#include "Model/Category.hpp"
#include "Model/DescribeError.hpp"
#include "Model/L10n.hpp"
#include "Model/VisibleName.hpp"
#include "Platform/FileManagerReveal.hpp"
#include "Platform/QtPath.hpp"
#include "Query/FileTypeFamily.hpp"
#include "State/AIErrorText.hpp"
#include "State/Detached.hpp"
#include "State/ProtectionModel.hpp"
#include "State/VelmoraAI.hpp"
#include "State/VelmoraAppState.hpp"

namespace velmora {

namespace {

// Reads the bytes as UTF-8. The `path` values in the maps below go through QtPath::text instead,
// since a file name on disk need not be valid UTF-8.
QString q(const std::string& text) {
    return QString::fromStdString(text);
}

QVariantList rows(const std::vector<ExplainFacts::Row>& list) {
    QVariantList made;
    for (const auto& [label, value] : list)
        made.append(QVariantMap{{QStringLiteral("label"), q(label)}, {QStringLiteral("value"), q(value)}});
    return made;
}

QVariantMap pill(const std::string& text, const char* tone, const char* symbol, const std::string& help) {
    return {{QStringLiteral("text"), q(text)},
            {QStringLiteral("tone"), QString::fromUtf8(tone)},
            {QStringLiteral("symbol"), QString::fromUtf8(symbol)},
            {QStringLiteral("help"), q(help)}};
}

// The refusal is tested first because the switch dereferences plan(): the code relies on a plan
// being there whenever there is no refusal.
QVariantMap tierPill(const ExplainFacts& facts) {
    if (const auto* refusal = facts.planResult.refusal())
        return pill(pillLabel(*refusal), refusal->kind() == SingleItemRefusal::Kind::blocked ? "danger" : "grey",
                    "lock", refusal->message());
    switch (facts.planResult.plan()->tier()) {
        case PlanTier::auto_:
            return pill(L10n::tr("{} tier", "auto"), "ok", "checkmark.shield", facts.tierSource());
        case PlanTier::requiresConfirmation:
            return pill(L10n::tr("{} tier", "confirm"), "warn", "checkmark.shield", facts.tierSource());
        case PlanTier::requiresConsequenceWarning:
            // Leaves the switch for the shared return below, which also takes a tier value the
            // switch doesn't list, so an unlisted tier shows as the most severe one.
            break;
    }
    return pill(L10n::tr("{} tier", "destructive"), "danger", "checkmark.shield", facts.tierSource());
}

// Keeps the divisor at 1 or more: with a largest of 0 the fractions come out as 0 instead of a
// division by zero.
double scaleOf(std::int64_t largest) {
    return largest < 2 ? 1.0 : static_cast<double>(largest);
}

// A share of 0.125 gives 12.5 and so 13. Each share is rounded by itself, so the percentages shown
// need not add up to 100.
long long roundedPercent(double share) {
    return std::llround(share * 100.0);  // halves away from zero
}

// The bars, mix and legend keys are set even without an investigation, as empty lists, so QML can
// read them without a test.
QVariantMap inside(const ExplainFacts& facts) {
    QVariantMap values{{QStringLiteral("line"), q(facts.insideLine())},
                       {QStringLiteral("rows"), rows(facts.insideDetails())}};
    QVariantList bars;
    QVariantList mix;
    QVariantList legend;
    if (const auto& investigation = facts.investigation) {
        std::int64_t largest = 0;
        // The largest is taken over all children, not just the five drawn, so the bars need no
        // sorted input. Children of 400, 200 and 100 bytes give fractions of 1, 0.5 and 0.25.
        for (const auto& child : investigation->children) largest = std::max(largest, child.bytes);
        const double scale = scaleOf(largest);
        for (std::size_t i = 0; i < investigation->children.size() && i < 5; ++i) {
            const auto& child = investigation->children[i];
            bars.append(QVariantMap{
                {QStringLiteral("path"), QtPath::text(child.path)},
                {QStringLiteral("name"), q(VisibleName::of(child.name))},
                {QStringLiteral("symbol"), child.isDirectory ? QStringLiteral("folder") : QStringLiteral("doc")},
                {QStringLiteral("sizeText"), q(formatBytes(child.bytes))},
                {QStringLiteral("fraction"), static_cast<double>(child.bytes) / scale},
                {QStringLiteral("category"),
                 child.dominantCategory ? q(std::string(Categories::rawValue(*child.dominantCategory))) : QString()},
                {QStringLiteral("help"), q(L10n::tr("{}: {}, {}%", VisibleName::of(child.name),
                                                    formatBytes(child.bytes), roundedPercent(child.share)))}});
        }
        // The mix is measured against the covered total, not the largest slice, so its fractions
        // are shares of the whole: slices of 600 and 200 in 800 bytes give 0.75 and 0.25.
        const double mixScale = scaleOf(investigation->coverage.bytes);
        for (std::size_t i = 0; i < investigation->typeMix.size(); ++i) {
            const auto& slice = investigation->typeMix[i];
            const QString color = q(InvestigateFolderPanel::colorName(slice.family));
            mix.append(QVariantMap{{QStringLiteral("id"), q(std::string(FileTypeFamilies::rawValue(slice.family)))},
                                   {QStringLiteral("fraction"), static_cast<double>(slice.bytes) / mixScale},
                                   {QStringLiteral("color"), color}});
            // Every slice is drawn in the mix, but only the first four are named in the legend.
            // Both use the same color value, which is what ties a label to its slice.
            if (i < 4)
                legend.append(QVariantMap{
                    {QStringLiteral("text"),
                     q(L10n::tr("{} {}%", FileTypeFamilies::displayName(slice.family),
                                InvestigationHeadline::percent(slice.bytes, investigation->coverage.bytes)))},
                    {QStringLiteral("color"), color}});
        }
    }
    values[QStringLiteral("bars")] = bars;
    values[QStringLiteral("mix")] = mix;
    values[QStringLiteral("legend")] = legend;
    return values;
}

// Without an investigation `shown` is the only key, and it is false. A folder that was
// investigated but isn't indexed still gets its headline and growth, with `shown` false.
QVariantMap investigateRow(const ExplainFacts& facts) {
    QVariantMap values{{QStringLiteral("shown"), facts.investigation && facts.investigation->isIndexed}};
    if (!facts.investigation) return values;
    const auto& investigation = *facts.investigation;
    values[QStringLiteral("headline")] = q(investigation.headline.empty()
                                               ? L10n::tr("Subfolders, types, age, growth")
                                               : investigation.headline);
    QString growth;
    if (investigation.growth) {
        const std::int64_t delta = investigation.growth->deltaBytes();
        // No change leaves the text empty. The sign is written here and formatBytes gets the
        // magnitude, so a delta of -2048 becomes a minus sign followed by the text for 2048.
        if (delta != 0)
            growth = QString::fromUtf8(delta > 0 ? "+" : "\u2212") + q(formatBytes(std::llabs(delta)));
    }
    values[QStringLiteral("growth")] = growth;
    return values;
}

}  // namespace

// Leaves environment_ unset, so environment() makes the system's one on each call and takes the
// home folder from the app state.
ExplainPanelController::ExplainPanelController(QObject* parent)
    : QObject(parent), services_(AnswerServices::system()) {
    watchLadder();
}

ExplainPanelController::ExplainPanelController(ExplainFacts::Environment environment, QObject* parent)
    : ExplainPanelController(std::move(environment), AnswerServices::system(), parent) {}

ExplainPanelController::ExplainPanelController(ExplainFacts::Environment environment, AnswerServices services,
                                               QObject* parent)
    : QObject(parent), environment_(std::move(environment)), services_(std::move(services)) {
    watchLadder();
}

// The stop objects are shared with the workers, so they outlive this panel and a worker can still
// look at its token after the panel has gone.
ExplainPanelController::~ExplainPanelController() {
    // Whatever still runs for this panel ends; its results would find no panel.
    if (onDevice_) onDevice_->stop();
    if (keyRequest_) keyRequest_->stop();
}

void ExplainPanelController::watchLadder() {
    // The ladder buttons follow the connected clients and the key's settings.
    if (services_.agents)
        connect(services_.agents, &AgentsModel::handoffClientsChanged, this, &ExplainPanelController::changed);
    if (services_.key) connect(services_.key, &APIKeySettings::changed, this, &ExplainPanelController::changed);
}

std::string ExplainPanelController::pathBytes() const {
    return QtPath::bytes(path_);
}

// An environment given at construction is used whole, and its home wins over the state's.
ExplainFacts::Environment ExplainPanelController::environment() const {
    if (environment_) return *environment_;
    ExplainFacts::Environment made = ExplainFacts::Environment::system();
    if (state_) made.home = state_->home();
    return made;
}

VelmoraAppState* ExplainPanelController::appState() const {
    return state_.data();
}

// The old state's connections are cut before the new ones are made; otherwise its signals would go
// on refreshing this panel. No load starts here, so the facts stay until load() is called.
void ExplainPanelController::setAppState(VelmoraAppState* state) {
    if (state == state_.data()) return;
    disconnect(protectionWatch_);
    disconnect(tabWatch_);
    state_ = state;
    if (state) {
        // The footer follows the protected list and the shown page.
        protectionWatch_ = connect(&state->protection(), &ProtectionModel::listChanged, this,
                                   &ExplainPanelController::changed);
        tabWatch_ =
            connect(state, &VelmoraAppState::selectedTabChanged, this, &ExplainPanelController::changed);
    }
    // Both signals are needed: the view, footer and answer properties are notified through
    // `changed` only.
    Q_EMIT appStateChanged();
    Q_EMIT changed();
}

// Starts no load. Facts of the old path stay in place but no longer pass showing(), so an answer
// asked for that path is dropped when it arrives.
void ExplainPanelController::setPath(const QString& path) {
    if (path == path_) return;
    path_ = path;
    Q_EMIT pathChanged();
    Q_EMIT changed();
}

// QML numbers are doubles, which hold whole byte counts exactly up to 2^53. An unset size becomes
// an invalid QVariant, which QML sees as undefined.
QVariant ExplainPanelController::allocSize() const {
    return allocSize_ ? QVariant(static_cast<double>(*allocSize_)) : QVariant();
}

void ExplainPanelController::setAllocSize(const QVariant& size) {
    bool ok = false;
    const double value = size.toDouble(&ok);
    std::optional<std::int64_t> next;
    // Undefined, null, text that is no number and negative values all mean "no size", and the
    // comparison turns NaN away too. Zero is kept as a real size.
    if (size.isValid() && !size.isNull() && ok && value >= 0) next = static_cast<std::int64_t>(value);
    if (next == allocSize_) return;
    allocSize_ = next;
    Q_EMIT changed();
}

// Read when the sections are next reset, by load() or showFacts(); the sections open now stay as
// they are.
void ExplainPanelController::setStartExpanded(bool value) {
    if (value == startExpanded_) return;
    startExpanded_ = value;
    Q_EMIT changed();
}

// Has an effect on `investigating` only until showInvestigation() or showExplanation() sets that
// value itself.
void ExplainPanelController::setStartInvestigating(bool value) {
    if (value == startInvestigating_) return;
    startInvestigating_ = value;
    Q_EMIT changed();
}

// The names come in the order of the enum's values, as the set is sorted by them, not in the order
// the user opened the sections.
QStringList ExplainPanelController::openList() const {
    QStringList names;
    for (const auto section : open_) {
        switch (section) {
            case ExplainSection::what:
                names << QStringLiteral("what");
                break;
            case ExplainSection::inside:
                names << QStringLiteral("inside");
                break;
            case ExplainSection::safe:
                names << QStringLiteral("safe");
                break;
            case ExplainSection::ai:
                names << QStringLiteral("ai");
                break;
        }
    }
    return names;
}

void ExplainPanelController::load() {
    // Raised before the early return below, so even a load without a path outdates those before
    // it. If one load took 4 and the next takes 5, the facts of 4 fail the test when they arrive.
    const std::uint64_t generation = ++generation_;
    // Clearing onDevice_ makes drafts that are already queued fail their pointer test, so they
    // can't refill the draft reset below. A key request is left running: its answer still lands if
    // this path's facts are showing again by then.
    stopOnDevice();
    facts_.reset();
    open_ = ExplainSections::initiallyOpen(startExpanded_);
    draft_ = {};
    aiText_.reset();
    aiError_.reset();
    // Emitted before the early return, so a panel that lost its path or state shows the cleared
    // fields.
    Q_EMIT changed();
    if (!state_ || path_.isEmpty()) return;
    // Values copied here; the work holds the shared store, never the panel.
    runDetached(
        state_->pool(), this,
        [path = pathBytes(), size = allocSize_, store = state_->sharedStore(),
         scanId = state_->currentScanId(), devCaches = state_->devCaches(), unused = state_->unusedItems(),
         env = environment()] {
            return ExplainFacts::load(path, size, store, scanId, devCaches, unused, env);
        },
        [this, generation](DetachedResult<ExplainFacts> done) {
            // The generation alone isn't enough: setPath() doesn't raise it, so a path changed
            // without a new load is caught by comparing paths.
            if (!done || generation != generation_ || done->path != pathBytes()) return;
            facts_ = std::move(*done);
            Q_EMIT changed();
            // Has to follow the assignment above, because the run's callbacks ask showing(), which
            // reads facts_.
            explainOnDevice(*facts_);
        });
}

// Both comparisons count: the facts are empty while a load is under way, and the panel's path may
// have moved on while the old facts are still held.
bool ExplainPanelController::showing(const std::string& path) const {
    return facts_ && facts_->path == path && pathBytes() == path;
}

// Clears the busy mark only for the run that owns it. If a load starts the on-device run while a
// Claude request is pending, the mark passes to the on-device run, and the end of the Claude
// request leaves it alone.
void ExplainPanelController::endRun(InvestigationSummarySource source) {
    if (aiBusy_ == source) aiBusy_.reset();
}

// stop() only asks the worker to end; dropping the pointer is what makes its late callbacks return
// early. Emits nothing, so the caller has to emit `changed`.
void ExplainPanelController::stopOnDevice() {
    if (!onDevice_) return;
    onDevice_->stop();
    onDevice_.reset();
    endRun(InvestigationSummarySource::appleIntelligence);
}

void ExplainPanelController::explainOnDevice(const ExplainFacts& facts) {
    if (!state_ || !facts.context || !VelmoraAI::isAvailable(*services_.model)) return;
    aiBusy_ = InvestigationSummarySource::appleIntelligence;
    // Besides stopping the work, the pointer is this run's identity: each callback compares it
    // with onDevice_ to learn whether its run is still the current one.
    const auto task = std::make_shared<LinkedStop>(state_->quitToken());
    onDevice_ = task;
    Q_EMIT changed();
    // Each draft comes back in order as a queued call, before the end's.
    const QPointer<ExplainPanelController> guard(this);
    // Called from the worker, so it only posts. The receiver is the application object because the
    // panel may be gone by then, and the guard is read only inside the posted call, on the GUI
    // thread.
    auto onDraft = [guard, task, path = facts.path](const ExplainDraft& draft) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [guard, task, path, draft] {
                if (!guard || guard->onDevice_ != task) return;
                if (guard->showing(path)) {
                    guard->draft_ = draft;
                } else {
                    // The path has changed, so no later draft of this run could be shown either;
                    // the run is ended instead of just skipping this draft.
                    guard->stopOnDevice();
                }
                Q_EMIT guard->changed();
            },
            Qt::QueuedConnection);
    };
    runDetached(
        state_->pool(), this,
        [model = services_.model, context = *facts.context, home = environment().home, onDraft = std::move(onDraft),
         task]() -> std::exception_ptr {
            // The exception travels back as a value, so AIErrorText can describe the exception
            // itself. An error reported by runDetached takes the other branch,
            // AIErrorText::failed.
            try {
                ExplainEngine::run(*model, context, home, onDraft, task->token());
            } catch (...) {
                return std::current_exception();
            }
            return nullptr;
        },
        [this, task, path = facts.path](DetachedResult<std::exception_ptr> done) {
            // A stopped or replaced run ends here without touching the busy mark, which
            // stopOnDevice() has already released for it.
            if (onDevice_ != task) return;
            onDevice_.reset();
            const std::exception_ptr error = done ? *done : nullptr;
            // Success sets nothing here, as the drafts have already filled the answer. A failure
            // keeps the drafts received so far and adds the error.
            if ((error || !done) && showing(path))
                aiError_ = error ? AIErrorText::describe(error) : AIErrorText::failed(done.error());
            endRun(InvestigationSummarySource::appleIntelligence);
            Q_EMIT changed();
        });
}

// Any busy run, on-device or Claude, makes this a no-op, so a second click sends no second
// request.
void ExplainPanelController::explainWithClaude() {
    if (!state_ || !facts_ || !facts_->context || aiBusy_) return;
    std::optional<std::string> key = services_.key ? services_.key->key() : std::nullopt;
    if (!key) return;
    aiBusy_ = InvestigationSummarySource::claude;
    // Only the old error goes now; an earlier answer stays readable until a new one replaces it.
    aiError_.reset();
    const auto task = std::make_shared<LinkedStop>(state_->quitToken());
    keyRequest_ = task;
    Q_EMIT changed();
    // The key goes to the runner only; the answer or the error's sentence comes back.
    struct Outcome {
        // The error counts only while `answer` is empty.
        std::optional<std::string> answer;
        std::string error;
    };
    // Context and investigation are copied into the work, because a load may reset facts_ while
    // the request is still running.
    runDetached(
        state_->pool(), this,
        [runner = ExplainItemAnthropicRunner(std::move(*key), std::string(AnthropicAsk::defaultModel),
                                             services_.transport),
         context = *facts_->context, investigation = facts_->investigation, home = environment().home, task] {
            Outcome outcome;
            try {
                outcome.answer = runner.explain(context, investigation, home, task->token());
            } catch (...) {
                outcome.error = describeError(std::current_exception());
            }
            return outcome;
        },
        [this, task, path = facts_->path](DetachedResult<Outcome> done) {
            // The slot may already belong to a newer request: after a reload the on-device run can
            // take over and end the busy mark, which lets the user ask again before this one
            // returns.
            if (keyRequest_ == task) keyRequest_.reset();
            // Tested by path and not by generation, so an answer survives a reload of the same
            // path once the new facts are in.
            if (showing(path)) {
                if (done && done->answer) {
                    aiText_ = ExplainAnswerText{std::move(*done->answer), InvestigationSummarySource::claude};
                    // Only an answer opens the section; an error leaves it as the user had it.
                    open_.insert(ExplainSection::ai);
                } else {
                    aiError_ = done ? done->error : done.error();
                }
            }
            // Outside the path test, so the busy mark is released even when the answer itself is
            // dropped.
            endRun(InvestigationSummarySource::claude);
            Q_EMIT changed();
        });
}

// An unknown client id or an empty path does nothing, and no signal tells the caller.
void ExplainPanelController::handOff(const QString& client) {
    const auto id = AgentClients::fromRawValue(client.toStdString());
    if (!id || path_.isEmpty()) return;
    services_.handOff.handOff(ExplainItemPrompt::handoffPrompt(pathBytes(), environment().home), *id);
}

// Gathers the answer fields and the services' present state on each read. A key counts as active
// only when it is both enabled and stored, and the ladder is filled in only when model, agents and
// key services are all there.
QVariantMap ExplainPanelController::answer() const {
    ExplainAnswerView::Input input;
    input.draft = draft_;
    input.aiText = aiText_;
    input.aiBusy = aiBusy_;
    input.aiError = aiError_;
    input.expanded = open_.count(ExplainSection::ai) > 0;
    input.modelAvailable = services_.model && VelmoraAI::isAvailable(*services_.model);
    input.keyActive = services_.key && services_.key->enabled() && services_.key->hasKey();
    if (services_.agents) {
        input.handoffClients = services_.agents->handoffClients();
        input.otherClients = AgentClientStatusRule::connectedWithoutHandoff(
            [this](AgentClientID client) { return services_.agents->status(client); });
    }
    if (services_.model && services_.agents && services_.key)
        input.ladder = AnswerLadderProvider::current(*services_.model, *services_.agents, *services_.key);
    return ExplainAnswerView::describe(input);
}

// Raising the generation keeps a load already under way from replacing these facts. Unlike load(),
// it starts no on-device run and leaves the panel's path alone.
void ExplainPanelController::showFacts(ExplainFacts facts) {
    ++generation_;
    stopOnDevice();
    open_ = ExplainSections::initiallyOpen(startExpanded_);
    draft_ = {};
    aiText_.reset();
    aiError_.reset();
    facts_ = std::move(facts);
    Q_EMIT changed();
}

void ExplainPanelController::showAnswer(ExplainDraft draft, std::optional<ExplainAnswerText> text,
                                        std::optional<InvestigationSummarySource> busy,
                                        std::optional<std::string> error) {
    draft_ = std::move(draft);
    aiText_ = std::move(text);
    // Set with no run behind it, so no completion will clear this mark.
    aiBusy_ = busy;
    aiError_ = std::move(error);
    if (aiText_) open_.insert(ExplainSection::ai);
    Q_EMIT changed();
}

// These names must match those of openList(), which QML reads back. An unknown name changes
// nothing and emits nothing.
void ExplainPanelController::toggle(const QString& name) {
    const std::map<QString, ExplainSection> sections{{QStringLiteral("what"), ExplainSection::what},
                                                     {QStringLiteral("inside"), ExplainSection::inside},
                                                     {QStringLiteral("safe"), ExplainSection::safe},
                                                     {QStringLiteral("ai"), ExplainSection::ai}};
    const auto found = sections.find(name);
    if (found == sections.end()) return;
    // erase() returns how many it removed: 1 means the section was open and is now closed, 0 means
    // it was closed and gets inserted.
    if (!open_.erase(found->second)) open_.insert(found->second);
    Q_EMIT changed();
}

// From here the explicit value overrides startInvestigating. The loaded facts are kept.
void ExplainPanelController::showInvestigation() {
    investigating_ = true;
    Q_EMIT changed();
}

// load() emits `changed`, which also announces the new `investigating` value.
void ExplainPanelController::showExplanation() {
    investigating_ = false;
    load();
}

// Works before any facts or state exist: without a state the protected list counts as empty and
// the Trash page as not shown.
ExplainFooter ExplainPanelController::footerFacts() const {
    const ExplainFacts::Environment env = environment();
    return ExplainFooter::describe(pathBytes(), facts_,
                                   state_ ? state_->protection().list() : ProtectionList::empty(), env.home,
                                   state_ && state_->selectedTab() == AppTab::trash, PlatformWords::system());
}

// The lookups use at(), which throws for a missing entry, so a new Protect or Trailing case needs
// its word added here.
QVariantMap ExplainPanelController::footer() const {
    const ExplainFooter made = footerFacts();
    const std::map<ExplainFooter::Protect, const char*> protects{
        {ExplainFooter::Protect::none, ""},
        {ExplainFooter::Protect::protect, "protect"},
        {ExplainFooter::Protect::unprotect, "unprotect"},
        {ExplainFooter::Protect::protectedInside, "protected"}};
    const std::map<ExplainFooter::Trailing, const char*> trailings{
        {ExplainFooter::Trailing::none, ""},
        {ExplainFooter::Trailing::review, "review"},
        {ExplainFooter::Trailing::openTrash, "openTrash"},
        {ExplainFooter::Trailing::message, "message"}};
    return {{QStringLiteral("revealTitle"), q(made.revealTitle)},
            {QStringLiteral("protect"), QString::fromUtf8(protects.at(made.protect))},
            {QStringLiteral("protectHelp"), q(made.protectHelp)},
            {QStringLiteral("trailing"), QString::fromUtf8(trailings.at(made.trailing))},
            {QStringLiteral("trailingText"), q(made.trailingText)},
            {QStringLiteral("danger"), made.danger}};
}

void ExplainPanelController::reveal() {
    if (!path_.isEmpty()) FileManagerReveal::shared().reveal(path_);
}

void ExplainPanelController::protect() {
    // The footer is worked out afresh at the click, so an offer that no longer holds does nothing.
    if (!state_ || footerFacts().protect != ExplainFooter::Protect::protect) return;
    // Added in normalized form, the same form unprotect() removes, so the two name the same entry.
    state_->protection().add({ProtectionList::normalize(pathBytes())}, ProtectionKind::protected_);
    load();
}

void ExplainPanelController::unprotect() {
    // A path shown as `protectedInside` doesn't pass, so nothing is removed for it.
    if (!state_ || footerFacts().protect != ExplainFooter::Protect::unprotect) return;
    state_->protection().remove(ProtectionList::normalize(pathBytes()), ProtectionKind::protected_);
    load();
}

// A refused item has no plan, so nothing happens and the panel stays open.
void ExplainPanelController::review() {
    if (!state_ || !facts_ || !facts_->planResult.plan()) return;
    // Scheduled on the state before the close, which may destroy this panel.
    state_->presentPlanAfter(reviewDelay, *facts_->planResult.plan());
    Q_EMIT closeRequested();
}

void ExplainPanelController::openTrash() {
    if (!state_ || footerFacts().trailing != ExplainFooter::Trailing::openTrash) return;
    // Held in a local because the signal below may destroy this panel; after it, no member may be
    // read.
    const QPointer<VelmoraAppState> state = state_;
    Q_EMIT closeRequested();
    if (state && state->selectedTab() != AppTab::trash) state->setSelectedTab(AppTab::trash);
}

// Rungs other than these two do nothing. "Your agent" without a state does nothing either, not
// even closing the panel.
void ExplainPanelController::selectRung(int rung) {
    const auto which = LadderRungs::fromRaw(rung);
    if (which == LadderRung::apiKey) {
        Q_EMIT keySheetRequested();
    } else if (which == LadderRung::yourAgent && state_) {
        const QPointer<VelmoraAppState> state = state_;
        Q_EMIT closeRequested();
        if (state) state->setSelectedTab(AppTab::agentAccess);
    }
}

QVariantMap ExplainPanelController::view() const {
    return describe(pathBytes(), facts_, environment());
}

// Static and fed only by its arguments, so the same map can be made without a controller.
QVariantMap ExplainPanelController::describe(const std::string& path, const std::optional<ExplainFacts>& facts,
                                             const ExplainFacts::Environment& environment) {
    const std::string trimmed = ExplainFacts::normalized(path);
    const auto slash = trimmed.rfind('/');
    // The root is named by itself, as nothing follows its slash. A trimmed "/a/b" has its last
    // slash at index 2, and the text from index 3 gives "b".
    const std::string name = path == "/" ? "/" : (slash == std::string::npos ? trimmed : trimmed.substr(slash + 1));
    QVariantMap values{{QStringLiteral("name"), q(VisibleName::of(name))},
                       {QStringLiteral("displayPath"), q(abbreviateHome(path, environment.home))},
                       {QStringLiteral("path"), QtPath::text(path)},
                       {QStringLiteral("loaded"), facts.has_value()}};
    // Until the facts arrive, only the name, both path forms and `loaded` exist, so QML has to
    // test `loaded` before reading the other keys.
    if (!facts) return values;
    // The dash means the size is unknown; a size of 0 is formatted like any other.
    values[QStringLiteral("sizeText")] = q(facts->sizeBytes ? formatBytes(*facts->sizeBytes) : std::string("-"));
    values[QStringLiteral("pill")] = tierPill(*facts);
    values[QStringLiteral("what")] = QVariantMap{{QStringLiteral("line"), q(facts->whatLine())},
                                                 {QStringLiteral("trailing"), q(facts->owner().value_or(""))},
                                                 {QStringLiteral("rows"), rows(facts->whatDetails(environment))}};
    values[QStringLiteral("inside")] = inside(*facts);
    // The action and its command may each be missing; either way the command becomes an empty
    // string and its key stays present.
    const auto action = facts->action();
    values[QStringLiteral("safe")] =
        QVariantMap{{QStringLiteral("line"), q(facts->safeLine())},
                    {QStringLiteral("rows"), rows(facts->safeDetails())},
                    {QStringLiteral("command"), q(action && action->command ? *action->command : std::string())}};
    values[QStringLiteral("investigate")] = investigateRow(*facts);
    return values;
}

}  // namespace velmora
