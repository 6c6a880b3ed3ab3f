// A compaction service for the Index settings' tests and views: figures,
// refusal and thresholds as the test sets them, reads that can be held back
// until released, a compaction that ends when the test fulfils it, and counts
// of what was asked.
#pragma once

#include <atomic>
#include <future>
#include <mutex>
#include <optional>
#include <stdexcept>

#include "State/IndexMaintaining.hpp"

namespace velmora::test {

class ScriptedIndexMaintaining : public IndexMaintaining {
public:
    explicit ScriptedIndexMaintaining(IndexCompactThresholds thresholds = IndexCompactThresholds::standard())
        : thresholds_(thresholds) {}

    IndexFileStats stats() const override {
        ++statsCalls;
        std::shared_future<void> gate;
        {
            std::lock_guard lock(mutex_);
            gate = gate_;
        }
        if (gate.valid()) gate.wait();
        if (failStats) throw std::runtime_error("The index could not be read.");
        std::lock_guard lock(mutex_);
        return figures;
    }
    std::optional<IndexCompactError> preflight(const IndexFileStats&) const override {
        std::lock_guard lock(mutex_);
        return refusal;
    }
    std::future<IndexCompactResult> compact() const override {
        ++compactCalls;
        return compaction.get_future();
    }
    IndexCompactThresholds thresholds() const override { return thresholds_; }

    // Ends a compaction still waited for (with no figures), so that a pool
    // thread waiting on it can finish.
    void endPendingCompaction() {
        if (compactCalls > 0 && !ended_.exchange(true)) compaction.set_value(IndexCompactResult{});
    }

    // Reads wait until release().
    void hold() {
        std::lock_guard lock(mutex_);
        gatePromise_ = std::promise<void>();
        gate_ = gatePromise_.get_future().share();
    }
    void release() {
        std::lock_guard lock(mutex_);
        gatePromise_.set_value();
        gate_ = {};
    }

    // Set before the reads that should see them.
    IndexFileStats figures;
    std::optional<IndexCompactError> refusal;
    std::atomic<bool> failStats = false;
    mutable std::atomic<int> statsCalls = 0;
    mutable std::atomic<int> compactCalls = 0;
    // Fulfilled by the test (or endPendingCompaction); one compaction per service.
    mutable std::promise<IndexCompactResult> compaction;

private:
    IndexCompactThresholds thresholds_;
    std::atomic<bool> ended_ = false;
    mutable std::mutex mutex_;
    std::promise<void> gatePromise_;
    std::shared_future<void> gate_;
};

}  // namespace velmora::test
