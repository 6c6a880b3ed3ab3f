// The whole scan's progress from a nominal cost model: every step costs some
// seconds per unit, every step's units are known or estimated, and the raw
// fraction is the share of nominal cost done. The shown fraction only moves
// forward (by the share of the remaining work done since the last update),
// eases towards the raw fraction while the walk runs and is at least the raw
// fraction once the walk has ended, stays at most 0.999 until complete(), and
// the speed and time left are smoothed over time. A plain value: its owner
// (the progress reporter) serialises every call.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "Model/Date.hpp"
#include "Workflow/ScanSizeEstimate.hpp"

namespace velmora {

class ScanProgressEstimator {
public:
    enum class Step { walk, classify, annotate, appRollups, mapRollups, devCaches };
    static constexpr std::size_t stepCount = 6;

    struct Costs {
        std::array<double, stepCount> perUnit{};  // seconds per unit of each step
        double incrementalRow = 0;                // per walk unit of an incremental update
        double rowsPerChangedFolder = 0;

        bool operator==(const Costs&) const = default;

        // The one cost table the pipeline uses.
        static Costs measured();
    };

    struct Snapshot {
        double fraction = 0;
        std::optional<double> secondsLeft;
        double elapsed = 0;

        bool operator==(const Snapshot&) const = default;
    };

    static constexpr double stableAfterSeconds = 10;
    static constexpr double stableAfterFraction = 0.02;

    ScanProgressEstimator(ScanSizeEstimate size, long long detectorCount, Costs costs, Date startedAt);

    Snapshot walk(long long files, std::int64_t bytes, Date at);
    Snapshot walkFinished(long long rows, Date at);
    Snapshot progress(Step step, long long done, Date at);
    Snapshot finish(Step step, Date at);
    Snapshot resize(const ScanSizeEstimate& size, Date at);
    Snapshot complete(Date at);
    Snapshot snapshot(Date at) const;

    double nominalTotal() const;
    double nominalDone() const;
    double walkTotalEstimate() const;

    const ScanSizeEstimate& size() const { return size_; }
    double fraction() const { return fraction_; }

    bool operator==(const ScanProgressEstimator&) const = default;

private:
    static std::size_t index(Step step) { return static_cast<std::size_t>(step); }
    double cost(Step step) const;
    double total(Step step) const;
    double doneUnits(Step step) const;
    bool walkHasFinished() const { return finished_[index(Step::walk)]; }
    Snapshot advance(Date now);

    ScanSizeEstimate size_;
    Costs costs_;
    long long detectorCount_ = 0;
    Date startedAt_;
    std::array<double, stepCount> done_{};
    std::array<std::optional<double>, stepCount> totals_{};
    std::array<bool, stepCount> finished_{};
    long long walkFiles_ = 0;
    std::int64_t walkBytes_ = 0;
    std::optional<long long> walkRows_;
    double fraction_ = 0;
    double lastNominalDone_ = 0;
    Date lastAt_;
    std::optional<double> speed_;
    std::optional<double> eta_;
};

}  // namespace velmora
