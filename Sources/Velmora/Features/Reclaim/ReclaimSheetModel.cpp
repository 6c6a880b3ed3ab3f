// The reclaim sheet's model.
#include "Features/Reclaim/ReclaimSheetModel.hpp"

#include <set>

#include "Design/Formatting/QtText.hpp"
#include "DiskWatch/WatchRuleCopy.hpp"
#include "Explain/PlanSummaryPrompt.hpp"
#include "Features/Reclaim/AppRemovalPlanSectionContent.hpp"
#include "Features/Reclaim/LeftOutLine.hpp"
#include "Features/Reclaim/NeverReclaimedSectionContent.hpp"
#include "Features/Reclaim/PillTextMap.hpp"
#include "Features/Reclaim/ReclaimSheetContent.hpp"
#include "HandOff/ReclaimSheetAutoRun.hpp"
#include "Model/PlatformWords.hpp"
#include "Platform/HomeFolder.hpp"
#include "Services/Bridge/ReclaimHandOffOpener.hpp"
#include "Services/Watch/DiskWatchController.hpp"
#include "Services/Watch/WatchRuleReview.hpp"
#include "Services/Watch/WatchRulesModel.hpp"
#include "State/AppRemovalModel.hpp"
#include "State/ReclaimActivity.hpp"
#include "State/ReclaimSession.hpp"
#include "State/ReclaimStepRunner.hpp"
#include "State/VelmoraAI.hpp"
#include "State/VelmoraAppState.hpp"

