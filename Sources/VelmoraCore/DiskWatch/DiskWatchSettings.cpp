/*
 * Holds the arithmetic behind the disk-watch settings and moves them to and from the user
 * defaults. Figures are bytes in memory and gigabytes in the defaults, so loading clamps each
 * figure before converting it to an integer. The growth threshold is put on a 5 GB grid, while the
 * floor may be any byte count in its range unless a caller snaps or nudges it. While no usable
 * floor key is stored, loading works the floor out from the legacy keys on each call;
 * migrateLegacyFloor makes that result permanent.
 */
#include "DiskWatch/DiskWatchSettings.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace velmora {

namespace {

constexpr double gigabyteAsDouble = static_cast<double>(DiskWatchSettings::gigabyte);

// A stored figure of the key; NaN (a text such as "nan") counts as absent.
std::optional<double> storedNumber(const UserDefaults& defaults, std::string_view key) {
    // Infinity passes through: bytesFromGigabytes clamps it and migratedFloorBytes ignores a
    // percentage that is not finite.
    auto value = defaults.number(key);
    if (!value || std::isnan(*value)) return std::nullopt;
    return value;
}

// Gigabytes to bytes, clamped into the range before the integer conversion,
// so that an infinite or huge stored figure can never overflow.
std::int64_t bytesFromGigabytes(double gigabytes, DiskWatchSettings::Range range, bool roundToNearest) {
    // Clamping does not repair NaN, and converting NaN to an integer is undefined, so callers must
    // filter it first, as storedNumber does.
    const double bytes = std::clamp(gigabytes * gigabyteAsDouble, static_cast<double>(range.lower),
                                    static_cast<double>(range.upper));
    // A byte count divided into gigabytes may come back a hair too small; rounding restores the
    // exact byte, where truncation could lose one.
    return static_cast<std::int64_t>(roundToNearest ? std::round(bytes) : std::trunc(bytes));
}

double gigabytesFromBytes(std::int64_t bytes) {
    return static_cast<double>(bytes) / gigabyteAsDouble;
}

// A negative floor becomes 0, which turns the alert off.
std::int64_t clampFloor(std::int64_t bytes) {
    return std::clamp(bytes, DiskWatchSettings::freeFloorRange.lower,
                      DiskWatchSettings::freeFloorRange.upper);
}

}  // namespace

DiskWatchSettings::DiskWatchSettings(std::int64_t growthThresholdBytes, std::int64_t freeFloorBytes,
                                     bool backgroundEnabled, bool notificationsEnabled)
    : growthThresholdBytes_(clampGrowth(growthThresholdBytes)),
      freeFloorBytes_(clampFloor(freeFloorBytes)),
      backgroundEnabled_(backgroundEnabled),
      notificationsEnabled_(notificationsEnabled) {}

void DiskWatchSettings::setFreeFloorBytes(std::int64_t bytes) {
    freeFloorBytes_ = clampFloor(bytes);
}

bool DiskWatchSettings::isBelowFloor(std::int64_t freeBytes) const {
    return freeFloorBytes_ > 0 && freeBytes < freeFloorBytes_;
}

std::optional<LowFreeLimit> DiskWatchSettings::lowFreeLimit(std::optional<std::int64_t>) const {
    if (freeFloorBytes_ <= 0) return std::nullopt;
    return LowFreeLimit::ofBytes(freeFloorBytes_);
}

// These are bytes under plain names, unlike the gigabytes and prefixed keys that save writes.
nlohmann::json DiskWatchSettings::toJSON() const {
    return nlohmann::json{{"growthThresholdBytes", growthThresholdBytes_},
                          {"freeFloorBytes", freeFloorBytes_},
                          {"backgroundEnabled", backgroundEnabled_},
                          {"notificationsEnabled", notificationsEnabled_}};
}

