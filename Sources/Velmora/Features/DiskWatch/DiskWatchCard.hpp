// The disk watch card's rules without a window: the plain value the card
// draws, condensed from the watch and the volume; the subtitle; the header
// line and the legend's texts while a threshold is dragged; the status
// pill's form; and the saving of a threshold the chart committed.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "DiskWatch/DiskForecast.hpp"
#include "DiskWatch/DiskWatchStatus.hpp"
#include "DiskWatch/VolumeSample.hpp"
#include "Features/DiskWatch/WatchThreshold.hpp"
#include "Model/PlatformWords.hpp"
#include "Platform/Calendar.hpp"
#include "Services/Watch/DiskWatchController.hpp"
#include "Volumes/VolumeCapacity.hpp"

namespace velmora {

struct DiskWatchCard {
    struct Model {
        std::string subtitle;
        DiskWatchStatus status;
        std::optional<std::int64_t> lowFreeEventId;
        bool notificationsOn = false;
        bool notificationsDenied = false;
        std::vector<DiskWatchController::UsedPoint> points;
        std::int64_t capacity = 0;
        // Blocks reserved for root: neither used nor free, so free space
        // reaches the floor that much below the capacity.
        std::int64_t reservedBytes = 0;
        std::int64_t floorBytes = 0;
        std::int64_t growthBytes = 0;
        std::optional<DiskForecast> forecast;
        bool operator==(const Model&) const = default;
    };

    // The used change of the local day: from its first sample to the reading
    // the used figure shown beside it comes from (the volume read now, else
    // the newest sample). `since` is that first sample's time when the watch
    // was not sampling at the day's start (the app opened later), so "today"
    // would overstate it.
    struct DayChange {
        std::int64_t bytes = 0;
        std::optional<Date> since;
        bool operator==(const DayChange&) const = default;
    };
    // A day's first sample at most this long after midnight starts the day.
    static constexpr auto dayStartSlack = std::chrono::minutes(20);

    // The volume's free and used figures, read now, win over the sample's;
    // the sample's total over the volume's. The day's change runs to the
    // used figure shown: "today" is the calendar's day of that reading.
    static Model model(DiskWatchController& watch, const std::optional<VolumeCapacity>& volume,
                       const Calendar& calendar = Calendar::system());
    // From the first sample of the reading's day to the reading: `reading`
    // when given (the volume read now), else the newest sample. None without
    // a sample of that day before the reading.
    static std::optional<DayChange> todayChange(
        const std::vector<DiskWatchController::UsedPoint>& day, const Calendar& calendar,
        const std::optional<DiskWatchController::UsedPoint>& reading = {});
    // "Measuring…" without a used figure; else "Used <bytes>" and, with a
    // day's change, ", +<bytes> today" (or "-"), or ", +<bytes> since <time>"
    // for a day whose sampling began later.
    static std::string subtitle(const std::optional<DiskFigures>& disk,
                                const std::optional<DayChange>& change, const Calendar& calendar);
    static std::string subtitle(const std::optional<VolumeSample>& latest,
                                const std::optional<std::int64_t>& dayDelta);
    // The subtitle, or the dragged threshold's sentence.
    static std::string headerLine(const Model& model, const std::optional<WatchThresholdDrag>& dragging);
    static std::string floorKey(const Model& model, const std::optional<WatchThresholdDrag>& dragging);
    static std::string growthKey(const Model& model, const std::optional<WatchThresholdDrag>& dragging);
    // The card's help, its Mac words adapted.
    static std::string info(const PlatformWords& words = PlatformWords::system());
    // "" (no pill), "calm", "lowSpace" or "growing".
    static std::string pillKind(const DiskWatchStatus& status);
    // Whether the card shows the chart (else the placeholder).
    static bool showsChart(const Model& model) { return model.points.size() >= 2 && model.capacity > 0; }
    // Saves the committed threshold through the setters' clamps; true when
    // that changed the settings (then all four keys are written).
    static bool commit(DiskWatchController& watch, const WatchThresholdDrag& drag);
};

}  // namespace velmora
