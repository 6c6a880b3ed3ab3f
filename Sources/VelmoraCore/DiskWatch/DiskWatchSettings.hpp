// The user's four choices about the disk watch: how much growth within a day
// counts as unusual, below how much free space to warn, whether the watch
// runs in the background and whether it may notify. Kept in the user-defaults
// file as gigabytes (10^9 bytes) and flags; the legacy low-free keys are
// migrated once into the free-space floor.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "DiskWatch/LowFreeLimit.hpp"
#include "Model/Logger.hpp"
#include "Platform/UserDefaults.hpp"

namespace velmora {

class DiskWatchSettings {
public:
    struct Range {
        std::int64_t lower;
        std::int64_t upper;
    };

    static constexpr std::int64_t gigabyte = 1'000'000'000;
    static constexpr std::int64_t defaultGrowthThresholdBytes = 30 * gigabyte;
    static constexpr Range growthThresholdRange{5 * gigabyte, 500 * gigabyte};
    static constexpr std::int64_t growthThresholdStep = 5 * gigabyte;
    static constexpr std::int64_t defaultFreeFloorBytes = 20 * gigabyte;
    static constexpr Range freeFloorRange{0, 1000 * gigabyte};
    static constexpr std::int64_t defaultLowFreeBytes = defaultFreeFloorBytes;
    static constexpr Range lowFreeBytesRange = freeFloorRange;

    struct Keys {
        static constexpr std::string_view growthThresholdGB = "velmora.watch.growthThresholdGB";
        static constexpr std::string_view freeFloorGB = "velmora.watch.freeFloorGB";
        static constexpr std::string_view lowFreePercent = "velmora.watch.lowFreePercent";
        static constexpr std::string_view lowFreeGB = "velmora.watch.lowFreeGB";
        static constexpr std::string_view backgroundEnabled = "velmora.watch.backgroundEnabled";
        static constexpr std::string_view notificationsEnabled = "velmora.watch.notificationsEnabled";
        static constexpr std::array<std::string_view, 6> all{growthThresholdGB, freeFloorGB,
                                                             lowFreePercent,    lowFreeGB,
                                                             backgroundEnabled, notificationsEnabled};
    };

    // Growth 30 GB, floor 20 GB, both switches off.
    DiskWatchSettings() = default;
    // Growth through clampGrowth, the floor clamped to its range (never snapped).
    DiskWatchSettings(std::int64_t growthThresholdBytes, std::int64_t freeFloorBytes, bool backgroundEnabled,
                      bool notificationsEnabled);
    static DiskWatchSettings defaults() { return {}; }

    std::int64_t growthThresholdBytes() const { return growthThresholdBytes_; }
    std::int64_t freeFloorBytes() const { return freeFloorBytes_; }
    bool backgroundEnabled() const { return backgroundEnabled_; }
    bool notificationsEnabled() const { return notificationsEnabled_; }
    void setGrowthThresholdBytes(std::int64_t bytes) { growthThresholdBytes_ = clampGrowth(bytes); }
    void setFreeFloorBytes(std::int64_t bytes);
    void setBackgroundEnabled(bool on) { backgroundEnabled_ = on; }
    void setNotificationsEnabled(bool on) { notificationsEnabled_ = on; }

    // The floor under its legacy name.
    std::int64_t lowFreeBytes() const { return freeFloorBytes_; }
    void setLowFreeBytes(std::int64_t bytes) { setFreeFloorBytes(bytes); }

    bool lowFreeEnabled() const { return freeFloorBytes_ > 0; }
    // Strictly below an active floor.
    bool isBelowFloor(std::int64_t freeBytes) const;
    // The floor as a byte limit; absent when the alert is off. The total is not used.
    std::optional<LowFreeLimit> lowFreeLimit(std::optional<std::int64_t> totalBytes = std::nullopt) const;

    bool operator==(const DiskWatchSettings&) const = default;

    // The travelling form, keyed by the field names; reading takes the stored
    // numbers as they are (no clamping). Throws nlohmann::json::exception.
    nlohmann::json toJSON() const;
    static DiskWatchSettings fromJSON(const nlohmann::json& object);

    // Reads the settings; never writes. A stored gigabyte figure that is not a
    // number reads as 0, NaN as absent, and any other figure is clamped into
    // its key's range before it becomes bytes.
    static DiskWatchSettings load(const UserDefaults& defaults, std::optional<std::int64_t> totalBytes);
    // Writes the four non-legacy keys. A failure to write is logged once and
    // the rest is not written; the values stay with the caller.
    void save(const UserDefaults& defaults, const Logger& log = Logger::index()) const;

    static bool hasLegacyFloor(const UserDefaults& defaults);
    static std::int64_t legacyFloor(const UserDefaults& defaults, std::optional<std::int64_t> totalBytes);
    static std::int64_t migratedFloorBytes(double lowFreePercent, std::int64_t lowFreeBytes,
                                           std::optional<std::int64_t> totalBytes);
    // Moves the legacy keys into the floor key once (only with a total above
    // 0); true when it did. A failure to write is logged and gives false.
    static bool migrateLegacyFloor(const UserDefaults& defaults, std::int64_t totalBytes,
                                   const Logger& log = Logger::index());

    // Multiples of 5 GB within 5...500 GB.
    static std::int64_t clampGrowth(std::int64_t bytes);
    static std::int64_t snapGrowth(std::int64_t bytes) { return clampGrowth(bytes); }
    static std::int64_t nudgeGrowth(std::int64_t bytes, bool up);
    // 5 GB below 50 GB, 10 GB below 200 GB, 50 GB from there.
    static std::int64_t floorStep(std::int64_t bytes);
    static std::int64_t snapFloor(std::int64_t bytes);
    static std::int64_t nudgeFloor(std::int64_t bytes, bool up);

private:
    std::int64_t growthThresholdBytes_ = defaultGrowthThresholdBytes;
    std::int64_t freeFloorBytes_ = defaultFreeFloorBytes;
    bool backgroundEnabled_ = false;
    bool notificationsEnabled_ = false;
};

}  // namespace velmora
