/*
 * Turns counts of work into a shown fraction and a time left by pricing each step's units in
 * seconds. Every update except complete() ends in advance, which compares the nominal work done
 * with the previous mark and moves the fraction, the speed and the time left. Steps without a
 * count of their own are sized by the walk's estimate, so a change in that estimate shifts the
 * whole total. An update at the same instant as the last one leaves speed and time left alone.
 */
#include "Workflow/ScanProgressEstimator.hpp"

#include <algorithm>
#include <cmath>

namespace velmora {

namespace {

using Step = ScanProgressEstimator::Step;

double secondsBetween(Date from, Date to) {
    return std::chrono::duration<double>(to - from).count();
}

// Average bytes per file until the walk has seen enough to know better.
constexpr double kDefaultBytesPerFile = 65536;
constexpr long long kFilesForAverage = 5000;
// With an unknown size the walk's share grows as F / (F + this).
constexpr double kUnknownHalfWay = 150000;
constexpr double kMaxShownFraction = 0.999;

}  // namespace

ScanProgressEstimator::Costs ScanProgressEstimator::Costs::measured() {
    Costs costs;
    // The order is that of Step. Classify and annotate cost nothing, so finishing them does not
    // move the raw fraction. With 1,000,000 rows and 16 detectors the total is 27 + 1 + 1.5 + 8 =
    // 37.5 nominal seconds.
    costs.perUnit = {2.7e-5, 0, 0, 1e-6, 1.5e-6, 0.5};
    costs.incrementalRow = 5e-6;
    costs.rowsPerChangedFolder = 60;
    return costs;
}

ScanProgressEstimator::ScanProgressEstimator(ScanSizeEstimate size, long long detectorCount, Costs costs,
                                             Date startedAt)
    : size_(size),
      costs_(costs),
      detectorCount_(std::max<long long>(0, detectorCount)),
      startedAt_(startedAt),
      lastAt_(startedAt) {}

double ScanProgressEstimator::walkTotalEstimate() const {
    // The real row count, once walkFinished has set it, replaces every guess, and with it the size
    // of the steps that borrow the walk's total.
    if (walkRows_) return static_cast<double>(*walkRows_);
    const double files = static_cast<double>(walkFiles_);
    double guess = 0;
    switch (size_.kind) {
        case ScanSizeEstimate::Kind::previousScan:
            guess = static_cast<double>(size_.records);
            break;
        case ScanSizeEstimate::Kind::volumeBytes: {
            double average = kDefaultBytesPerFile;
            // The measured average is used only after 5,000 files, because a few very large or
            // tiny files at the start would swing the estimate.
            if (walkFiles_ >= kFilesForAverage && walkBytes_ > 0) {
                average = std::max(1.0, static_cast<double>(walkBytes_) / files);
            }
            guess = static_cast<double>(size_.bytes) / average;
            break;
        }
        case ScanSizeEstimate::Kind::incremental:
            // For example, 1,000 records and 10 changed folders at 60 rows each give 1,600 units.
            guess = static_cast<double>(size_.records) +
                    static_cast<double>(size_.folders) * costs_.rowsPerChangedFolder;
            break;
        case ScanSizeEstimate::Kind::unknown:
            guess = 2 * files + 50000;
            break;
    }
    // Keeps the total at least 5% above what was already walked, so an outgrown guess does not
    // show the walk as done: a guess of 100,000 with 200,000 walked becomes 210,000.
    return std::max({guess, 1.05 * files, 1.0});
}

double ScanProgressEstimator::cost(Step step) const {
    if (step == Step::walk && size_.kind == ScanSizeEstimate::Kind::incremental) return costs_.incrementalRow;
    return costs_.perUnit[index(step)];
}

double ScanProgressEstimator::total(Step step) const {
    if (step == Step::devCaches) return static_cast<double>(detectorCount_);
    if (step == Step::walk) return walkTotalEstimate();
    if (totals_[index(step)]) return *totals_[index(step)];
    return walkTotalEstimate();
}

double ScanProgressEstimator::doneUnits(Step step) const {
    const double all = total(step);
    if (finished_[index(step)]) return all;
    // Without the cap, a step that reports more units than its total would push the raw fraction
    // past 1.
    return std::min(done_[index(step)], all);
}

double ScanProgressEstimator::nominalTotal() const {
    double sum = 0;
    for (std::size_t i = 0; i < stepCount; ++i)
        sum += total(static_cast<Step>(i)) * cost(static_cast<Step>(i));
    return sum;
}

double ScanProgressEstimator::nominalDone() const {
    double sum = 0;
    for (std::size_t i = 0; i < stepCount; ++i) {
        sum += doneUnits(static_cast<Step>(i)) * cost(static_cast<Step>(i));
    }
    return sum;
}

ScanProgressEstimator::Snapshot ScanProgressEstimator::advance(Date now) {
    const double T = nominalTotal();
    const double D = nominalDone();
    const double L = lastNominalDone_;
    const double deltaDone = std::max(D - L, 0.0);
    const bool sizeUnknown = size_.kind == ScanSizeEstimate::Kind::unknown;

    if (!sizeUnknown || walkHasFinished()) {
        // Moves by the share of the remaining work just done. With T 100, L 40, D 55 and a
        // fraction of 0.4, this adds 0.6 * 15 / 60 and gives 0.55.
        if (T - L > 0 && deltaDone > 0) fraction_ += (1 - fraction_) * std::min(deltaDone / (T - L), 1.0);
    } else {
        const double share = T > 0 ? cost(Step::walk) * walkTotalEstimate() / T : 0;
        const double files = static_cast<double>(walkFiles_);
        // With no size to measure against, the fraction follows a curve that never reaches the
        // walk's share: at 150,000 files it stands at half of it.
        fraction_ = std::max(fraction_, share * files / (files + kUnknownHalfWay));
    }

    const double dt = secondsBetween(lastAt_, now);
    const double raw = T > 0 ? D / T : 0;
    if (raw > fraction_ && walkHasFinished()) {
        // Once the walk has ended every step's size is known, so the raw
        // fraction is the share of the stages' weights done, not a guess to
        // ease towards; the stages after the walk often pass too quickly for
        // easing to catch up with the drop in the total at the walk's end.
        fraction_ = raw;
    } else if (raw > fraction_ && dt > 0) {
        // Closes about 63% of the gap in 0.7 seconds, whatever the number of updates in that time.
        fraction_ += (1 - std::exp(-dt / 0.7)) * (raw - fraction_);
    }
    fraction_ = std::min(fraction_, kMaxShownFraction);

    if (dt > 0) {
        const double instant = deltaDone / dt;
        // The speed stays unset until some work is done, so an idle start does not count as a
        // speed of zero.
        if (speed_ || deltaDone > 0) {
            speed_ = speed_ ? *speed_ + (instant - *speed_) * (1 - std::exp(-0.125 * dt)) : instant;
            if (*speed_ > 0) {
                const double fresh = std::max(T - D, 0.0) / *speed_;
                if (!eta_) {
                    eta_ = fresh;
                } else {
                    // The old estimate first runs down by the time passed and then leans towards
                    // the fresh one: 20 seconds left, one second later and a fresh value of 23,
                    // gives 19 + 4 * 0.22, about 19.9.
                    const double previous = std::max(*eta_ - dt, 0.0);
                    eta_ = previous + (fresh - previous) * (1 - std::exp(-0.25 * dt));
                }
            }
        }
        lastAt_ = now;
    }
    // The mark does not fall when a shrinking total lowers D, so the same work is not counted
    // twice.
    lastNominalDone_ = std::max(lastNominalDone_, D);
    return snapshot(now);
}

ScanProgressEstimator::Snapshot ScanProgressEstimator::snapshot(Date at) const {
    Snapshot snap;
    snap.fraction = fraction_;
    snap.elapsed = secondsBetween(startedAt_, at);
    const bool sizeKnown = size_.kind != ScanSizeEstimate::Kind::unknown || walkHasFinished();
    // Time left is withheld until ten seconds and 2% have passed and the size is known, as early
    // values jump about.
    if (eta_ && snap.elapsed >= stableAfterSeconds && fraction_ >= stableAfterFraction && sizeKnown &&
        speed_ && *speed_ > 0) {
        // Counts down between updates without changing any state: 30 seconds at the last update
        // reads 26 four seconds later.
        snap.secondsLeft = std::max(*eta_ - secondsBetween(lastAt_, at), 0.0);
    }
    return snap;
}

// Takes running totals, not increments; a lower value that arrives late is ignored.
ScanProgressEstimator::Snapshot ScanProgressEstimator::walk(long long files, std::int64_t bytes, Date at) {
    walkFiles_ = std::max(walkFiles_, files);
    walkBytes_ = std::max(walkBytes_, bytes);
    done_[index(Step::walk)] = static_cast<double>(walkFiles_);
    return advance(at);
}

ScanProgressEstimator::Snapshot ScanProgressEstimator::walkFinished(long long rows, Date at) {
    walkRows_ = rows;
    walkFiles_ = std::max(walkFiles_, rows);
    done_[index(Step::walk)] = static_cast<double>(walkFiles_);
    totals_[index(Step::walk)] = static_cast<double>(walkFiles_);
    finished_[index(Step::walk)] = true;
    return advance(at);
}

ScanProgressEstimator::Snapshot ScanProgressEstimator::progress(Step step, long long done, Date at) {
    done_[index(step)] = std::max(done_[index(step)], static_cast<double>(done));
    return advance(at);
}

ScanProgressEstimator::Snapshot ScanProgressEstimator::finish(Step step, Date at) {
    finished_[index(step)] = true;
    return advance(at);
}

ScanProgressEstimator::Snapshot ScanProgressEstimator::resize(const ScanSizeEstimate& size, Date at) {
    size_ = size;
    // A new size can lower the nominal work done. The mark has to come down with it, or further
    // work would add nothing until it passed the old mark.
    lastNominalDone_ = std::min(lastNominalDone_, nominalDone());
    return advance(at);
}

// Skips advance, whose cap would hold the fraction at 0.999. For the same reason no other update
// may follow.
ScanProgressEstimator::Snapshot ScanProgressEstimator::complete(Date at) {
    finished_.fill(true);
    fraction_ = 1;
    eta_ = 0.0;
    lastAt_ = at;
    return Snapshot{1, 0.0, secondsBetween(startedAt_, at)};
}

}  // namespace velmora
