// The live progress of the running scan.
#include "State/LiveScanProgress.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "Model/L10n.hpp"

namespace velmora {

LiveScanProgress::LiveScanProgress(QObject* parent) : QObject(parent), kind_(L10n::tr("Scan")) {}

namespace {

// A count of 0 or less still stands for one failed item, so failures with counts 0, 1 and 5 add up
// to 7.
std::int64_t items(const ScanFailure& failure) {
    return failure.count < 2 ? 1 : failure.count;
}

}  // namespace

std::int64_t LiveScanProgress::failedItemCount() const {
    std::int64_t total = 0;
    for (const auto& failure : failures_) total += items(failure);
    return total;
}

std::int64_t LiveScanProgress::failedItemCount(ScanFailure::Kind kind) const {
    std::int64_t total = 0;
    for (const auto& failure : failures_)
        if (failure.kind == kind) total += items(failure);
    return total;
}

// Counts the last estimate down from updatedAt_: 30 seconds left reads as 18 after 12 seconds and
// as 0 after 40.
std::optional<double> LiveScanProgress::timeLeft(Date at) const {
    if (!secondsLeft_) return std::nullopt;
    const double elapsed = std::chrono::duration<double>(at - updatedAt_).count();
    const double left = *secondsLeft_ - elapsed;
    // NaN needs its own test, since a comparison with NaN is false and would let it through.
    if (std::isnan(left) || left < 0) return 0.0;
    return left;
}

QVariant LiveScanProgress::timeLeftAt(double clockSeconds) const {
    // Seconds from the Unix epoch to the start of 2001, added because the views count from 2001
    // while Date is built here from Unix time. A clock value of 0 becomes 978307200.
    constexpr double unixOf2001 = 978307200.0;
    const double unix = std::isfinite(clockSeconds) ? clockSeconds + unixOf2001 : 0.0;
    // The clamp keeps the product within 1e18, which fits a long long; converting a double that
    // doesn't fit is undefined behaviour. NaN would pass through the clamp, which is why
    // non-finite input is replaced beforehand.
    const auto at = Date{std::chrono::microseconds{static_cast<long long>(std::clamp(unix, -1e12, 1e12) * 1e6)}};
    const auto left = timeLeft(at);
    return left ? QVariant(*left) : QVariant();
}

void LiveScanProgress::setKind(std::string kind) {
    if (kind == kind_) return;
    kind_ = std::move(kind);
    Q_EMIT kindChanged();
}

// Writes the fraction directly, past the maximum that apply() takes, so this is where it can
// return to 0. Clearing finishing_ matters as well: while it is set, apply() ignores phase,
// detail, stage and estimate.
void LiveScanProgress::reset(Date startedAt) {
    setPhase(Phase::scanning);
    setFraction(0);
    setSecondsLeft(std::nullopt);
    setUpdatedAt(startedAt);
    setStartedAt(startedAt);
    setStage(std::nullopt);
    setDetail(L10n::tr("Starting"));
    if (!log_.empty()) {
        log_.clear();
        Q_EMIT logChanged();
    }
    if (!failures_.empty()) {
        failures_.clear();
        Q_EMIT failuresChanged();
    }
    setFinishing(false);
    if (!finishedPhases_.empty()) {
        finishedPhases_.clear();
        Q_EMIT finishedPhasesChanged();
    }
}

void LiveScanProgress::apply(const ScanWorkflowProgress& report, Date now) {
    // Keeps a late report from undoing the values markFinishing() set, while its log lines and
    // failures are still taken below.
    if (!finishing_) {
        setPhase(report.phase);
        setDetail(report.detail);
        // A report without a stage keeps the last one, whereas an overall without secondsLeft
        // clears the estimate.
        if (report.stage) setStage(report.stage);
        if (report.overall) {
            // Taking the larger value keeps the fraction from going back: after 0.6, a report of
            // 0.55 leaves 0.6.
            if (!std::isnan(report.overall->fraction)) setFraction(std::max(fraction_, report.overall->fraction));
            setSecondsLeft(report.overall->secondsLeft);
            // Moves together with the estimate, even an unchanged one, because timeLeft()
            // subtracts the time passed since this moment.
            setUpdatedAt(now);
        }
    }
    for (const auto& line : report.log) {
        if (line.kind == ScanLogLine::Kind::finish) {
            finishedPhases_.insert(line.phase);
            Q_EMIT finishedPhasesChanged();
        }
        appendLog(ScanLogEntry{randomUUIDText(), line.at, line.phase, line.kind, line.text});
    }
    if (!report.failures.empty()) {
        failures_.insert(failures_.end(), report.failures.begin(), report.failures.end());
        Q_EMIT failuresChanged();
    }
}

// Finishing is set first, so a slot called directly by one of the later signals already sees the
// scan as finishing.
void LiveScanProgress::markFinishing() {
    setFinishing(true);
    setFraction(1);
    setSecondsLeft(0.0);
    setPhase(Phase::complete);
}

void LiveScanProgress::appendLog(ScanLogEntry entry) {
    log_.push_back(std::move(entry));
    // One removal per append is enough, as entries are added one at a time: 2001 becomes 2000. The
    // search runs from the oldest entry and includes the new one, so a progress entry arriving in
    // a full log without any other is itself dropped.
    if (log_.size() > maxLogEntries) {
        auto victim = std::find_if(log_.begin(), log_.end(),
                                   [](const ScanLogEntry& e) { return e.kind == ScanLogLine::Kind::progress; });
        log_.erase(victim == log_.end() ? log_.begin() : victim);
    }
    Q_EMIT logChanged();
}

// Like the setters below, stores the value before emitting, so a directly connected slot reads the
// new one.
void LiveScanProgress::setPhase(Phase phase) {
    if (phase == phase_) return;
    phase_ = phase;
    Q_EMIT phaseChanged();
}

void LiveScanProgress::setFraction(double fraction) {
    if (fraction == fraction_) return;
    fraction_ = fraction;
    Q_EMIT fractionChanged();
}

void LiveScanProgress::setSecondsLeft(std::optional<double> seconds) {
    // No estimate and an estimate of 0 compare as different, so going from one to the other
    // notifies.
    if (seconds == secondsLeft_) return;
    secondsLeft_ = seconds;
    Q_EMIT secondsLeftChanged();
}

void LiveScanProgress::setUpdatedAt(Date date) {
    if (date == updatedAt_) return;
    updatedAt_ = date;
    Q_EMIT updatedAtChanged();
}

void LiveScanProgress::setStartedAt(std::optional<Date> date) {
    if (date == startedAt_) return;
    startedAt_ = date;
    Q_EMIT startedAtChanged();
}

void LiveScanProgress::setStage(std::optional<ScanStageCount> stage) {
    if (stage == stage_) return;
    stage_ = std::move(stage);
    Q_EMIT stageChanged();
}

void LiveScanProgress::setDetail(std::string detail) {
    if (detail == detail_) return;
    detail_ = std::move(detail);
    Q_EMIT detailChanged();
}

void LiveScanProgress::setFinishing(bool finishing) {
    if (finishing == finishing_) return;
    finishing_ = finishing;
    Q_EMIT finishingChanged();
}

}  // namespace velmora
