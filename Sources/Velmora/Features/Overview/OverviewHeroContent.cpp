/*
 * Works out the texts and flags of the hero card from plain inputs, without touching the state.
 * make fills two independent halves: the disk's figures, or one line in their place, and then the
 * reclaim column. That column shows a banner, a reading note or a calm look, chosen in that order.
 */
#include "Features/Overview/OverviewHeroContent.hpp"

#include "Model/L10n.hpp"
#include "Model/ShortBytes.hpp"
#include "State/VolumeCardFigures.hpp"

namespace velmora {

std::string OverviewHeroContent::capacityLine(const DiskFigures& disk) {
    const std::string total = GrowthExplainer::shortBytes(disk.totalBytes);
    // Without a reserve, zero or less, the second half of the sentence is left out.
    if (disk.reservedBytes <= 0) return L10n::tr("of {}", total);
    return L10n::tr("of {}, {} reserved for the administrator", total,
                    GrowthExplainer::shortBytes(disk.reservedBytes));
}

OverviewHeroContent OverviewHeroContent::make(const Inputs& inputs, const PlatformWords& words) {
    OverviewHeroContent content;
    content.volumeName = inputs.volumeName;
    content.driveSymbol = inputs.showsDrive ? "externaldrive" : "internaldrive";
    content.freeSpaceInfo = VolumeCardFigures::info(words);
    // A volume read without its free figure shows no bar until it is read
    // again: its used share is never guessed.
    if (const auto disk = inputs.volume ? inputs.volume->figures() : std::nullopt) {
        // hasVolume and the texts beside it are set together; in the other branch they keep their
        // empty defaults.
        content.hasVolume = true;
        content.usedFraction = disk->usedFraction;
        content.usedText = GrowthExplainer::shortBytes(disk->usedBytes);
        content.freeText = GrowthExplainer::shortBytes(disk->freeBytes);
        content.capacityText = capacityLine(*disk);
    } else {
        // The second text is shown as it is, never looked up.
        content.noVolumeText = inputs.showsDrive && !inputs.volume ? L10n::tr("Drive not connected")
                                                                   : "Volume capacity unavailable";
    }

    content.safeBytes = inputs.safeToReclaimBytes;
    // Exactly 1,000,000,000 bytes already gives the banner; 999,999,999 does not.
    content.banner = inputs.safeToReclaimBytes >= reclaimThreshold;
    // The banner wins over reading: once enough is known to be reclaimable, caches still loading
    // no longer matter.
    content.reading = !content.banner && inputs.readingCaches;
    content.safeInfo = L10n::plural(
        inputs.autoTierLocations, "{} auto-tier cache location. Its owning tool rebuilds it on demand.",
        "{} auto-tier cache locations. Their owning tools rebuild them on demand.");
    // Covers 1 to 999,999,999 bytes with nothing loading. At zero both short texts stay empty.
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
