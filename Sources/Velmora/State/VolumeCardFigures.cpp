// The volume card's figures.
#include "State/VolumeCardFigures.hpp"

#include <algorithm>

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
    // The one rule of every disk view: df's used and free, the bar and the
    // percentage df's used share. Without the free figure nothing is guessed:
    // the card shows the free space alone until the volume is read again.
    const auto disk = volume ? volume->figures() : std::nullopt;
    if (disk) {
        figures.usedFraction = disk->usedFraction;
        figures.percentage = disk->usedPercent;
        figures.usedText = ByteUnits::format(disk->usedBytes, " ");
        figures.freeText = ByteUnits::format(disk->freeBytes, " ");
    } else if (volume) {
        figures.freeText =
            ByteUnits::format(std::clamp<std::int64_t>(volume->availableBytes, 0, volume->totalBytes), " ");
    }
    figures.notConnected = driveName.has_value() && !volume.has_value();
    std::string help = info(words);
    if (disk && disk->reservedBytes > 0) help += " " + reserveSentence(*disk);
    figures.help = driveName ? L10n::tr("The loaded scan covers the drive {}. ", *driveName) + help : help;
    return figures;
}

std::string VolumeCardFigures::reserveSentence(const DiskFigures& disk) {
    return L10n::tr("Of {}, {} are reserved for the administrator.", ByteUnits::format(disk.totalBytes, " "),
                    ByteUnits::format(disk.reservedBytes, " "));
}

}  // namespace velmora
