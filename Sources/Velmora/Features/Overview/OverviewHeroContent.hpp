// What the Overview's hero card shows: the shown disk's name, usage bar and
// used / free / capacity figures, and how much the auto-tier caches give back
// without risk, with its two looks on either side of 1 GB. Worked out from
// plain inputs so that every branch reads the same in the card and its tests.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Model/PlatformWords.hpp"
#include "Volumes/VolumeCapacity.hpp"

namespace velmora {

struct OverviewHeroContent {
    struct Inputs {
        std::optional<VolumeCapacity> volume;
        std::string volumeName;
        bool showsDrive = false;
        std::int64_t safeToReclaimBytes = 0;
        std::int64_t autoTierLocations = 0;
        std::int64_t unusedReclaimableBytes = 0;
        // The caches are still being read and none has arrived yet.
        bool readingCaches = false;
    };

    // Below it the card stays calm: "Nothing urgent".
    static constexpr std::int64_t reclaimThreshold = 1'000'000'000;

    std::string volumeName;
    std::string driveSymbol;
    std::string freeSpaceInfo;
    bool hasVolume = false;
    double usedFraction = 0;
    std::string usedText;
    std::string freeText;
    std::string capacityText;
    // The one line in place of the bar without a capacity.
    std::string noVolumeText;

    bool banner = false;
    // While the caches are read the reclaim column says so, never "Nothing urgent".
    bool reading = false;
    std::int64_t safeBytes = 0;
    std::string safeInfo;
    // Below the threshold, with something to reclaim: "1 GB safe to reclaim".
    std::string safeShortText;
    std::string safeShortHelp;
    std::string unusedText;

    // "of 271 GB", and for a disk with a reserve "of 271 GB, 168 GB reserved
    // for the administrator": used, free and reserved add up to the whole.
    static std::string capacityLine(const DiskFigures& disk);

    static OverviewHeroContent make(const Inputs& inputs,
                                    const PlatformWords& words = PlatformWords::system());
};

}  // namespace velmora
