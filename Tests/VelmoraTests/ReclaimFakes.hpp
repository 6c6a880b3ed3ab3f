// Stand-ins for a reclaim session's surroundings: a log of what happened in
// order, gates a worker waits on, a step runner that answers from scripts
// (and may wait at a gate first), a free-space meter that reads from a list,
// a ledger recorder that only records what it was told, and a host whose
// hooks write to the log. Nothing here sleeps: tests open the gates and wait
// for the log.
#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QObject>
#include <QTest>
#include <QThreadPool>

#include "Action/ScannedItems.hpp"
#include "Ledger/FreeSpaceMeter.hpp"
#include "Model/ReclaimPlanItem.hpp"
#include "State/LedgerRecording.hpp"
#include "State/ReclaimSession.hpp"
#include "State/ReclaimStepRunner.hpp"
#include "TestGate.hpp"

namespace velmora::test {

// Lines in the order they happened, from any thread.
class EventLog {
public:
    void add(std::string line) {
        std::lock_guard held(lock_);
        lines_.push_back(std::move(line));
    }
    std::vector<std::string> lines() const {
        std::lock_guard held(lock_);
        return lines_;
    }
    bool contains(const std::string& line) const {
        const auto all = lines();
        return std::find(all.begin(), all.end(), line) != all.end();
    }
    void clear() {
        std::lock_guard held(lock_);
        lines_.clear();
    }

private:
    mutable std::mutex lock_;
    std::vector<std::string> lines_;
};

// A gate a worker waits at until the test opens it.
using Gate = TestGate;

// Answers each call with its script; a call with a gate waits for it first.
class ScriptedRunner : public ReclaimStepRunner {
public:
    explicit ScriptedRunner(EventLog& log) : log_(log) {}

    std::function<ReclaimOutcome(const ReclaimPlan&)> onExecute;
    std::function<ReclaimOutcome(const ReclaimOutcome&)> onRetry;
    std::function<ReclaimRunner::Undone(const ReclaimOutcome&)> onUndo;
    // The outcome with its pending work done, unless scripted.
    std::function<ReclaimOutcome(const ReclaimOutcome&)> onUpdate;
    std::shared_ptr<Gate> executeGate;
    std::shared_ptr<Gate> updateGate;
    // The base outcome each retry and undo was given.
    std::vector<ReclaimOutcome> bases;

    ReclaimOutcome execute(const ReclaimPlan& plan) override {
        log_.add("execute");
        if (executeGate) executeGate->pass();
        return onExecute ? onExecute(plan) : ReclaimOutcome(plan.scanId, {});
    }
    ReclaimOutcome executeRetry(const ReclaimOutcome& outcome) override {
        log_.add("retry");
        remember(outcome);
        return onRetry ? onRetry(outcome) : outcome;
    }
    ReclaimRunner::Undone undo(const ReclaimOutcome& outcome) override {
        log_.add("undo");
        remember(outcome);
        return onUndo ? onUndo(outcome) : ReclaimRunner::Undone{outcome, {}};
    }
    ReclaimOutcome updateIndex(const ReclaimOutcome& outcome) override {
        log_.add("update");
        if (updateGate) updateGate->pass();
        if (onUpdate) return onUpdate(outcome);
        ReclaimOutcome done = outcome;
        done.pendingEdits.clear();
        done.pendingMeasure.clear();
        return done;
    }

private:
    using Undone = ReclaimRunner::Undone;
    void remember(const ReclaimOutcome& outcome) {
        std::lock_guard held(lock_);
        bases.push_back(outcome);
    }

    EventLog& log_;
    std::mutex lock_;
};

// Reads free space from a list (the last value repeats); counts its reads.
struct ScriptedMeter {
    std::shared_ptr<std::mutex> lock = std::make_shared<std::mutex>();
    std::shared_ptr<std::deque<std::int64_t>> values = std::make_shared<std::deque<std::int64_t>>();
    std::shared_ptr<int> reads = std::make_shared<int>(0);

