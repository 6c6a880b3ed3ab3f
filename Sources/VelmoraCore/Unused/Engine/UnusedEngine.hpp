// Runs the unused detection of one scan: every collector gets the same
// context and runs at the same time on a thread of its own; every candidate
// passes the unused rule; the surviving items, the notes and the worktree
// census are merged into one report (largest first), which `run` stores in
// the index. Callbacks arrive on the collectors' threads, possibly at once
// and out of order. A stop requested through the given token reaches every
// collector (and the children they run); the evaluation then throws
// CancellationError and stores nothing. An engine keeps no state between
// calls and may run several evaluations at once.
#pragma once

#include <functional>
#include <memory>
#include <stop_token>
#include <string>
#include <vector>

#include "IndexStore/IndexStore.hpp"
#include "Unused/UnusedCollector.hpp"
#include "Unused/UnusedIndexReading.hpp"
#include "Unused/UnusedReport.hpp"
#include "UnusedServices/UnusedEnvironment.hpp"

namespace velmora {

class UnusedEngine {
public:
    using Collectors = std::vector<std::shared_ptr<const UnusedCollector>>;

    // What the per-collector callback learns of one finished collector.
    struct CollectorReport {
        std::string name;
        std::int64_t candidates = 0;  // before the rule
        double seconds = 0;           // how long its collect took
        bool operator==(const CollectorReport&) const = default;
    };
    using OnCollector = std::function<void(const CollectorReport&)>;
    // A report of the collectors finished so far, their number and the number of collectors.
    using OnPartial = std::function<void(const UnusedReport&, int finished, int total)>;

    // The store answers the index reads and keeps the report of `run`.
    UnusedEngine(IndexStore& store, UnusedEnvironment environment, Collectors collectors);
    // Any index reader; `run` can store only when it reads an index store.
    UnusedEngine(std::shared_ptr<const UnusedIndexReading> index, UnusedEnvironment environment,
                 Collectors collectors);

    // The collectors of this system, in run order (also the merge order),
    // and the same list for callers that must not write anything: the
    // worktree collector there writes no git objects.
    static Collectors defaultCollectors();
    static Collectors readOnlyCollectors();

    // Runs every collector once and returns the report; stores nothing.
    // Throws CancellationError when `stop` was requested; a collector that
    // throws (none should) fails the evaluation with its error.
    UnusedReport evaluate(const std::string& scanId, const OnCollector& onCollector = {},
                          const OnPartial& onPartial = {}, std::stop_token stop = {}) const;

    // The evaluation, then the report replaces the scan's stored one. Throws
    // UnusedEngineError::missingStore at once (no collector runs) without a
    // store, CancellationError when stopped (nothing stored), and the store's
    // IndexStoreError::writeFailed.
    UnusedReport run(const std::string& scanId, const OnCollector& onCollector = {},
                     const OnPartial& onPartial = {}, std::stop_token stop = {}) const;

private:
    std::shared_ptr<const UnusedIndexReading> index_;
    IndexStore* store_ = nullptr;
    UnusedEnvironment environment_;
    Collectors collectors_;
};

}  // namespace velmora
