/*
 * Carries the scan progress card's content to QML, keeping the results as variant maps and lists
 * that the getters hand out. Content, log rows and failure rows each have an update method that
 * rebuilds the stored value in full and emits its own signal; the fraction is read live from the
 * scan instead. Setting a state reconnects the sources and then refreshes all four, since a new
 * state's signals report only later changes. Dismissing works the other way: it writes to the
 * state's workflow, whose change signal leads back to update().
 */
#include "Features/Overview/ScanProgressModel.hpp"

#include <QDateTime>
#include <QLocale>

#include "Design/Formatting/Formatting.hpp"
#include "Model/L10n.hpp"
#include "State/LiveScanProgress.hpp"
#include "State/VelmoraAppState.hpp"
#include "Design/Formatting/QtText.hpp"

// g++ 12 takes the workflow variant's copy for a read of unset members.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace velmora {

namespace {

QString layoutName(ScanProgressContent::Layout layout) {
    switch (layout) {
        case ScanProgressContent::Layout::none:
            break;
        case ScanProgressContent::Layout::focused:
            return QStringLiteral("focused");
        case ScanProgressContent::Layout::compact:
            return QStringLiteral("compact");
        case ScanProgressContent::Layout::failure:
            return QStringLiteral("failure");
    }
    return QStringLiteral("none");
}

QString chipStateName(ScanProgressContent::ChipState state) {
    switch (state) {
        case ScanProgressContent::ChipState::done:
            return QStringLiteral("done");
        case ScanProgressContent::ChipState::running:
            return QStringLiteral("running");
        case ScanProgressContent::ChipState::pending:
            break;
    }
    return QStringLiteral("pending");
}

// QML reads these values by key, so a key renamed here turns into undefined there with no compile
// error. logCount crosses as a double, the number type of JavaScript, which is exact up to 2 to
// the power of 53.
QVariantMap contentMap(const ScanProgressContent& content) {
    QVariantList chips;
    for (const auto& chip : content.chips)
        chips.push_back(QVariantMap{{QStringLiteral("name"), qtText(chip.name)},
                                    {QStringLiteral("state"), chipStateName(chip.state)},
                                    {QStringLiteral("accessible"), qtText(chip.accessible)}});
    QVariantList rules;
    for (const bool accent : content.accentRules) rules.push_back(accent);
    return {{QStringLiteral("layout"), layoutName(content.layout)},
            {QStringLiteral("running"), content.running},
            {QStringLiteral("markIndex"), content.markIndex},
            {QStringLiteral("markLabel"), qtText(content.markLabel)},
            {QStringLiteral("title"), qtText(content.title)},
            {QStringLiteral("kindText"), qtText(content.kindText)},
            {QStringLiteral("chips"), chips},
            {QStringLiteral("accentRules"), rules},
            {QStringLiteral("activity"), qtText(content.activity)},
            {QStringLiteral("summaryTitle"), qtText(content.summaryTitle)},
            {QStringLiteral("summaryHelp"), qtText(content.summaryHelp)},
            {QStringLiteral("durationText"), qtText(content.durationText)},
            {QStringLiteral("changedPill"), qtText(content.changedPill)},
            {QStringLiteral("filesPill"), qtText(content.filesPill)},
            {QStringLiteral("bytesPill"), qtText(content.bytesPill)},
            {QStringLiteral("appsPill"), qtText(content.appsPill)},
            {QStringLiteral("cachesPill"), qtText(content.cachesPill)},
            {QStringLiteral("failureMessage"), qtText(content.failureMessage)},
            {QStringLiteral("hasLog"), content.hasLog},
            {QStringLiteral("logCount"), static_cast<double>(content.logCount)},
            {QStringLiteral("hasFailures"), content.hasFailures},
            {QStringLiteral("failuresTitle"), qtText(content.failuresTitle)}};
}

// Takes the time since the Unix epoch, cut to milliseconds, as local time of day; the date is
// dropped, so entries on either side of midnight show only their clock times.
QString timeText(Date at) {
    const auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count();
    return QLocale().toString(QDateTime::fromMSecsSinceEpoch(milliseconds).time(), QLocale::ShortFormat);
}

}  // namespace

ScanProgressModel::ScanProgressModel(QObject* parent) : QObject(parent) {
    // Gives content a full map from default inputs, so its keys exist before a state is set.
    update();
}

VelmoraAppState* ScanProgressModel::appState() const {
    return state_.data();
}

void ScanProgressModel::setAppState(VelmoraAppState* state) {
    if (state == state_) return;
    state_ = state;
    connectSources();
    update();
    Q_EMIT fractionChanged();
    updateLog();
    updateFailures();
}

