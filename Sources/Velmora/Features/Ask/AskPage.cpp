/*
 * Gives QML the Ask page as plain values and passes its actions to an AskController, which holds
 * the question, answer and filter search. attach() joins the page to an application state: it
 * builds the controller and wires the signals that make QML read the properties again. Until then,
 * getters that need the controller answer with empty values and the actions do nothing. Which
 * cards and buttons appear is worked out on each read from the controller's current state, so
 * there is no copy here to keep in step. Only the filter text and newest plan id are remembered,
 * to tell real changes from repeats.
 */
#include "Features/Ask/AskPage.hpp"

#include <QStringList>

#include "Ask/AskIntentClassifier.hpp"
#include "Ask/AskRoute.hpp"
#include "Design/Formatting/QtText.hpp"
#include "Features/AgentAccess/APIKeySettings.hpp"
#include "Features/AgentAccess/LadderStepRules.hpp"
#include "Features/Ask/AnswerBlockRules.hpp"
#include "Features/Ask/AskChipRules.hpp"
#include "Messages/AnthropicAsk.hpp"
#include "Messages/AskPrompt.hpp"
#include "Model/L10n.hpp"
#include "Platform/Calendar.hpp"
#include "Platform/SpotlightReading.hpp"
#include "Platform/TextDecoding.hpp"
#include "State/VelmoraAppState.hpp"

