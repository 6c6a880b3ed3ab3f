// The disk watch card's rules.
#include "Features/DiskWatch/DiskWatchCard.hpp"

#include <algorithm>
#include <cstdlib>

#include "DateRange/DateSeconds.hpp"
#include "DiskWatch/DiskWatchThresholdCopy.hpp"
#include "Model/ByteUnits.hpp"
#include "Model/DateText.hpp"
#include "Model/L10n.hpp"
#include "Model/ShortBytes.hpp"
#include "Services/Watch/NotificationPoster.hpp"

namespace velmora {

namespace {

// Condenses the watch controller and an optional volume reading into one plain value for the card,
// and words the card's texts from it. The model step picks a source for each figure, has the day's
// change computed up to the same reading as the used figure, and passes both to the subtitle.
// While a threshold is dragged, the header and legend texts take the dragged bytes in place of the
// stored ones and save nothing. Only commit writes settings back to the controller. No state is
// kept here between calls.
std::string magnitude(std::int64_t bytes) {
    // The most negative count has no positive twin: its magnitude is written from the unsigned value.
    const std::uint64_t value =
        bytes < 0 ? 0 - static_cast<std::uint64_t>(bytes) : static_cast<std::uint64_t>(bytes);
    return ByteUnits::format(
        value > static_cast<std::uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<std::int64_t>(value), " ");
}

}  // namespace

DiskWatchCard::Model DiskWatchCard::model(DiskWatchController& watch,
                                          const std::optional<VolumeCapacity>& volume,
                                          const Calendar& calendar) {
    const auto& latest = watch.latestSample();
    std::optional<std::int64_t> freeBytes;
    // The volume read now is preferred to the stored sample. With neither, the free figure stays
    // empty and the status is made without one.
    if (volume) {
        freeBytes = volume->availableBytes;
    } else if (latest) {
        freeBytes = latest->availableImportant;
    }
    Model model;
    const auto& settings = watch.settings();
    model.status = DiskWatchStatus::make(freeBytes, settings, watch.openEvents());
    // Used as read now when the volume gives it (a sample may be a quarter
    // of an hour old), and the day's change up to that same reading.
    auto used = volume ? volume->figures() : std::nullopt;
    std::optional<DiskWatchController::UsedPoint> reading;
    // Only figures from the volume may be stamped with the current time, so this must run before
    // the fallback below. When the sample supplies the figure, the reading stays empty and the
    // day's change ends at the newest point of the series.
    if (used) reading = DiskWatchController::UsedPoint{watch.now(), used->usedBytes};
    if (!used && latest) used = latest->figures();
    model.subtitle = subtitle(used, todayChange(watch.daySeries(), calendar, reading), calendar);
    for (const auto& event : watch.openEvents()) {
        // The first open low-space event in the controller's order is used; without one the id
        // stays empty.
        if (event.kind == WatchEventKind::lowFree && event.isOpen()) {
            model.lowFreeEventId = event.id;
            break;
        }
    }
    model.notificationsOn = settings.notificationsEnabled();
    model.notificationsDenied = watch.poster().authorization() == NotificationPoster::Authorization::denied;
    model.points = watch.usedSeries();
    // Here the sample comes before the volume, the reverse of the free and used figures. With
    // neither, the capacity is 0 and showsChart answers false.
    model.capacity = latest ? latest->totalBytes : volume ? volume->totalBytes : 0;
    // The reserve of the newest sample, else of the volume read now.
    auto disk = latest ? latest->figures() : std::nullopt;
    if (!disk && volume) disk = volume->figures();
    model.reservedBytes = disk ? disk->reservedBytes : 0;
    model.floorBytes = settings.freeFloorBytes();
    model.growthBytes = settings.growthThresholdBytes();
    model.forecast = watch.forecast();
    return model;
}

std::optional<DiskWatchCard::DayChange> DiskWatchCard::todayChange(
    const std::vector<DiskWatchController::UsedPoint>& day, const Calendar& calendar,
    const std::optional<DiskWatchController::UsedPoint>& reading) {
    if (day.empty()) return std::nullopt;
    // The series must run from oldest to newest: its back is taken as the newest point, and the
    // search below takes the first match as the day's earliest.
    const auto& last = reading ? *reading : day.back();
    const double lastSeconds = std::chrono::duration<double>(last.date.time_since_epoch()).count();
    // The day is that of the last reading, not of the clock. With samples at 23:50 and 09:00 and a
    // reading at 14:00, the 23:50 sample is skipped. If used space went from 100 GB at 09:00 to
    // 103 GB, the change is +3 GB since 09:00.
    const Date start = dateFromSeconds(calendar.startOfDay(lastSeconds));
    const auto first =
        std::find_if(day.begin(), day.end(), [&](const auto& point) { return point.date >= start; });
    // A day whose only sample is the last reading itself spans no time, so it gives no change
    // instead of a misleading +0.
    if (first == day.end() || !(first->date < last.date)) return std::nullopt;
    DayChange change{last.used - first->used, std::nullopt};
    // A first sample at 00:20 exactly still counts as the start of the day and reads "today"; one
    // at 00:21 sets the time to show.
    if (first->date - start > dayStartSlack) change.since = first->date;
    return change;
}

std::string DiskWatchCard::subtitle(const std::optional<DiskFigures>& disk,
                                    const std::optional<DayChange>& change, const Calendar& calendar) {
    // A sample stored without its used figure waits for the next reading.
    if (!disk) return "Measuring\u2026";
    std::string text = L10n::tr("Used {}", ByteUnits::format(disk->usedBytes, " "));
    if (change) {
        // The sign is written here because magnitude drops it. An unchanged day gets a plus.
        text += std::string(", ") + (change->bytes < 0 ? "-" : "+") + magnitude(change->bytes);
        text += change->since ? " since " + DateText::localized(*change->since, "jmm", calendar) : " today";
    }
    return text;
}

std::string DiskWatchCard::subtitle(const std::optional<VolumeSample>& latest,
                                    const std::optional<std::int64_t>& dayDelta) {
    // A bare delta carries no start time, so the text says "today" and the calendar passed along
    // is not consulted.
    return subtitle(latest ? latest->figures() : std::nullopt,
                    dayDelta ? std::optional<DayChange>(DayChange{*dayDelta, std::nullopt}) : std::nullopt,
                    Calendar::system());
}

std::string DiskWatchCard::headerLine(const Model& model, const std::optional<WatchThresholdDrag>& dragging) {
    if (!dragging) return model.subtitle;
    if (dragging->threshold == WatchThreshold::growth)
        return L10n::tr("Alert if it grows {} in a day", GrowthExplainer::shortBytes(dragging->bytes));
    return DiskWatchThresholdCopy::floor(dragging->bytes);
}

std::string DiskWatchCard::floorKey(const Model& model, const std::optional<WatchThresholdDrag>& dragging) {
    // Only the key of the threshold being dragged follows the pointer; a growth drag leaves this
    // one at its stored value.
    const bool dragged = dragging && dragging->threshold == WatchThreshold::floor;
    return DiskWatchThresholdCopy::floor(dragged ? dragging->bytes : model.floorBytes);
}

std::string DiskWatchCard::growthKey(const Model& model, const std::optional<WatchThresholdDrag>& dragging) {
    const bool dragged = dragging && dragging->threshold == WatchThreshold::growth;
    return L10n::tr("Alert if it grows {} in a day",
                    GrowthExplainer::shortBytes(dragged ? dragging->bytes : model.growthBytes));
}

std::string DiskWatchCard::info(const PlatformWords& words) {
    // The joined pieces form a single sentence key, adapted first and then looked up, so a changed
    // space or word makes it a different key.
    return L10n::tr(words.adapt(
        "Used space on the startup disk, measured like Finder and sampled every 15 minutes while Velmora "
        "runs "
        "(or always, with background watching on). The top line is the disk's capacity.\n\nDrag the dashed "
        "line to set how little free space starts an alert, and the bracket at today's point to set how much "
        "growth in a day does. Click an alert to see it in Time Range.\n\nThe faint dashed line is an "
        "estimate: where the last two weeks of growth would reach the top. It shows only with at least 3 "
        "days "
        "of samples, growing used space and a date within 90 days."));
}

std::string DiskWatchCard::pillKind(const DiskWatchStatus& status) {
    switch (status.kind) {
        case DiskWatchStatus::Kind::calm:
            return "calm";
        case DiskWatchStatus::Kind::lowSpace:
            return "lowSpace";
        case DiskWatchStatus::Kind::growing:
            return "growing";
        case DiskWatchStatus::Kind::measuring:
            // Measuring has no pill and falls to the empty string below. Without a default case,
            // compilers can warn when a new kind is not handled.
            break;
    }
    return "";
}

bool DiskWatchCard::commit(DiskWatchController& watch, const WatchThresholdDrag& drag) {
    // This is a copy, so the controller's settings stay untouched until storeSettings.
    auto changed = watch.settings();
    if (drag.threshold == WatchThreshold::growth) {
        changed.setGrowthThresholdBytes(drag.bytes);
    } else {
        changed.setFreeFloorBytes(drag.bytes);
    }
    // Compared after the setter has run, so a drag that ends on the stored value, or is clamped
    // back to it, saves nothing and returns false.
    if (changed == watch.settings()) return false;
    watch.storeSettings(changed);
    return true;
}

}  // namespace velmora