// Read from the live scan at each call, so a fractionChanged needs only to be passed on and does
// not rebuild the content map.
double ScanProgressModel::fraction() const {
    return state_ ? state_->liveScan().fraction() : 0.0;
}

QString ScanProgressModel::style() const {
    return style_ == ScanProgressContent::Style::compact ? QStringLiteral("compact")
                                                         : QStringLiteral("focused");
}

void ScanProgressModel::setStyle(const QString& style) {
    // Text other than "compact" counts as focused, so setting an unknown style on a focused card
    // changes nothing and emits nothing.
    const auto value = style == QStringLiteral("compact") ? ScanProgressContent::Style::compact
                                                          : ScanProgressContent::Style::focused;
    if (value == style_) return;
    style_ = value;
    update();
}

void ScanProgressModel::connectSources() {
    // The handles cover two senders, the state and its live scan, so both must be dropped here
    // before another state is wired.
    for (const auto& connection : connections_) disconnect(connection);
    connections_.clear();
    if (!state_) return;
    VelmoraAppState* state = state_;
    // The braced list needs one common type, so a signal with other parameters cannot join it and
    // must be connected by itself.
    for (const auto signal : {&VelmoraAppState::workflowChanged, &VelmoraAppState::currentScanIdChanged,
                              &VelmoraAppState::scansChanged, &VelmoraAppState::mountedVolumesChanged})
        connections_.push_back(connect(state, signal, this, &ScanProgressModel::update));
    LiveScanProgress* live = &state->liveScan();
    // Log and failure changes come here too because the content map holds their counts and title.
    // Qt runs slots in connection order, so update() goes before updateLog() and updateFailures()
    // on the same signal.
    for (const auto signal : {&LiveScanProgress::kindChanged, &LiveScanProgress::phaseChanged,
                              &LiveScanProgress::stageChanged, &LiveScanProgress::detailChanged,
                              &LiveScanProgress::finishingChanged, &LiveScanProgress::finishedPhasesChanged,
                              &LiveScanProgress::logChanged, &LiveScanProgress::failuresChanged})
        connections_.push_back(connect(live, signal, this, &ScanProgressModel::update));
    connections_.push_back(connect(live, &LiveScanProgress::logChanged, this, &ScanProgressModel::updateLog));
    connections_.push_back(
        connect(live, &LiveScanProgress::fractionChanged, this, &ScanProgressModel::fractionChanged));
    connections_.push_back(
        connect(live, &LiveScanProgress::failuresChanged, this, &ScanProgressModel::updateFailures));
}

void ScanProgressModel::update() {
    ScanProgressContent::Inputs inputs;
    inputs.style = style_;
    if (state_) {
        inputs.workflow = state_->workflow();
        inputs.live = ScanProgressContent::Live::of(state_->liveScan());
        inputs.currentScanId = state_->currentScanId();
        inputs.scans = state_->scans();
        inputs.mountedVolumes = state_->mountedVolumes();
        inputs.home = state_->home();
    }
    map_ = contentMap(ScanProgressContent::make(inputs));
    Q_EMIT changed();
}

void ScanProgressModel::updateLog() {
    logRows_.clear();
    if (state_) {
        for (const auto& entry : state_->liveScan().log())
            logRows_.push_back(
                QVariantMap{{QStringLiteral("id"), qtText(entry.id)},
                            {QStringLiteral("time"), timeText(entry.timestamp)},
                            {QStringLiteral("phase"), qtText(ScanWorkflowProgress::displayName(entry.phase))},
                            {QStringLiteral("kind"), qtText(std::string(ScanLogLine::rawValue(entry.kind)))},
                            {QStringLiteral("detail"), qtText(entry.detail)}});
    }
    Q_EMIT logChanged();
}

void ScanProgressModel::updateFailures() {
    failureRows_.clear();
    if (state_) {
        // An entry with a path shows it shortened against the home folder and keeps the full path
        // as help. An entry without one is labelled as an index write and has empty help.
        for (const auto& failure : state_->liveScan().failures())
            failureRows_.push_back(QVariantMap{
                {QStringLiteral("where"),
                 qtText(failure.path ? abbreviateHome(*failure.path, state_->home()) : L10n::tr("Index write"))},
                {QStringLiteral("help"), qtText(failure.path.value_or(std::string()))},
                {QStringLiteral("why"), qtText(failure.displayReason())}});
    }
    Q_EMIT failuresChanged();
}

void ScanProgressModel::dismiss() {
    // Replaces whatever workflow is set, without a look at it. Nothing is rebuilt here: the card
    // goes when workflowChanged reaches update() and the idle workflow gives layout none.
    if (state_) state_->setWorkflow(WorkflowState::idle());
}

}  // namespace velmora
