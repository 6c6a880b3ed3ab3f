// The volume card's figures.
#include "State/VolumeCardFigures.hpp"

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
        // The one rule of every disk view: df's used and free, the bar the
        // used share of the whole disk.
        const DiskFigures disk = volume->figures();
        figures.usedFraction = disk.usedFraction;
        figures.percentage = static_cast<int>(std::floor(disk.usedFraction * 100.0 + 0.5));
        figures.usedText = ByteUnits::format(disk.usedBytes, " ");
        figures.freeText = ByteUnits::format(disk.freeBytes, " ");
    }
    figures.notConnected = driveName.has_value() && !volume.has_value();
    figures.help = driveName ? L10n::tr("The loaded scan covers the drive {}. ", *driveName) + info(words) : info(words);
    return figures;
}

}  // namespace velmora