DiskWatchSettings DiskWatchSettings::fromJSON(const nlohmann::json& object) {
    DiskWatchSettings settings;
    // The fields are set directly, past the clamping setters, so values survive a round trip
    // unchanged. A missing key throws, and no partly filled object gets out.
    settings.growthThresholdBytes_ = object.at("growthThresholdBytes").get<std::int64_t>();
    settings.freeFloorBytes_ = object.at("freeFloorBytes").get<std::int64_t>();
    settings.backgroundEnabled_ = object.at("backgroundEnabled").get<bool>();
    settings.notificationsEnabled_ = object.at("notificationsEnabled").get<bool>();
    return settings;
}

DiskWatchSettings DiskWatchSettings::load(const UserDefaults& defaults,
                                          std::optional<std::int64_t> totalBytes) {
    DiskWatchSettings settings;
    if (auto growth = storedNumber(defaults, Keys::growthThresholdGB)) {
        // Clamped first, then snapped: a stored 32.4 becomes 30 GB and 33 becomes 35 GB. Without a
        // stored figure the default stays.
        settings.growthThresholdBytes_ =
            clampGrowth(bytesFromGigabytes(*growth, growthThresholdRange, false));
    }
    // The current key wins over the legacy ones. Rounding matters here because the floor is not
    // snapped afterwards.
    if (auto floor = storedNumber(defaults, Keys::freeFloorGB)) {
        settings.freeFloorBytes_ = bytesFromGigabytes(*floor, freeFloorRange, true);
    } else if (hasLegacyFloor(defaults)) {
        settings.freeFloorBytes_ = clampFloor(legacyFloor(defaults, totalBytes));
    }
    settings.backgroundEnabled_ = defaults.flag(Keys::backgroundEnabled);
    settings.notificationsEnabled_ = defaults.flag(Keys::notificationsEnabled);
    return settings;
}

void DiskWatchSettings::save(const UserDefaults& defaults, const Logger& log) const {
    try {
        // One change: a reader never finds half of the settings saved.
        defaults.change(nlohmann::json{{Keys::growthThresholdGB, gigabytesFromBytes(growthThresholdBytes_)},
                                       {Keys::freeFloorGB, gigabytesFromBytes(freeFloorBytes_)},
                                       {Keys::backgroundEnabled, backgroundEnabled_},
                                       {Keys::notificationsEnabled, notificationsEnabled_}});
    } catch (const std::exception& error) {
        // The caller gets no result to check; a failed write shows up in the log alone.
        log.error(fmt::format("disk watch settings not saved: {}", error.what()));
    }
}

bool DiskWatchSettings::hasLegacyFloor(const UserDefaults& defaults) {
    // A NaN under the floor key counts as absent, so the legacy keys come back into play.
    if (storedNumber(defaults, Keys::freeFloorGB)) return false;
    return defaults.contains(Keys::lowFreePercent) || defaults.contains(Keys::lowFreeGB);
}

std::int64_t DiskWatchSettings::legacyFloor(const UserDefaults& defaults,
                                            std::optional<std::int64_t> totalBytes) {
    // Either legacy key may be missing, and its default then takes part: with just 50 GB stored
    // and a 1000 GB disk, the default 10 % gives 100 GB and wins.
    const double percent = storedNumber(defaults, Keys::lowFreePercent).value_or(10);
    std::int64_t bytes = defaultLowFreeBytes;
    if (auto gigabytes = storedNumber(defaults, Keys::lowFreeGB)) {
        bytes = bytesFromGigabytes(*gigabytes, lowFreeBytesRange, false);
    }
    return migratedFloorBytes(percent, bytes, totalBytes);
}

