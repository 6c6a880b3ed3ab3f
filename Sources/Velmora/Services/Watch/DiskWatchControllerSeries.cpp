// The disk watch's published data (the 30-day and 24-hour used-space series,
// the day's change, the forecast, the open and last events) and the opening
// of an event in Time Range.
#include <exception>

#include "DiskWatch/DiskForecastRules.hpp"
#include "DiskWatch/DiskWatchStore.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Platform/Calendar.hpp"
#include "Services/Watch/DiskWatchController.hpp"
#include "Services/Watch/WatchWindowing.hpp"
#include "State/Detached.hpp"
#include "State/VelmoraAppState.hpp"

namespace velmora {

namespace {

// 30 days.
constexpr std::chrono::seconds seriesWindow{2'592'000};
constexpr std::chrono::seconds dayWindow{86'400};
// 730 days, about two years.
constexpr std::chrono::seconds lastEventWindow{63'072'000};
// Over a full 30 days this makes each step of the chart three hours wide.
constexpr std::size_t chartPoints = 240;

// Used as every disk view counts it: df's, root's reserve not used. A sample
// stored before its used figure was kept charts as it was stored (total less
// available): a past reading cannot be read again.
std::int64_t usedBytes(const VolumeSample& sample) {
    return sample.chartedUsed();
}

DiskWatchController::UsedPoint pointOf(const VolumeSample& sample) {
    return {sample.takenAt, usedBytes(sample)};
}

// A failed read counts as nothing read.
template <class Read, class T>
void readInto(T& into, Read&& read) {
    // The assignment happens only after the read has returned, so a throwing read leaves the
    // target at its earlier value. Each read is wrapped separately, so one failure does not lose
    // the others.
    try {
        into = read();
    } catch (const std::exception&) {
    }
}

}  // namespace

// The latest sample anchors all the rest: it names the volume, and the windows count back from its
// time, not from now. After a long pause in sampling the chart therefore still shows the last 30
// days that were recorded.
DiskWatchController::SeriesRead DiskWatchController::readSeries(IndexStore& store) {
    SeriesRead read;
    readInto(read.latest, [&] { return DiskWatchStore::latestVolumeSample(store, std::nullopt); });
    // Without a sample there is no volume to ask about, and the other fields stay empty.
    if (!read.latest) return read;
    const auto& volume = read.latest->volumeUUID;
    const Date latestAt = read.latest->takenAt;
    readInto(read.samples,
             [&] { return DiskWatchStore::volumeSamples(store, volume, latestAt - seriesWindow); });
    readInto(read.openEvents, [&] { return DiskWatchStore::openGrowthEvents(store, volume); });
    readInto(read.lastEvent, [&]() -> std::optional<GrowthEvent> {
        // The upper bound is left open on purpose, so an event later than the latest sample is
        // found too. The last entry is taken, so this depends on the store listing the newest
        // event at the end.
        auto events = DiskWatchStore::growthEvents(store, latestAt - lastEventWindow,
                                                   DiskWatchController::distantFuture, volume);
        if (events.empty()) return std::nullopt;
        return std::move(events.back());
    });
    return read;
}

void DiskWatchController::refresh(Done done) {
    runDetached(
        services_.pool, this, [store = store_] { return readSeries(*store); },
        [this, done = std::move(done)](DetachedResult<SeriesRead> result) {
            // A failed read becomes an empty one, so the setters below clear the published values
            // instead of keeping old ones.
            SeriesRead read = std::move(result).valueOr(SeriesRead{});
            std::vector<UsedPoint> day;
            if (read.latest) {
                const Date from = read.latest->takenAt - dayWindow;
                for (const auto& sample : read.samples) {
                    // A sample exactly 24 hours before the latest one still counts; dayDelta draws
                    // the same limit.
                    if (sample.takenAt >= from) day.push_back(pointOf(sample));
                }
            }
            // Assigned in one run, in this order; each notifies only on a change.
            setLatestSample(read.latest);
            setUsedSeries(downsample(read.samples, chartPoints));
            setDaySeries(std::move(day));
            setDayDelta(dayDelta(read.samples));
            // The samples are used by several calls here and so are passed without moving; the
            // forecast is measured from now, unlike the windows above.
            setForecast(DiskForecastRules::forecast(read.samples, now(), Calendar::system()));
            setOpenEvents(std::move(read.openEvents));
            setLastEvent(std::move(read.lastEvent));
            if (done) done();
        });
}

std::vector<DiskWatchController::UsedPoint> DiskWatchController::downsample(
    const std::vector<VolumeSample>& samples, std::size_t maxPoints) {
    // Needs the samples in rising order of time. The span is cut into equal steps and the last
    // sample of each step stands for it. With 36,000 seconds and 240 points a step is 150 seconds:
    // samples at 0, 100 and 160 fall into steps 0, 0 and 1, and the one at 100 replaces the one at
    // 0. Steps without a sample give no point.
    std::vector<UsedPoint> points;
    if (samples.empty() || maxPoints == 0) return points;
    const Date first = samples.front().takenAt;
    using Seconds = std::chrono::duration<double>;
    const double span = std::chrono::duration_cast<Seconds>(samples.back().takenAt - first).count();
    // The floor of one second keeps the width above zero when there is one sample or all share one
    // time.
    const double width = std::max(span, 1.0) / static_cast<double>(maxPoints);
    std::optional<std::int64_t> lastBucket;
    for (const auto& sample : samples) {
        const double offset = std::chrono::duration_cast<Seconds>(sample.takenAt - first).count();
        const auto bucket = static_cast<std::int64_t>(offset / width);
        // Empty before the first sample and so equal to no bucket, which means that a point exists
        // whenever the last one is replaced.
        if (lastBucket == bucket) {
            points.back() = pointOf(sample);
        } else {
            points.push_back(pointOf(sample));
        }
        lastBucket = bucket;
    }
    return points;
}

std::optional<std::int64_t> DiskWatchController::dayDelta(const std::vector<VolumeSample>& samples) {
    if (samples.empty()) return std::nullopt;
    const VolumeSample& last = samples.back();
    const Date from = last.takenAt - dayWindow;
    // Finds a sample in every case, since the last one lies inside its own window. With samples
    // 30, 20 and 0 hours before the last, using 100, 104 and 110 GB, the one at 20 hours is the
    // first inside and the change is 6 GB.
    const auto first = std::find_if(samples.begin(), samples.end(),
                                    [&](const VolumeSample& sample) { return sample.takenAt >= from; });
    // A single reading in the window gives no change at all, which is not the same as a change of
    // zero.
    if (!(first->takenAt < last.takenAt)) return std::nullopt;
    return usedBytes(last) - usedBytes(*first);
}

void DiskWatchController::openEvent(std::optional<std::int64_t> eventId) {
    if (eventId) {
        // Set before the tab is switched, so that whatever reacts to the switch already finds the
        // event.
        if (state_) state_->setPendingGrowthEventId(eventId);
        // Not awaited; a failure leaves the event unacknowledged.
        runDetached(
            services_.pool, this,
            [store = store_, id = *eventId, at = now()] {
                DiskWatchStore::acknowledgeGrowthEvent(*store, id, at);
            },
            [](DetachedResult<void>) {});
    }
    // Also reached without an event: the call then just opens Time Range.
    if (state_ && state_->selectedTab() != AppTab::timeRange) state_->setSelectedTab(AppTab::timeRange);
    WatchWindowing::shared().showMainWindow();
}

}  // namespace velmora