namespace velmora {

namespace {

QVariantList pillList(const std::vector<ReclaimSheetContent::PillText>& pills) {
    QVariantList list;
    for (const auto& pill : pills) list.append(pillTextMap(pill));
    return list;
}

QVariantList textList(const std::vector<std::string>& texts) {
    QVariantList list;
    for (const auto& line : texts) list.append(qtText(line));
    return list;
}

// The section of the items left out as never reclaimed.
QVariantMap neverReclaimedSection(const std::vector<LeftOutPath>& leftOut) {
    // The rows, the caption and the overflow text come ready worded from the content type; this
    // step only turns them into variants for QML.
    const auto content = NeverReclaimedSectionContent::make(leftOut);
    QVariantList rows;
    for (const auto& row : content.rows) {
        rows.append(QVariantMap{{QStringLiteral("location"), qtText(row.location)},
                                {QStringLiteral("help"), qtText(row.help)},
                                {QStringLiteral("message"), qtText(row.message)}});
    }
    return {{QStringLiteral("caption"), qtText(content.caption)},
            {QStringLiteral("rows"), rows},
            {QStringLiteral("moreText"), qtText(content.moreText)}};
}

// What an app removal takes along and leaves, over the paths the plan moves.
QVariantMap removalSection(const AppRemovalPlan& removal, const std::vector<std::string>& moving) {
    // The paths arrive as a sorted vector and are copied into a set because the section content
    // takes one. They are the paths the plan really moves, so tags and left-in-place entries are
    // worked out against the plan and not against the removal alone.
    const auto content =
        AppRemovalPlanSectionContent::make(removal, std::set<std::string>(moving.begin(), moving.end()), HomeFolder::path());
    QVariantList tags;
    for (const auto& tag : content.tags) {
        tags.append(QVariantMap{{QStringLiteral("text"), qtText(tag.text)},
                                {QStringLiteral("tone"), qtText(tag.tone)},
                                {QStringLiteral("symbol"), qtText(tag.symbol)},
                                {QStringLiteral("help"), qtText(tag.tooltip)}});
    }
    QVariantList left;
    for (const auto& entry : content.leftInPlace) {
        left.append(QVariantMap{{QStringLiteral("label"), qtText(entry.label)},
                                {QStringLiteral("path"), qtText(entry.path)},
                                {QStringLiteral("fullPath"), qtText(entry.fullPath)},
                                {QStringLiteral("reason"), qtText(entry.reason)}});
    }
    return {{QStringLiteral("tags"), tags},
            {QStringLiteral("popoverTitle"), qtText(content.popoverTitle)},
            {QStringLiteral("paragraphs"), textList(content.paragraphs)},
            {QStringLiteral("leftInPlace"), left}};
}

// Gives each row kind the word QML tests. The item case breaks out to the last return instead of
// returning itself, so every path returns a name, and with no default label a compiler can still
// warn when a new kind is added without a case here.
QString kindName(ReclaimSheetContent::Row::Kind kind) {
    switch (kind) {
        case ReclaimSheetContent::Row::Kind::gone:
            return QStringLiteral("gone");
        case ReclaimSheetContent::Row::Kind::protected_:
            return QStringLiteral("protected");
        case ReclaimSheetContent::Row::Kind::item:
            break;
    }
    return QStringLiteral("item");
}

}  // namespace

// Both defaults are callables that the setters can replace. The runner is built from the state
// handed in at the start of a step, so no state is needed at construction. Nothing is computed
// here: the review map stays empty until a session, a state or a proposal check is set.
ReclaimSheetModel::ReclaimSheetModel(QObject* parent)
    : QObject(parent),
      makeRunner_([](VelmoraAppState& state) {
          return ReclaimStepRunner::system(state.store(), state.neverReclaimedRules());
      }),
      isProposal_([](const std::string& planId) {
          return ReclaimHandOffOpener::shared().ledger().isProposal(planId);
      }) {}

// The proposed flag is baked into the review map, so a new check needs a rebuild. The runner
// setter needs none, because its callable is read only when a step starts.
void ReclaimSheetModel::setIsProposal(IsProposal isProposal) {
    isProposal_ = std::move(isProposal);
    update();
}

VelmoraAppState* ReclaimSheetModel::appState() const {
    return state_.data();
}

void ReclaimSheetModel::setAppState(VelmoraAppState* state) {
    // Setting the same state again keeps the connections and the review map and emits nothing.
    if (state == state_) return;
    state_ = state;
    connectSession();
}

ReclaimSession* ReclaimSheetModel::session() const {
    return session_.data();
}

void ReclaimSheetModel::setSession(ReclaimSession* session) {
    if (session == session_) return;
    session_ = session;
    connectSession();
}

// Drops and remakes both connections whichever pointer changed, so replacing one object neither
// doubles the other's signal nor leaves the old object connected. The final update runs even when
// both pointers are null; it then empties the review map and still notifies QML of the new
// pointer.
void ReclaimSheetModel::connectSession() {
    for (const auto& connection : connections_) disconnect(connection);
    connections_.clear();
    // A session change is passed straight on as changed(), without rebuilding the review map. The
    // busy text, error line and outcome counts are read from the session on each call, so the
    // signal is enough for QML to see them move.
    if (session_)
        connections_.push_back(
            connect(session_, &ReclaimSession::changed, this, &ReclaimSheetModel::changed));
    if (state_) {
        // New unused items go through update() instead, because the sheet's content is computed
        // from them and has to be made again.
        connections_.push_back(
            connect(state_, &VelmoraAppState::unusedItemsChanged, this, &ReclaimSheetModel::update));
    }
    update();
}

// Builds the whole map in a local and swaps it in at the end, so QML never reads a half-filled
// review. Without a session the map stays empty.
void ReclaimSheetModel::update() {
    QVariantMap review;
    if (session_) {
        // Stands in for the unused items while no state is set, so the plan's rows, sizes and
        // titles can still be shown.
        static const std::vector<UnusedItem> none;
        const ReclaimPlan& plan = session_->plan();
        const auto content =
            ReclaimSheetContent::make(plan, session_->appRemoval(), state_ ? state_->unusedItems() : none);
        const auto leftOut = LeftOutLine::of(plan);
        QVariantList rows;
        for (const auto& row : content.rows) {
            rows.append(QVariantMap{{QStringLiteral("kind"), kindName(row.kind)},
                                    {QStringLiteral("title"), qtText(row.title)},
                                    {QStringLiteral("location"), qtText(row.location)},
                                    {QStringLiteral("help"), qtText(row.help)},
                                    {QStringLiteral("size"), qtText(row.sizeText)},
                                    {QStringLiteral("pill"), pillTextMap(row.pill)}});
        }
        review = {
            {QStringLiteral("title"), qtText(content.title)},
            {QStringLiteral("tierPill"), pillTextMap(content.tierPill)},
            {QStringLiteral("headerPills"), pillList(content.headerPills)},
            {QStringLiteral("itemsText"), qtText(content.itemsText)},
            {QStringLiteral("totalText"), qtText(content.totalText)},
            {QStringLiteral("modeText"), qtText(content.modeText)},
            {QStringLiteral("rows"), rows},
            {QStringLiteral("moreText"), qtText(content.moreText)},
            {QStringLiteral("worktreePills"), pillList(content.worktreePills)},
            {QStringLiteral("commandLines"), textList(content.commandLines)},
            {QStringLiteral("showsWorktrees"), !content.gitOperations.empty() || content.orphanCount > 0},
            {QStringLiteral("toolNote"), qtText(content.toolNotes.sentence)},
            {QStringLiteral("toolCommands"), textList(content.toolNotes.commands)},
            {QStringLiteral("volumesNote"), qtText(content.toolNotes.volumes)},
            {QStringLiteral("warnings"), textList(content.warnings)},
            {QStringLiteral("showsWarnings"), content.showsWarnings},
            {QStringLiteral("runTitle"), qtText(content.runTitle)},
            {QStringLiteral("runTone"), qtText(content.runTone)},
            {QStringLiteral("removesWorktrees"), !content.removals.empty()},
            {QStringLiteral("hasItems"), !plan.items.empty()},
            // A plan that cannot run now is not offered: the sheet says why.
            {QStringLiteral("runRefusal"), state_ && !session_->outcome()
                                               ? qtText(state_->docker().pruneRefusal(plan).value_or(""))
                                               : QString()},
            {QStringLiteral("proposed"), isProposal_(plan.id)},
            {QStringLiteral("planId"), qtText(plan.id)},
            {QStringLiteral("summaryAvailable"), VelmoraAI::isAvailable()},
            {QStringLiteral("summaryLabel"), qtText(PlatformWords::system().adapt(PlanSummaryPrompt::label))},
            {QStringLiteral("appRemoval"), session_->appRemoval().has_value()},
            {QStringLiteral("moving"), textList(content.moving)},
            {QStringLiteral("removalTags"), pillList(content.removalTags)},
            {QStringLiteral("removalSection"), session_->appRemoval()
                                                   ? removalSection(*session_->appRemoval(), content.moving)
                                                   : QVariantMap()},
            {QStringLiteral("watchNote"), watchNote(plan.id)},
            {QStringLiteral("neverReclaimed"), neverReclaimedSection(plan.neverReclaimed)},
            {QStringLiteral("leftOutText"), qtText(leftOut.text)},
            {QStringLiteral("leftOutHelp"), qtText(leftOut.help)}};
    }
    // The new map must be in place before the signal, since QML may read the property again while
    // changed() is being delivered. That one signal serves all the model's properties, so every
    // binding is read again.
    review_ = std::move(review);
    Q_EMIT changed();
}

// Gives an empty map in three cases: no state, no disk watch controller for that state, or no note
// kept for this plan id. QML can therefore test the map itself before reading its keys.
QVariantMap ReclaimSheetModel::watchNote(const std::string& planId) const {
    auto* watch = state_ ? DiskWatchController::of(*state_) : nullptr;
    if (watch == nullptr) return {};
    const auto note = watch->rules().confirmNote(planId);
    if (!note) return {};
    const auto& [source, bytes] = *note;
    // QML numbers are doubles, so the byte count is converted here. Whole numbers stay exact up to
    // 2^53, about 9 million GB. The sentence is made from the unconverted count.
    return {{QStringLiteral("source"), qtText(source)},
            {QStringLiteral("bytes"), static_cast<double>(bytes)},
            {QStringLiteral("text"), qtText(WatchRuleCopy::confirmLine(bytes))}};
}

void ReclaimSheetModel::openWatchRule(const QString& source) {
    // The rows left to confirm: the sheet closes and Dev Caches scrolls to the tool (no new plan).
    if (state_) WatchRuleReview::openGroup(source.toStdString(), *state_);
}

// The guard for everything that needs a finished run: the two counts read the outcome only after
// this holds, and retry and undo do nothing without it.
bool ReclaimSheetModel::hasOutcome() const {
    return session_ && session_->outcome().has_value();
}

QString ReclaimSheetModel::busy() const {
    return session_ ? session_->busyText() : QString();
}

QString ReclaimSheetModel::errorMessage() const {
    return session_ ? session_->errorText() : QString();
}

int ReclaimSheetModel::trashedCount() const {
    return hasOutcome() ? static_cast<int>(session_->outcome()->trashedCount()) : 0;
}

int ReclaimSheetModel::retriableCount() const {
    return hasOutcome() ? static_cast<int>(session_->outcome()->retriable().size()) : 0;
}

// Three cases: without a session the sheet can close; running with no outcome yet, it cannot;
// running again with an earlier outcome still present, it can. Busy states other than running
// never hold it open.
bool ReclaimSheetModel::dismissible() const {
    return !(session_ && session_->busy() == ReclaimSession::Busy::running && !session_->outcome());
}

// Tells the activity that the sheet is open before a run can start from here. The proposal check
// is asked afresh instead of being read from the review map, and the existing outcome is passed
// along so that a sheet shown again after its run can be told from a first showing.
void ReclaimSheetModel::appeared() {
    if (!session_) return;
    ReclaimActivity::shared().sheetAppeared(*session_);
    const bool proposed = isProposal_(session_->id());
    // A plan that also left items out stays in review, to say why.
    const bool leftOut = !session_->plan().neverReclaimed.empty();
    // The automatic run goes through execute(), so it meets the same busy and blocking checks as a
    // pressed button and can end in an error line instead of a run.
    if (!leftOut && ReclaimSheetAutoRun::clearsGonePaths(session_->plan(), proposed, hasOutcome())) execute();
}

// Checks the state itself but reads the session unguarded, so callers must have tested the session
// first, as execute() and retry() do.
bool ReclaimSheetModel::blocked(bool retrying) {
    if (!state_) return false;
    // A Docker prune cannot run while Docker's engine is not running.
    auto line = state_->docker().pruneRefusal(session_->plan());
    const auto& removal = session_->appRemoval();
    // The app removal is asked only when Docker raised no objection, so at most one sentence is
    // stored and Docker's wins. The step passed on tells a first run from a retry.
    if (!line && removal) {
        line = AppRemovalModel::shared().blockingLine(
            *removal, retrying ? AppRemovalStep::retry : AppRemovalStep::run, *state_);
    }
    if (!line) return false;
    // The reason goes into the session, where the sheet's error line comes from; the caller learns
    // only that the step must not start.
    session_->setErrorMessage(*line);
    return true;
}

// Any busy state stops it, not just a running one, so a second press cannot start a step on top of
// another.
void ReclaimSheetModel::execute() {
    if (!session_ || !state_ || session_->busy()) return;
    if (blocked(false)) return;
    // Comes after the blocking check, so Docker's side hears only of runs that were not refused,
    // and before the session starts, so it hears of them in time.
    state_->docker().reclaimWillRun(session_->plan());
    // Each step gets a newly made runner, so it works with the state as set at that moment.
    session_->run(makeRunner_(*state_), ReclaimSessionHost::of(*state_));
}

// Follows the same path as execute(), but needs an outcome to retry from and asks the blocking
// check as a retry.
void ReclaimSheetModel::retry() {
    if (!session_ || !state_ || !hasOutcome() || session_->busy()) return;
    if (blocked(true)) return;
    state_->docker().reclaimWillRun(session_->plan());
    session_->retry(makeRunner_(*state_), ReclaimSessionHost::of(*state_));
}

// Skips both the blocking check and the notice to Docker: a stopped engine or a running app that
// would refuse a run does not refuse an undo here.
void ReclaimSheetModel::undo() {
    if (!session_ || !state_ || !hasOutcome() || session_->busy()) return;
    session_->undo(makeRunner_(*state_), ReclaimSessionHost::of(*state_));
}

// The tab is written only when it differs, so nothing is set again when the Trash is already
// showing.
void ReclaimSheetModel::openTrash() {
    if (state_ && state_->selectedTab() != AppTab::trash) state_->setSelectedTab(AppTab::trash);
}

}  // namespace velmora
