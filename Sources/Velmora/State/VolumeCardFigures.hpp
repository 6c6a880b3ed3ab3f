// What the sidebar's volume card shows of the volume the window is about:
// its title, fill level, percentage, used and free texts and its tooltip.
// Pure rules; the words of the running system replace the Mac's.
#pragma once

#include <optional>
#include <string>

#include "Model/PlatformWords.hpp"
#include "Volumes/VolumeCapacity.hpp"

namespace velmora {

struct VolumeCardFigures {
    std::string title;
    bool isDrive = false;                 // a drive other than the start-up volume
    double usedFraction = 0;              // df's used share, 0...1
    std::optional<int> percentage;        // df's Use%; none without a volume or its used figure
    std::string usedText = "-";
    std::string freeText = "-";
    bool notConnected = false;            // a drive whose volume is not mounted
    std::string help;

    bool operator==(const VolumeCardFigures&) const = default;

    static VolumeCardFigures make(const std::optional<VolumeCapacity>& volume,
                                  const std::optional<std::string>& driveName,
                                  const PlatformWords& words = PlatformWords::system());

    // What the free-space figure means: it matches the file manager's (and,
    // on the Mac, counts space the system can purge).
    static std::string info(const PlatformWords& words = PlatformWords::system());
    // "Of 271.0 GB, 168.0 GB are reserved for the administrator.": what the
    // card's tooltip adds for a disk with a reserve, so that used, free and
    // reserved add up to the whole.
    static std::string reserveSentence(const DiskFigures& disk);
    // The start-up volume's name when none is known: "Macintosh HD" on the Mac.
    static std::string fallbackTitle(const PlatformWords& words = PlatformWords::system());
};

}  // namespace velmora