std::int64_t DiskWatchSettings::migratedFloorBytes(double lowFreePercent, std::int64_t lowFreeBytes,
                                                   std::optional<std::int64_t> totalBytes) {
    // The stricter of the two legacy limits wins, rounded up to a whole gigabyte. On a 494 GB
    // disk, 10 % is 49.4 GB, which beats 20 GB and becomes 50 GB. Without a known total, the byte
    // limit stands alone.
    std::int64_t floor = lowFreeBytes;
    if (std::isfinite(lowFreePercent) && lowFreePercent > 0 && totalBytes && *totalBytes > 0) {
        const double part =
            std::ceil(static_cast<double>(*totalBytes) * std::min(lowFreePercent, 100.0) / 100.0);
        // The share never exceeds the total, but the total's nearest double may.
        const std::int64_t partBytes =
            part >= 0x1p63 ? std::numeric_limits<std::int64_t>::max() : static_cast<std::int64_t>(part);
        floor = std::max(floor, partBytes);
    }
    if (floor <= 0) return 0;
    // Must come before the rounding, where adding almost a gigabyte to a huge value would
    // overflow. The upper limit is a whole number of gigabytes, so rounding up cannot pass it.
    if (floor >= freeFloorRange.upper) return freeFloorRange.upper;
    return (floor + gigabyte - 1) / gigabyte * gigabyte;
}

bool DiskWatchSettings::migrateLegacyFloor(const UserDefaults& defaults, std::int64_t totalBytes,
                                           const Logger& log) {
    // Without a total the percentage could not be applied, and storing a floor then would shut it
    // out for good, since a stored floor hides the legacy keys.
    if (totalBytes <= 0 || !hasLegacyFloor(defaults)) return false;
    const std::int64_t floor = clampFloor(legacyFloor(defaults, totalBytes));
    try {
        // The new floor and the legacy keys go into a single change, so the move is not split over
        // two writes.
        defaults.change(nlohmann::json{{Keys::freeFloorGB, gigabytesFromBytes(floor)}},
                        {std::string(Keys::lowFreePercent), std::string(Keys::lowFreeGB)});
    } catch (const std::exception& error) {
        log.error(fmt::format("disk watch floor not migrated: {}", error.what()));
        return false;
    }
    return true;
}

std::int64_t DiskWatchSettings::clampGrowth(std::int64_t bytes) {
    const auto [lower, upper] = growthThresholdRange;
    // Clamping first keeps the later conversion in range. Both limits are multiples of the step,
    // so the final clamp cannot leave the grid.
    const std::int64_t clamped = std::clamp(bytes, lower, upper);
    const double steps = std::round(static_cast<double>(clamped) / static_cast<double>(growthThresholdStep));
    return std::clamp(static_cast<std::int64_t>(steps) * growthThresholdStep, lower, upper);
}

std::int64_t DiskWatchSettings::nudgeGrowth(std::int64_t bytes, bool up) {
    // Snaps before stepping: 32 GB nudged up goes to 30 and then 35 GB. At 5 or 500 GB a nudge
    // outward changes nothing.
    const std::int64_t current = clampGrowth(bytes);
    return clampGrowth(up ? current + growthThresholdStep : current - growthThresholdStep);
}

std::int64_t DiskWatchSettings::floorStep(std::int64_t bytes) {
    if (bytes < 50 * gigabyte) return 5 * gigabyte;
    if (bytes < 200 * gigabyte) return 10 * gigabyte;
    return 50 * gigabyte;
}

std::int64_t DiskWatchSettings::snapFloor(std::int64_t bytes) {
    if (bytes <= 0) return 0;
    if (bytes > freeFloorRange.upper) return freeFloorRange.upper;
    const std::int64_t step = floorStep(bytes);
    // Halves round up, so 48 GB becomes 50 GB and 225 GB becomes 250 GB. Anything under 2.5 GB
    // becomes 0 and so switches the alert off.
    const double steps = std::round(static_cast<double>(bytes) / static_cast<double>(step));
    return clampFloor(static_cast<std::int64_t>(steps) * step);
}

std::int64_t DiskWatchSettings::nudgeFloor(std::int64_t bytes, bool up) {
    const std::int64_t snapped = snapFloor(bytes);
    // Stepping down takes the step of the band below, hence the minus 1: from 50 GB it goes to 45
    // and up to 60, so the two directions retrace the same stops. From 0 down, the clamp keeps 0.
    const std::int64_t next = up ? snapped + floorStep(snapped) : snapped - floorStep(snapped - 1);
    return clampFloor(next);
}

}  // namespace velmora
