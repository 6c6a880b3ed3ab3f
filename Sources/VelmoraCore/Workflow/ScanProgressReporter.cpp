/*
 * Turns reports from the scan's phases into events, each carrying the current phase, stage and
 * overall progress along with the log lines and failures gathered since the previous event. The
 * methods share one pattern: take the lock, read the clock, update the estimator or take its
 * snapshot, build the event, then release the lock and send. Count updates pass through throttle
 * and may yield no event, while phase changes, steps and failures send one at once. walkFinished,
 * resize and resetRate change state silently, and their effect shows in the next event.
 */
#include "Workflow/ScanProgressReporter.hpp"

#include <algorithm>

#include "Model/ScanProgressFormat.hpp"

namespace velmora {

namespace {

double elapsedSeconds(Date from, Date to) {
    return std::chrono::duration<double>(to - from).count();
}

std::string countedDetail(const std::string& label, long long done, long long total,
                          ScanStageCount::Unit unit) {
    return label + ": " + ScanProgressFormat::count(done) + " of " + ScanProgressFormat::count(total) + " " +
           std::string(ScanStageCount::rawValue(unit));
}

}  // namespace

// Rounds down to whole microseconds, as the system clock may tick more finely than that.
Date ScanProgressReporter::systemNow() {
    return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
}

ScanProgressReporter::ScanProgressReporter(ScanProgressEstimator estimator, double tickInterval,
                                           double logInterval, Clock clock, Emit emit)
    : emit_(std::move(emit)),
      clock_(clock ? std::move(clock) : Clock(&ScanProgressReporter::systemNow)),
      tickInterval_(tickInterval),
      logInterval_(logInterval),
      estimator_(std::move(estimator)) {
    // The members are ready here, so an empty clock has already been replaced by the system clock.
    const Date now = clock_();
    stageStart_ = now;
    rateMarkAt_ = now;
}

ScanProgressEstimator ScanProgressReporter::estimator() const {
    std::lock_guard guard(lock_);
    return estimator_;
}

// Only queues the line; it leaves with the next makeEvent. The caller holds the lock.
void ScanProgressReporter::addLine(Date now, ScanLogLine::Kind kind, const std::string& text, Phase phase) {
    pendingLog_.push_back(ScanLogLine{now, phase, kind, text});
}

ScanWorkflowProgress ScanProgressReporter::makeEvent(Date now,
                                                     const ScanProgressEstimator::Snapshot& snapshot) {
    // Every event restarts the tick interval, including those that do not come from throttle.
    lastTick_ = now;
    ScanWorkflowProgress event;
    event.phase = phase_;
    event.detail = detail_;
    event.stage = stage_;
    event.overall = ScanOverallProgress{snapshot.fraction, snapshot.secondsLeft, snapshot.elapsed};
    // Swapping empties the queues, so each line and failure goes out in exactly one event. An
    // event built here therefore has to be sent, or its lines are lost.
    event.log.swap(pendingLog_);
    event.failures.swap(pendingFailures_);
    return event;
}

// Measures since the previous mark, not since the phase began: a mark of 1,000 and a count of
// 5,000 two seconds later give 2,000 per second. Each call moves the mark, so it is called only
// when a line is written.
double ScanProgressReporter::rate(long long done, Date now) {
    const double dt = elapsedSeconds(rateMarkAt_, now);
    const double r = dt > 0 ? static_cast<double>(done - rateMarkDone_) / dt : 0;
    rateMarkAt_ = now;
    rateMarkDone_ = done;
    return r;
}

std::optional<ScanWorkflowProgress> ScanProgressReporter::throttle(
    Date now, const ScanProgressEstimator::Snapshot& snapshot, long long rateDone,
    const std::string& lineText) {
    // The log check comes first because a line added here makes the queue non-empty, which sends
    // the event below even if the tick is not yet due.
    if (elapsedSeconds(lastLog_, now) >= logInterval_) {
        addLine(now, ScanLogLine::Kind::progress, lineText + ScanProgressFormat::rate(rate(rateDone, now)));
        lastLog_ = now;
    }
    if (!pendingLog_.empty() || elapsedSeconds(lastTick_, now) >= tickInterval_)
        return makeEvent(now, snapshot);
    // Nothing is lost by staying silent: the estimator, stage and detail are already updated, and
    // the next event carries them.
    return std::nullopt;
}

// Must be called without the lock. The callback may then call the reporter again without deadlock,
// but events from different threads can reach it at the same time or in either order.
void ScanProgressReporter::send(std::optional<ScanWorkflowProgress> event) const {
    if (event && emit_) emit_(*event);
}

void ScanProgressReporter::begin(Phase phase, const std::string& detail,
                                 std::optional<ScanStageCount> stage) {
    std::optional<ScanWorkflowProgress> event;
    {
        std::lock_guard guard(lock_);
        const Date now = clock_();
        phase_ = phase;
        stage_ = stage;
        detail_ = detail;
        stageStart_ = now;
        running_ = phase;
        // Starting the log interval here delays the first progress line by a full interval, so its
        // rate covers a useful span of time.
        lastLog_ = now;
        rateMarkAt_ = now;
        // A stage that starts part way sets the mark there, so work done earlier does not inflate
        // the first rate.
        rateMarkDone_ = stage ? stage->done : 0;
        addLine(now, ScanLogLine::Kind::start, detail);
        event = makeEvent(now, estimator_.snapshot(now));
    }
    send(std::move(event));
}

// Lets several tasks share one phase. The first call starts it; later calls, until finish, log a
// step and replace the stage and detail but keep stageStart_, so the final duration covers the
// whole phase.
void ScanProgressReporter::beginOnce(Phase phase, const std::string& detail,
                                     std::optional<ScanStageCount> stage) {
    std::optional<ScanWorkflowProgress> event;
    {
        std::lock_guard guard(lock_);
        if (running_ == phase) {
            const Date now = clock_();
            stage_ = stage;
            detail_ = detail;
            lastLog_ = now;
            rateMarkAt_ = now;
            rateMarkDone_ = stage ? stage->done : 0;
            addLine(now, ScanLogLine::Kind::step, detail);
            event = makeEvent(now, estimator_.snapshot(now));
        }
    }
    // begin takes the lock itself and the mutex is not recursive, so this call has to stay outside
    // the block above.
    if (!event) {
        begin(phase, detail, std::move(stage));
        return;
    }
    send(std::move(event));
}

void ScanProgressReporter::step(const std::string& text, ScanLogLine::Kind kind) {
    std::optional<ScanWorkflowProgress> event;
    {
        std::lock_guard guard(lock_);
        const Date now = clock_();
        addLine(now, kind, text);
        event = makeEvent(now, estimator_.snapshot(now));
    }
    send(std::move(event));
}

void ScanProgressReporter::finish(const std::vector<Step>& steps, const std::string& text) {
    std::optional<ScanWorkflowProgress> event;
    {
        std::lock_guard guard(lock_);
        const Date now = clock_();
        // Taken before the loop so that a phase which finishes no estimator step still has a
        // snapshot to send.
        ScanProgressEstimator::Snapshot snapshot = estimator_.snapshot(now);
        for (const auto s : steps) snapshot = estimator_.finish(s, now);
        const double d = elapsedSeconds(stageStart_, now);
        // After this, a beginOnce for the same phase starts it afresh.
        running_.reset();
        addLine(now, ScanLogLine::Kind::finish, text + " in " + ScanProgressFormat::duration(d));
        // Counts are throttled, so the last one shown may lie short of the total; a stage with a
        // known total ends full.
        if (stage_ && stage_->total) stage_->done = *stage_->total;
        event = makeEvent(now, snapshot);
    }
    send(std::move(event));
}

void ScanProgressReporter::complete(const std::string& text) {
    std::optional<ScanWorkflowProgress> event;
    {
        std::lock_guard guard(lock_);
        const Date now = clock_();
        const auto snapshot = estimator_.complete(now);
        phase_ = Phase::complete;
        stage_.reset();
        detail_ = "Done";
        addLine(now, ScanLogLine::Kind::finish, text, Phase::complete);
        event = makeEvent(now, snapshot);
    }
    send(std::move(event));
}

void ScanProgressReporter::walk(long long items, std::int64_t bytes) {
    std::optional<ScanWorkflowProgress> event;
    {
        std::lock_guard guard(lock_);
        const Date now = clock_();
        // The estimator gets every report, even those that lead to no event.
        const auto snapshot = estimator_.walk(items, bytes, now);
        // The walk counts every entry, folders too: items, not files.
        stage_ = ScanStageCount{items, std::nullopt, ScanStageCount::Unit::rows, bytes};
        const std::string totals = ScanProgressFormat::counted(items, "{} item", "{} items") + ", " +
                                   ScanProgressFormat::bytes(bytes);
        detail_ = ScanWorkflowProgress::displayName(phase_) + ": " + totals;
        event = throttle(now, snapshot, items, totals + " so far, ");
    }
    send(std::move(event));
}

// For a walk whose shown count differs from its cost units: units feed the estimator, while done
// and total are shown and set the rate.
void ScanProgressReporter::walkUnits(long long units, long long done, long long total,
                                     ScanStageCount::Unit unit, const std::string& label) {
    std::optional<ScanWorkflowProgress> event;
    {
        std::lock_guard guard(lock_);
        const Date now = clock_();
        // Zero bytes changes nothing, because the estimator keeps the larger of the old and new
        // values.
        const auto snapshot = estimator_.walk(units, 0, now);
        stage_ = ScanStageCount{done, total, unit, std::nullopt};
        detail_ = countedDetail(label, done, total, unit);
        event = throttle(now, snapshot, done, detail_ + ", ");
    }
    send(std::move(event));
}

void ScanProgressReporter::progress(Step step, long long done, long long total, ScanStageCount::Unit unit,
                                    const std::optional<std::string>& label,
                                    std::optional<long long> stepUnits) {
    std::optional<ScanWorkflowProgress> event;
    {
        std::lock_guard guard(lock_);
        const Date now = clock_();
        // stepUnits is for a step whose shown count is not in the units the estimator prices;
        // without it, done serves both.
        const auto snapshot = estimator_.progress(step, stepUnits.value_or(done), now);
        stage_ = ScanStageCount{done, total, unit, std::nullopt};
        detail_ = countedDetail(label.value_or(ScanWorkflowProgress::displayName(phase_)), done, total, unit);
        // Whole percent, rounded down: 2 of 3 gives 66. A total of zero shows 0 instead of
        // dividing by it.
        const long long percent = total > 0 ? done * 100 / total : 0;
        event = throttle(now, snapshot, done, detail_ + " (" + std::to_string(percent) + "%), ");
    }
    send(std::move(event));
}

void ScanProgressReporter::walkFinished(long long rows) {
    std::lock_guard guard(lock_);
    estimator_.walkFinished(rows, clock_());
}

void ScanProgressReporter::failures(const std::vector<ScanFailure>& list) {
    if (list.empty()) return;
    std::optional<ScanWorkflowProgress> event;
    {
        std::lock_guard guard(lock_);
        const Date now = clock_();
        pendingFailures_.insert(pendingFailures_.end(), list.begin(), list.end());
        long long n = 0;
        // A failure with a count of zero still stands for one item, so counts of 0 and 3 add up to
        // 4.
        for (const auto& f : list) n += std::max<long long>(1, f.count);
        addLine(now, ScanLogLine::Kind::problem,
                ScanProgressFormat::count(n) + (n == 1 ? " item" : " items") + " could not be read");
        event = makeEvent(now, estimator_.snapshot(now));
    }
    send(std::move(event));
}

void ScanProgressReporter::resize(const ScanSizeEstimate& size) {
    std::lock_guard guard(lock_);
    estimator_.resize(size, clock_());
}

// For a count that starts again from zero within a phase; with the old mark the next rate would
// come out negative.
void ScanProgressReporter::resetRate() {
    std::lock_guard guard(lock_);
    const Date now = clock_();
    rateMarkAt_ = now;
    rateMarkDone_ = 0;
    lastLog_ = now;
}

}  // namespace velmora
