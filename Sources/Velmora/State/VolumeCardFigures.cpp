// The volume card's figures.
#include "State/VolumeCardFigures.hpp"

#include <algorithm>
#include <cmath>

#include "Design/Formatting/NamesTheMac.hpp"
#include "Model/ByteUnits.hpp"
#include "Model/L10n.hpp"

namespace velmora {

std::string VolumeCardFigures::info(const PlatformWords& words) {
    // Linux has no purgeable space, so only the Mac's text has its second sentence.
    if (namesTheMac(words)) return L10n::tr("Matches Finder. Includes space macOS can purge (caches, snapshots).");
    return L10n::tr(words.adapt("Matches Finder."));
}

std::string VolumeCardFigures::fallbackTitle(const PlatformWords& words) {
    return namesTheMac(words) ? "Macintosh HD" : VolumeCapacity::startupVolumeName;
}

VolumeCardFigures VolumeCardFigures::make(const std::optional<VolumeCapacity>& volume,
                                          const std::optional<std::string>& driveName, const PlatformWords& words) {
    VolumeCardFigures figures;
    figures.isDrive = driveName.has_value();
    figures.title = driveName ? *driveName : volume ? volume->name : fallbackTitle(words);
    if (volume) {
        // Used as df reports it: blocks reserved for root are neither used nor
        // available, and the share is of what a user can have (used and
        // available), so that the card and df agree on a disk with a reserve.
        const std::int64_t used = volume->usedBytes();
        const std::int64_t available =
            std::clamp<std::int64_t>(volume->availableBytes, 0, volume->totalBytes);
        const std::int64_t room = used + available;
        if (volume->totalBytes > 0 && room > 0) {
            const double share = static_cast<double>(used) * 100.0 / static_cast<double>(room);
            const double percent = std::clamp(share, 0.0, 100.0);
            figures.usedFraction = percent / 100.0;
            figures.percentage = static_cast<int>(std::floor(percent + 0.5));
        } else {
            figures.percentage = 0;
        }
        figures.usedText = ByteUnits::format(used, " ");
        figures.freeText = ByteUnits::format(volume->availableBytes, " ");
    }
    figures.notConnected = driveName.has_value() && !volume.has_value();
    figures.help = driveName ? L10n::tr("The loaded scan covers the drive {}. ", *driveName) + info(words) : info(words);
    return figures;
}

}  // namespace velmora
