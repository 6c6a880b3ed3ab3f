// The one place where a scan's progress events and log lines are made. Every
// phase of the pipeline and every walk task reports here; the reporter keeps
// the current phase, detail and stage, feeds the scan's estimator, writes the
// log, throttles frequent count updates (one event per tick interval, one
// progress line per log interval) and hands events to the callback on the
// reporting thread, outside its lock.
#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Model/Date.hpp"
#include "Workflow/ScanProgressEstimator.hpp"
#include "Workflow/ScanWorkflowProgress.hpp"

namespace velmora {

class ScanProgressReporter final {
public:
    using Emit = std::function<void(const ScanWorkflowProgress&)>;
    using Clock = std::function<Date()>;
    using Phase = ScanWorkflowProgress::Phase;
    using Step = ScanProgressEstimator::Step;

    // The system clock.
    static Date systemNow();

    ScanProgressReporter(ScanProgressEstimator estimator, double tickInterval, double logInterval,
                         Clock clock, Emit emit);
    ScanProgressReporter(const ScanProgressReporter&) = delete;
    ScanProgressReporter& operator=(const ScanProgressReporter&) = delete;

    void begin(Phase phase, const std::string& detail, std::optional<ScanStageCount> stage);
    void beginOnce(Phase phase, const std::string& detail, std::optional<ScanStageCount> stage);
    void step(const std::string& text, ScanLogLine::Kind kind);
    void finish(const std::vector<Step>& steps, const std::string& text);
    void complete(const std::string& text);
    // The walk's running totals: its entries (files and folders) and bytes.
    void walk(long long items, std::int64_t bytes);
    void walkUnits(long long units, long long done, long long total, ScanStageCount::Unit unit,
                   const std::string& label);
    void progress(Step step, long long done, long long total, ScanStageCount::Unit unit,
                  const std::optional<std::string>& label = std::nullopt,
                  std::optional<long long> stepUnits = std::nullopt);
    void walkFinished(long long rows);
    void failures(const std::vector<ScanFailure>& list);
    void resize(const ScanSizeEstimate& size);
    void resetRate();

    // The estimator as it stands, for tests and diagnostics.
    ScanProgressEstimator estimator() const;

private:
    void addLine(Date now, ScanLogLine::Kind kind, const std::string& text, Phase phase);
    void addLine(Date now, ScanLogLine::Kind kind, const std::string& text) {
        addLine(now, kind, text, phase_);
    }
    ScanWorkflowProgress makeEvent(Date now, const ScanProgressEstimator::Snapshot& snapshot);
    // Writes a progress line when one is due; returns the event when one is due.
    std::optional<ScanWorkflowProgress> throttle(Date now, const ScanProgressEstimator::Snapshot& snapshot,
                                                 long long rateDone, const std::string& lineText);
    double rate(long long done, Date now);
    void send(std::optional<ScanWorkflowProgress> event) const;

    mutable std::mutex lock_;
    const Emit emit_;
    const Clock clock_;
    const double tickInterval_;
    const double logInterval_;
    ScanProgressEstimator estimator_;
    Phase phase_ = Phase::scanning;
    std::optional<ScanStageCount> stage_;
    std::string detail_ = "Starting";
    std::vector<ScanLogLine> pendingLog_;
    std::vector<ScanFailure> pendingFailures_;
    Date lastTick_ = distantPast();
    Date lastLog_ = distantPast();
    Date stageStart_;
    std::optional<Phase> running_;
    Date rateMarkAt_;
    long long rateMarkDone_ = 0;
};

}  // namespace velmora