    FreeSpaceMeter meter() const {
        return FreeSpaceMeter(
            [lock = lock, values = values, reads = reads]() -> std::optional<FreeSpaceReading> {
                std::lock_guard held(*lock);
                ++*reads;
                if (values->empty()) return std::nullopt;
                const std::int64_t value = values->front();
                if (values->size() > 1) values->pop_front();
                return FreeSpaceReading{value, value, Date{}};
            },
            [](double, std::stop_token) {});
    }
    int readCount() const {
        std::lock_guard held(*lock);
        return *reads;
    }
};

// Writes what it is told to the log and keeps each run's settle callback.
class RecordingRecorder : public LedgerRecording {
public:
    explicit RecordingRecorder(EventLog& log) : log_(log) {}

    void attemptRan(const std::string& planId, std::set<std::string> paths,
                    std::optional<FreeSpaceReading> before, std::optional<FreeSpaceReading> after,
                    OnSettled onSettled) override {
        std::string line = "attempt " + planId;
        for (const auto& path : paths) line += " " + path;
        log_.add(line);
        std::lock_guard held(lock_);
        attempts.push_back({planId, before, after, std::move(onSettled)});
    }
    void indexSettled(const std::string& planId, ReclaimOutcome) override {
        log_.add("indexSettled " + planId);
    }
    void undone(const std::vector<std::string>& planIds, const std::vector<std::string>& paths) override {
        std::string line = "undone";
        for (const auto& planId : planIds) line += " " + planId + ":";
        for (const auto& path : paths) line += " " + path;
        log_.add(line);
    }

    struct Attempt {
        std::string planId;
        std::optional<FreeSpaceReading> before;
        std::optional<FreeSpaceReading> after;
        OnSettled onSettled;
    };
    std::vector<Attempt> attempts;

    // The maker a ledger session takes: always this recorder.
    static LedgerRecording::Make maker(std::shared_ptr<RecordingRecorder> recorder) {
        return [recorder](std::shared_ptr<IndexStore>, FreeSpaceMeter, OnRecord) {
            return std::shared_ptr<LedgerRecording>(recorder);
        };
    }

private:
    EventLog& log_;
    std::mutex lock_;
};

// A host whose hooks write "refresh" and "reclaimChanged" to the log.
inline ReclaimSessionHost loggingHost(EventLog& log, QThreadPool& pool, QObject& context,
                                      ReclaimActivity& activity) {
    ReclaimSessionHost host;
    host.pool = &pool;
    host.context = &context;
    host.activity = &activity;
    host.refreshVolumeAfterFreeing = [&log] { log.add("refresh"); };
    host.reclaimChangedIndex = [&log](std::function<void()> done) {
        log.add("reclaimChanged");
        if (done) done();
    };
    return host;
}

// The system runner over an index, whose runs wait at a gate first (when
// one is set) and are counted (when a counter is given).
class GatedSystemRunner : public ReclaimStepRunner {
public:
    GatedSystemRunner(IndexStore& store, std::shared_ptr<Gate> gate, std::atomic<int>* runs = nullptr)
        : runner_(ReclaimStepRunner::system(store)), gate_(std::move(gate)), runs_(runs) {}
    ReclaimOutcome execute(const ReclaimPlan& plan) override {
        if (runs_ != nullptr) ++*runs_;
        if (gate_) gate_->pass();
        return runner_->execute(plan);
    }
    ReclaimOutcome executeRetry(const ReclaimOutcome& outcome) override {
        return runner_->executeRetry(outcome);
    }
    ReclaimRunner::Undone undo(const ReclaimOutcome& outcome) override { return runner_->undo(outcome); }
    ReclaimOutcome updateIndex(const ReclaimOutcome& outcome) override {
        return runner_->updateIndex(outcome);
    }

private:
    std::shared_ptr<ReclaimStepRunner> runner_;
    std::shared_ptr<Gate> gate_;
    std::atomic<int>* runs_;
};

// A plan item at a path of the given size (a Trash move).
inline ReclaimPlanItem trashItem(const std::string& path, std::int64_t size) {
    return {ReclaimPlanItem::fileURL(path), size, ReclaimSafety::confirm, CleanCommand::removeDirectory(),
            ReclaimSource::path(path.substr(path.rfind('/') + 1))};
}

// The same of a file that is there now and that no scan recorded, as a
// planner of its own plans it: with what is there as the user reviews it,
// so that the mover can tell it is that file.
inline ReclaimPlanItem reviewedTrashItem(const std::string& path, std::int64_t size) {
    std::vector<ReclaimPlanItem> items{trashItem(path, size)};
    ScannedItems::attachObserved(items);
    return items.front();
}

}  // namespace velmora::test