namespace velmora {

namespace {

// Strips both ends without copying: two spaces, "big files" and a tab give first 2 and last 10, so
// 10 - 2 + 1 = 9 characters. Text with nothing else in it returns early, before the subtraction
// could work on npos. The view points into the caller's string, which must outlive it. Line breaks
// are kept, unlike in preview().
std::string_view trimmedOfSpacesAndTabs(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

AskPage::AskPage(QObject* parent) : QObject(parent), words_(PlatformWords::system()) {}

AskPage::AskPage(VelmoraAppState& state, AskControllerServices services, const PlatformWords& words, QObject* parent)
    : QObject(parent), words_(words) {
    attach(state, std::move(services));
}

AskPage::~AskPage() = default;

VelmoraAppState* AskPage::appState() const {
    return state_.data();
}

void AskPage::setAppState(VelmoraAppState* state) {
    // Setting the same state again must not rebuild the controller, which would lose the question
    // and answer it holds.
    if (!state || state == state_.data()) return;
    attach(*state, AskControllerServices::system(state->home()));
    Q_EMIT appStateChanged();
}

void AskPage::attach(VelmoraAppState& state, AskControllerServices services) {
    // Signals of the former state would otherwise keep reaching this page after the switch.
    if (state_) disconnect(state_.data(), nullptr, this, nullptr);
    state_ = &state;
    controller_ = std::make_unique<AskController>(state, std::move(services));
    connect(controller_.get(), &AskController::changed, this, &AskPage::changed);
    connect(&state, &VelmoraAppState::currentScanIdChanged, this, &AskPage::changed);
    connect(&state, &VelmoraAppState::historyChanged, this, &AskPage::historyChanged);
    connect(&APIKeySettings::shared(), &APIKeySettings::changed, this, &AskPage::changed);
    auto& filters = controller_->filters();
    // Taken before connecting: a search kept from an earlier visit is the starting point, not a
    // change to report.
    parseText_ = filters.parse() ? std::optional(filters.parse()->text) : std::nullopt;
    connect(&filters, &AskFiltersModel::parseChanged, this, [this] {
        const auto& parse = controller_->filters().parse();
        std::optional<std::string> text = parse ? std::optional(parse->text) : std::nullopt;
        // Compares the question's text, not the whole parse, so a new parse of the same words
        // notifies no one.
        if (text == parseText_) return;
        parseText_ = std::move(text);
        // Clearing the filters gives no text; QML is told, but the controller is not.
        if (parseText_) controller_->filterParseChanged();
        Q_EMIT changed();
    });
    // Remembers the newest plan at attach time, so that existing history is not taken for a plan
    // that has just been carried out.
    historyHead_ = state.history().empty() ? std::nullopt : std::optional(state.history().front().planId);
    Q_EMIT changed();
}

void AskPage::historyChanged() {
    const auto& history = state_->history();
    std::optional<std::string> head = history.empty() ? std::nullopt : std::optional(history.front().planId);
    // Looks at the first entry only: a change further down the history is no news. When the
    // history becomes empty the head is still recorded, but the controller is not called.
    if (head == historyHead_) return;
    historyHead_ = std::move(head);
    if (historyHead_) controller_->historyHeadChanged();
}

bool AskPage::hasScan() const {
    return state_ && state_->currentScanId().has_value();
}

QString AskPage::question() const {
    return controller_ ? qtText(controller_->question()) : QString();
}

void AskPage::setQuestion(const QString& question) {
    if (controller_) controller_->setQuestion(question.toStdString());
}

// Blank input cannot be asked; spaces and tabs alone count as blank.
bool AskPage::canAsk() const {
    return controller_ && !trimmedOfSpacesAndTabs(controller_->question()).empty();
}

QString AskPage::asked() const {
    return controller_ && controller_->asked() ? qtText(*controller_->asked()) : QString();
}

bool AskPage::hasAsked() const {
    return controller_ && controller_->asked().has_value();
}

int AskPage::source() const {
    // 0 stands for no source yet, so QML gets a plain int instead of an optional.
    return controller_ && controller_->source() ? static_cast<int>(*controller_->source()) : 0;
}

bool AskPage::running() const {
    return controller_ && controller_->running();
}

bool AskPage::noMatch() const {
    return controller_ && controller_->noMatch();
}

QString AskPage::answer() const {
    return controller_ ? qtText(controller_->answer()) : QString();
}

QString AskPage::errorText() const {
    return controller_ && controller_->errorText() ? qtText(*controller_->errorText()) : QString();
}

QVariantMap AskPage::builtIn() const {
    if (!controller_ || !controller_->builtIn()) return {};
    QVariantList blocks;
    for (const auto& block : controller_->builtIn()->blocks) blocks.append(AnswerBlockRules::block(block, words_));
    return {{QStringLiteral("title"), qtText(controller_->builtIn()->title)}, {QStringLiteral("blocks"), blocks}};
}

QVariantList AskPage::toolCards() const {
    QVariantList cards;
    if (!controller_) return cards;
    // Local tool events come first and remote calls after them, in two groups rather than in order
    // of time.
    for (const auto& event : controller_->events()) cards.append(AnswerBlockRules::toolCard(event, words_));
    for (const auto& call : controller_->remoteCalls()) cards.append(AnswerBlockRules::toolCard(call, words_));
    return cards;
}

QVariantList AskPage::ladderSteps() const {
    return controller_ ? LadderStepRules::steps(controller_->ladder(), words_) : QVariantList{};
}

QString AskPage::statusLine() const {
    if (!controller_) return {};
    const auto line = controller_->ladder().statusLine(words_);
    return line ? qtText(*line) : QString();
}

QVariantList AskPage::handoffs() const {
    QVariantList buttons;
    if (!controller_) return buttons;
    for (const AgentClientID client : controller_->ladder().handoffClients) {
        const std::string name(AgentClients::displayName(client));
        // One client can be opened with the question filled in, the others get it by copy, so the
        // label and the help text must be chosen together.
        const bool claude = client == AgentClientID::claudeDesktop;
        buttons.append(QVariantMap{
            {QStringLiteral("client"), qtText(AgentClients::rawValue(client))},
            {QStringLiteral("name"), qtText(name)},
            {QStringLiteral("label"), qtText(claude ? L10n::tr("Ask in Claude") : L10n::tr("Copy for {}", name))},
            {QStringLiteral("help"), qtText(claude ? L10n::tr("Opens Claude with this question and the Velmora connector")
                                              : L10n::tr("Copies the question and opens {}", name))}});
    }
    return buttons;
}

QString AskPage::followUp() const {
    // A second opinion is offered only once a question was asked and nothing is running.
    if (!controller_ || controller_->running() || !controller_->asked()) return {};
    const auto& ladder = controller_->ladder();
    // The on-device model goes first; the key is offered only if that model is unavailable, and
    // then it must be both enabled and stored.
    if (ladder.foundationModel == FoundationModelState::available) return QStringLiteral("appleIntelligence");
    if (ladder.apiKeyEnabled && ladder.apiKeyStored) return QStringLiteral("apiKey");
    return {};
}

bool AskPage::showsAnswerCard() const {
    const int rung = source();
    return rung == static_cast<int>(LadderRung::appleIntelligence) || rung == static_cast<int>(LadderRung::apiKey);
}

bool AskPage::showsShimmer() const {
    // Covers the wait between asking and the first text; an error or any answer text ends it. The
    // controller is used unchecked because source() gives 0 without one, which holds as long as
    // neither answer rung has the value 0.
    return showsAnswerCard() && !controller_->errorText() && controller_->answer().empty();
}

bool AskPage::showsNoQueryPill() const {
    // Marks a finished answer that has text but used no tool, local or remote. While the answer is
    // still running a call may yet come, so the pill waits.
    return showsAnswerCard() && !controller_->running() && !controller_->errorText() &&
           controller_->events().empty() && controller_->remoteCalls().empty() && !controller_->answer().empty();
}

bool AskPage::showsHandoffs() const {
    // A question that matched nothing can be handed on as well as one that was answered.
    return controller_ && !controller_->running() && (controller_->source() || controller_->noMatch());
}

bool AskPage::showsBanner() const {
    const auto& keys = APIKeySettings::shared();
    return keys.enabled() && keys.hasKey();
}

QString AskPage::bannerText() const {
    return qtText(AnthropicAsk::banner(words_));
}

QVariantMap AskPage::preview() const {
    if (!controller_) return {};
    const std::string trimmed(trimmingSpacesAndLineBreaks(controller_->question()));
    if (trimmed.empty()) return {};
    // Once the question has been asked its chips belong to the results, so the preview shows only
    // while the text differs from the asked one.
    if (controller_->asked() && *controller_->asked() == trimmed) return {};
    const Calendar calendar = Calendar::system();
    // Classifies the text on each read without searching, so the chips follow the typing. The
    // route is kept in a local while the pointer to its parse is in use.
    const AskRoute route = AskRoute::route(trimmed, controller_->now(), calendar);
    const auto* parse = route.filterParse();
    // Null when the text is not a filter question; QML then gets an empty map and shows no
    // preview.
    if (!parse) return {};
    return AskChipRules::preview(*parse, calendar, L10n::locale());
}

bool AskPage::showsFilterCard() const {
    return controller_ && controller_->filters().parse().has_value();
}

bool AskPage::canFillGaps() const {
    return controller_ && controller_->ladder().foundationModel == FoundationModelState::available;
}

QStringList AskPage::examples() {
    return examples(SpotlightReading::system().hasSearch());
}

QStringList AskPage::noMatchExamples() {
    return noMatchExamples(SpotlightReading::system().hasSearch());
}

QStringList AskPage::examples(bool desktopSearch) {
    // The list for an empty page is the no-match list with one more example in front, so changes
    // to the shared examples show in both places.
    QStringList list{QString::fromUtf8(desktopSearch ? firstExample : firstExampleWithoutDesktopSearch)};
    list.append(noMatchExamples(desktopSearch));
    return list;
}

QStringList AskPage::noMatchExamples(bool desktopSearch) {
    QStringList list;
    const auto& examples =
        desktopSearch ? AskIntentClassifier::examples : AskIntentClassifier::examplesWithoutDesktopSearch;
    for (const auto example : examples) list.append(qtText(L10n::tr(example)));
    return list;
}

QString AskPage::modelLabel() const {
    return qtText(AskPrompt::label);
}

QString AskPage::keyLabel() const {
    return qtText(AnthropicAsk::label);
}

QString AskPage::subtitle() const {
    // The words are adapted before the lookup, so the adapted sentence is the key: the string
    // table needs an entry for each platform's wording.
    return qtText(L10n::tr(words_.adapt("Built-in answers first. Stays on this Mac by default.")));
}

void AskPage::submit() {
    if (controller_) controller_->submit();
}

void AskPage::stop() {
    if (controller_) controller_->stop();
}

// Replaces the text in the field and submits it in one step, as if it had been typed.
void AskPage::ask(const QString& text) {
    if (!controller_) return;
    controller_->setQuestion(text.toStdString());
    controller_->submit();
}

void AskPage::handoff(const QString& client) {
    if (!controller_ || !controller_->asked()) return;
    // Passes on the question that was asked, not what now stands in the field. An unknown client
    // name is ignored.
    if (const auto id = AgentClients::fromRawValue(client.toStdString())) controller_->handoff(*controller_->asked(), *id);
}

void AskPage::askAppleIntelligence() {
    if (controller_ && controller_->asked())
        controller_->runOpenQuestion(*controller_->asked(), LadderRung::appleIntelligence);
}

void AskPage::askWithKey() {
    if (controller_ && controller_->asked()) controller_->runOpenQuestion(*controller_->asked(), LadderRung::apiKey);
}

void AskPage::selectRung(int rung) {
    const auto which = LadderRungs::fromRaw(rung);
    // An invalid number gives an empty optional, which equals neither rung, so nothing happens;
    // the same goes for the remaining rungs.
    if (which == LadderRung::yourAgent) connectApp();
    if (which == LadderRung::apiKey) Q_EMIT keySheetRequested();
}

void AskPage::connectApp() {
    if (state_) state_->setSelectedTab(AppTab::agentAccess);
}

void AskPage::appear() {
    if (controller_) controller_->appear();
}

void AskPage::leave() {
    if (controller_) controller_->leave();
}

void AskPage::keySheetClosed() {
    if (controller_) controller_->keySheetClosed();
}

void AskPage::review() {
    if (!controller_ || !state_) return;
    // The callback holds the state rather than this page, so the plan can be presented even if the
    // page has gone meanwhile. The plan may be empty, and is passed on as it is.
    controller_->filters().plan(
        *state_, [state = state_](std::optional<ReclaimPlan> plan) { state->presentPlan(std::move(plan)); });
}

}  // namespace velmora
