/*
 * Turns one volume's samples and events into a list of watch actions without changing its input.
 * evaluate picks the events that belong to the newest sample's volume, then runs the growth rules
 * and the low-space rules separately over the same samples. Both look back from a sample by index:
 * one helper finds what to measure against, another how far back a condition must already hold.
 * Repeated notices are held back by comparing with the figure last reported, taken from the open
 * event or carried over from a closed one. The inner rules rely on evaluate having ruled out an
 * empty sample list.
 */
#include "DiskWatch/DiskWatchRules.hpp"

#include <limits>

namespace velmora::DiskWatchRules {

namespace {

using Samples = std::vector<VolumeSample>;

// Byte figures come from stored rows: absurd values saturate instead of
// overflowing.
std::int64_t saturatingSum(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // A sum can overflow only when both operands have the same sign, so the sign of b alone tells
    // which end was passed.
    return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

std::int64_t saturatingSub(std::int64_t a, std::int64_t b) {
    std::int64_t difference = 0;
    if (!__builtin_sub_overflow(a, b, &difference)) return difference;
    // The direction is the reverse of the sum's: subtracting a negative b pushes the result up.
    // For example, 0 minus the smallest 64-bit value saturates to the largest one.
    return b < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

// Negative when used space shrank since the base sample.
std::int64_t growthBetween(const VolumeSample& sample, const VolumeSample& base) {
    return saturatingSub(sample.usedImportant(), base.usedImportant());
}

// Picks the latest notice of the kind, the higher id winning a tie in time. The loop dereferences
// notifiedAt before any check, so each event passed in must have one; evaluate filters for that.
// If the newest event has no notifiedDelta the result is empty, with no fallback to an older
// notice.
std::optional<PriorNotice> lastNotice(WatchEventKind kind, const std::vector<const GrowthEvent*>& closed) {
    const GrowthEvent* newest = nullptr;
    for (const GrowthEvent* event : closed) {
        if (event->kind != kind) continue;
        if (newest == nullptr || *event->notifiedAt > *newest->notifiedAt ||
            (*event->notifiedAt == *newest->notifiedAt && event->id > newest->id)) {
            newest = event;
        }
    }
    if (newest == nullptr || !newest->notifiedAt || !newest->notifiedDelta) return std::nullopt;
    return PriorNotice{*newest->notifiedAt, *newest->notifiedDelta};
}

// A notice exactly 24 hours old no longer counts.
bool isRecent(const std::optional<PriorNotice>& prior, Date now) {
    return prior && now - prior->at < noticeCarryOver;
}

WatchAction growthNotice(std::int64_t bytes, Date since) {
    return WatchAction::notify(WatchEventKind::growth,
                               WatchNotice{WatchEventKind::growth, bytes, since, std::nullopt}, bytes);
}

// Growth rules when no growth event is open (or one just closed).
void openGrowth(const Samples& samples, std::int64_t latestId, const DiskWatchSettings& settings,
                const std::optional<PriorNotice>& prior, Date now, std::vector<WatchAction>& actions) {
    const std::size_t last = samples.size() - 1;
    const std::int64_t threshold = settings.growthThresholdBytes();
    auto reading = growth(last, samples);
    // The baseline needs an id because the opened event refers to it by that id.
    if (!reading || !reading->baseline.id || reading->deltaBytes < threshold) return;
    auto confirmation = confirmationIndex(last, samples);
    if (!confirmation) return;
    // Each sample since the confirmation must pass on its own, measured against its own baseline,
    // so a single spike opens nothing. Sample 0 has no baseline to measure from, so a confirmation
    // at index 0 ends the attempt and at least three samples are needed.
    for (std::size_t j = *confirmation; j <= last; ++j) {
        if (j == 0) return;
        auto earlier = growth(j, samples);
        if (!earlier || earlier->deltaBytes < threshold || isPurgeable(j, samples)) return;
    }
    actions.push_back(WatchAction::open(WatchEventDraft{WatchEventKind::growth, now, *reading->baseline.id,
                                                        latestId, reading->deltaBytes, threshold}));
    // The event opens even when its notice is held back. With a 30 GB threshold and a recent
    // notice of 40 GB, a new notice needs 70 GB; at 50 GB the event is opened silently, and
    // growthActions can notify about it later.
    if (isRecent(prior, now) && reading->deltaBytes < saturatingSum(threshold, prior->delta)) return;
    actions.push_back(growthNotice(reading->deltaBytes, reading->baseline.takenAt));
}

std::vector<WatchAction> growthActions(const Samples& samples, std::int64_t latestId,
                                       const DiskWatchSettings& settings, const GrowthEvent* open,
                                       std::optional<PriorNotice> prior, Date now, bool quiet) {
    std::vector<WatchAction> actions;
    // Wraps around on an empty list, so there must be at least one sample.
    const std::size_t last = samples.size() - 1;
    const VolumeSample& latest = samples[last];
    if (open != nullptr) {
        // The baseline carried by the event comes first; the search by id among the samples is the
        // fallback.
        const VolumeSample* base = open->baseline ? &*open->baseline : nullptr;
        for (std::size_t i = 0; base == nullptr && i < samples.size(); ++i) {
            if (samples[i].id == open->baselineSampleId) base = &samples[i];
        }
        // Without a baseline the event can no longer be measured, so it is closed, and the same
        // pass may open a fresh one.
        if (base == nullptr) {
            actions.push_back(WatchAction::close(WatchEventKind::growth, open->id));
            if (!quiet) openGrowth(samples, latestId, settings, prior, now, actions);
            return actions;
        }
        const std::int64_t current = growthBetween(latest, *base);
        // Growth is measured from the event's fixed baseline, not from a moving day. The event
        // ends after seven days, or once growth drops below half its stored threshold: with 30 GB,
        // 14 GB closes it and 15 GB does not. The gap between opening and closing levels stops it
        // from flapping.
        if (now - open->openedAt >= growthMaxOpen || current < open->thresholdBytes / 2) {
            actions.push_back(WatchAction::close(WatchEventKind::growth, open->id));
            // The event being closed is not among the closed events given to this pass, so its own
            // notice must be handed on here; otherwise a reopening right below could repeat it at
            // once.
            if (open->notifiedAt && open->notifiedDelta)
                prior = PriorNotice{*open->notifiedAt, *open->notifiedDelta};
            if (!quiet) openGrowth(samples, latestId, settings, prior, now, actions);
            return actions;
        }
        // Evaluating the same newest sample again yields no second update.
        if (latestId != open->latestSampleId) {
            actions.push_back(WatchAction::update(WatchEventKind::growth, open->id, latestId, current));
        }
        // The event's own notice counts whatever its age, while a carried-over one counts for a
        // day. With neither, the level is the plain threshold, so an event opened silently can
        // still notify once the old notice has aged out.
        std::int64_t lastNotified = 0;
        if (open->notifiedAt && open->notifiedDelta) {
            lastNotified = *open->notifiedDelta;
        } else if (isRecent(prior, now)) {
            lastNotified = prior->delta;
        }
        // The threshold stored on the event, not the current setting.
        const std::int64_t renotifyLevel = saturatingSum(lastNotified, open->thresholdBytes);
        // Quiet time is checked after the update above, so the stored figure keeps moving during a
        // scan.
        if (quiet || current < renotifyLevel) return actions;
        auto confirmation = confirmationIndex(last, samples);
        if (!confirmation) return actions;
        // Unlike in openGrowth, index 0 is acceptable here, because growth is taken from the
        // event's baseline and not from an earlier sample in the list.
        for (std::size_t j = *confirmation; j <= last; ++j) {
            if (growthBetween(samples[j], *base) < renotifyLevel) return actions;
            if (j > 0 && isPurgeable(j, samples)) return actions;
        }
        actions.push_back(growthNotice(current, base->takenAt));
        return actions;
    }
    if (!quiet) openGrowth(samples, latestId, settings, prior, now, actions);
    return actions;
}

// Every sample from the confirmation sample through the newest is strictly
// under the floor.
bool confirmedBelowFloor(const Samples& samples, std::int64_t floor) {
    // One sample at or above the floor since the confirmation is enough to fail, and so is a
    // history shorter than ten minutes.
    auto confirmation = confirmationIndex(samples.size() - 1, samples);
    if (!confirmation) return false;
    for (std::size_t j = *confirmation; j < samples.size(); ++j) {
        if (samples[j].availableImportant >= floor) return false;
    }
    return true;
}

WatchAction lowFreeNotice(std::int64_t free, std::int64_t floor) {
    return WatchAction::notify(
        WatchEventKind::lowFree,
        WatchNotice{WatchEventKind::lowFree, free, std::nullopt, LowFreeLimit::ofBytes(floor)}, free);
}

std::vector<WatchAction> lowFreeActions(const Samples& samples, std::int64_t latestId,
                                        const DiskWatchSettings& settings, const GrowthEvent* open,
                                        const std::optional<PriorNotice>& prior, Date now, bool quiet) {
    std::vector<WatchAction> actions;
    const std::int64_t free = samples.back().availableImportant;
    const std::int64_t floor = settings.freeFloorBytes();
    if (open == nullptr) {
        if (floor <= 0 || quiet || !confirmedBelowFloor(samples, floor)) return actions;
        // The dereference relies on confirmedBelowFloor having succeeded with the same arguments,
        // which implies a confirmation index. That sample becomes the event's baseline.
        const VolumeSample& baseline = samples[*confirmationIndex(samples.size() - 1, samples)];
        if (!baseline.id) return actions;
        actions.push_back(WatchAction::open(
            WatchEventDraft{WatchEventKind::lowFree, now, *baseline.id, latestId, free, floor}));
        // For low space, delta holds the free bytes last reported, so smaller is worse. After a
        // recent notice at 10 GB, the new event opens silently unless free space is down to 5 GB
        // or less.
        if (isRecent(prior, now) && free > prior->delta / 2) return actions;
        actions.push_back(lowFreeNotice(free, floor));
        return actions;
    }
    // The current floor decides here, not the one stored on the event, and a floor of 0 closes it.
    // With a 20 GB floor, 21 GB free keeps the event open and 23 GB closes it.
    if (floor > 0 && static_cast<double>(floor) * lowFreeCloseFactor > static_cast<double>(free)) {
        if (latestId != open->latestSampleId) {
            actions.push_back(WatchAction::update(WatchEventKind::lowFree, open->id, latestId, free));
        }
        std::optional<PriorNotice> lastNotice;
        if (open->notifiedAt && open->notifiedDelta) {
            lastNotice = PriorNotice{*open->notifiedAt, *open->notifiedDelta};
        } else if (isRecent(prior, now)) {
            lastNotice = prior;
        }
        // A repeat is due when nothing was reported yet, when free space has halved since the last
        // figure, or when a day has passed.
        const bool due =
            !lastNotice || free <= lastNotice->delta / 2 || now - lastNotice->at >= lowFreeRenotifyInterval;
        // The event stays open between the floor and 110 % of it, but a notice still needs
        // confirmed readings under the floor itself.
        if (due && !quiet && confirmedBelowFloor(samples, floor))
            actions.push_back(lowFreeNotice(free, floor));
        return actions;
    }
    // Closing needs no confirming sample and happens in quiet time too.
    actions.push_back(WatchAction::close(WatchEventKind::lowFree, open->id));
    return actions;
}

}  // namespace

std::optional<std::size_t> baselineIndex(std::size_t index, const Samples& samples) {
    if (index == 0 || index >= samples.size()) return std::nullopt;
    // The search goes back 24 hours from the sample itself, not from the current time, so older
    // samples can be judged the same way.
    const Date cutoff = samples[index].takenAt - window;
    std::size_t k = index;
    while (k > 0 && samples[k - 1].takenAt >= cutoff) --k;
    if (k == 0) return 0;
    // samples[k - 1] is the first sample before the cutoff, samples[k] the
    // oldest within the window: growth over a pause of a day or more is
    // measured from before the pause.
    const std::size_t before = k - 1;
    // With samples at hours 0, 30 and 40, the one at 40 is measured from hour 0, because the
    // 30-hour gap counts as a pause. Had the first been at hour 10, the gap would be 20 hours and
    // the baseline would be hour 30. The result is older than the sample in either case.
    if (samples[k].takenAt - samples[before].takenAt >= window) return before;
    return k;
}

std::optional<std::size_t> confirmationIndex(std::size_t index, const Samples& samples) {
    if (index >= samples.size()) return std::nullopt;
    const Date cutoff = samples[index].takenAt - confirmationGap;
    // Finds the newest sample at least ten minutes older. With samples at minutes 0, 5 and 12, the
    // one at 12 is confirmed by minute 0, since minute 5 is too close.
    for (std::size_t j = index; j > 0; --j) {
        if (samples[j - 1].takenAt <= cutoff) return j - 1;
    }
    return std::nullopt;
}

bool isPurgeable(std::size_t index, const Samples& samples) {
    if (index == 0 || index >= samples.size()) return false;
    const VolumeSample& now = samples[index];
    const VolumeSample& before = samples[index - 1];
    // True when raw use rose by more than 500 MB since the previous sample while the important-use
    // figure did not rise. The growth rules refuse to open or notify on such a step.
    return saturatingSub(now.usedRaw(), before.usedRaw()) > purgeableNoiseBytes &&
           before.usedImportant() >= now.usedImportant();
}

std::optional<GrowthReading> growth(std::size_t index, const Samples& samples) {
    auto base = baselineIndex(index, samples);
    if (!base) return std::nullopt;
    const VolumeSample& sample = samples[index];
    const VolumeSample& baseline = samples[*base];
    const double span = std::chrono::duration<double>(sample.takenAt - baseline.takenAt).count();
    return GrowthReading{sample, baseline, growthBetween(sample, baseline), span,
                         isPurgeable(index, samples)};
}

std::vector<WatchAction> evaluate(const Samples& samples, const DiskWatchSettings& settings,
                                  const std::vector<GrowthEvent>& openEvents, Date now,
                                  std::optional<Date> scanQuietUntil,
                                  const std::vector<GrowthEvent>& recentlyClosed) {
    if (samples.empty() || !samples.back().id) return {};
    const VolumeSample& latest = samples.back();
    const std::int64_t latestId = *latest.id;
    // Quiet ends at the given moment itself, and without one there is no quiet time.
    const bool quiet = scanQuietUntil && now < *scanQuietUntil;

    const GrowthEvent* openGrowthEvent = nullptr;
    const GrowthEvent* openLowFree = nullptr;
    for (const auto& event : openEvents) {
        // Events of other volumes are skipped, and the first open event of a kind wins if several
        // are listed. The pointers refer into the caller's vector, which outlives this call.
        if (event.closedAt || event.volumeUUID != latest.volumeUUID) continue;
        if (event.kind == WatchEventKind::growth && openGrowthEvent == nullptr) openGrowthEvent = &event;
        if (event.kind == WatchEventKind::lowFree && openLowFree == nullptr) openLowFree = &event;
    }
    std::vector<const GrowthEvent*> closed;
    for (const auto& event : recentlyClosed) {
        // The notifiedAt check is what allows lastNotice to dereference it.
        if (event.closedAt && event.notifiedAt && event.volumeUUID == latest.volumeUUID)
            closed.push_back(&event);
    }

    auto actions = growthActions(samples, latestId, settings, openGrowthEvent,
                                 lastNotice(WatchEventKind::growth, closed), now, quiet);
    auto lowFree = lowFreeActions(samples, latestId, settings, openLowFree,
                                  lastNotice(WatchEventKind::lowFree, closed), now, quiet);
    actions.insert(actions.end(), lowFree.begin(), lowFree.end());
    return actions;
}

}  // namespace velmora::DiskWatchRules
