#include "Features/Overview/OverviewHeroContent.hpp"

#include "Model/L10n.hpp"
#include "Model/ShortBytes.hpp"
#include "State/VolumeCardFigures.hpp"

namespace velmora {

OverviewHeroContent OverviewHeroContent::make(const Inputs& inputs, const PlatformWords& words) {
    OverviewHeroContent content;
    content.volumeName = inputs.volumeName;
    content.driveSymbol = inputs.showsDrive ? "externaldrive" : "internaldrive";
    content.freeSpaceInfo = VolumeCardFigures::info(words);
    if (inputs.volume) {
        const DiskFigures disk = inputs.volume->figures();
        content.hasVolume = true;
        content.usedFraction = disk.usedFraction;
        content.usedText = GrowthExplainer::shortBytes(disk.usedBytes);
        content.freeText = GrowthExplainer::shortBytes(disk.freeBytes);
        content.capacityText = L10n::tr("of {}", GrowthExplainer::shortBytes(disk.totalBytes));
    } else {
        // The second text is shown as it is, never looked up.
        content.noVolumeText =
            inputs.showsDrive ? L10n::tr("Drive not connected") : "Volume capacity unavailable";
    }

    content.safeBytes = inputs.safeToReclaimBytes;
    content.banner = inputs.safeToReclaimBytes >= reclaimThreshold;
    content.reading = !content.banner && inputs.readingCaches;
    content.safeInfo = L10n::tr("{} auto-tier cache locations. Their owning tools rebuild them on demand.",
                                inputs.autoTierLocations);
    if (!content.banner && !content.reading && inputs.safeToReclaimBytes > 0) {
        content.safeShortText =
            L10n::tr("{} safe to reclaim", GrowthExplainer::shortBytes(inputs.safeToReclaimBytes));
        content.safeShortHelp = L10n::tr("Under 1 GB: not worth a reclaim yet");
    }
    if (inputs.unusedReclaimableBytes > 0)
        content.unusedText =
            L10n::tr("+{} unused to review", GrowthExplainer::shortBytes(inputs.unusedReclaimableBytes));
    return content;
}

}  // namespace velmora
