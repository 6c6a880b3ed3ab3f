// The one-word state of the disk-watch card: calm, low on space, growing, or
// still measuring, chosen from the newest free space, the settings and the
// open events, with the pill's text and its help.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "DiskWatch/DiskWatchSettings.hpp"
#include "DiskWatch/GrowthEvent.hpp"
#include "Model/PlatformWords.hpp"

namespace velmora {

struct DiskWatchStatus {
    enum class Kind { calm, lowSpace, growing, measuring };

    Kind kind = Kind::measuring;
    std::int64_t freeBytes = 0;   // calm, lowSpace
    std::int64_t floorBytes = 0;  // lowSpace
    std::int64_t eventId = 0;     // growing
    std::int64_t deltaBytes = 0;  // growing

    static DiskWatchStatus calm(std::int64_t freeBytes) { return {Kind::calm, freeBytes, 0, 0, 0}; }
    static DiskWatchStatus lowSpace(std::int64_t freeBytes, std::int64_t floorBytes) {
        return {Kind::lowSpace, freeBytes, floorBytes, 0, 0};
    }
    static DiskWatchStatus growing(std::int64_t eventId, std::int64_t deltaBytes) {
        return {Kind::growing, 0, 0, eventId, deltaBytes};
    }
    static DiskWatchStatus measuring() { return {}; }

    // No free space yet: measuring; under a floor above 0: low space (which
    // outranks growth); the open growth event opened last: growing; else calm.
    // The caller passes the open events of the watched volume.
    static DiskWatchStatus make(std::optional<std::int64_t> freeBytes, const DiskWatchSettings& settings,
                                const std::vector<GrowthEvent>& openEvents);

    bool isAlert() const { return kind == Kind::lowSpace || kind == Kind::growing; }

    std::string pillText() const;
    std::string helpText(const PlatformWords& words = PlatformWords::system()) const;

    friend bool operator==(const DiskWatchStatus&, const DiskWatchStatus&) = default;
};

}  // namespace velmora
