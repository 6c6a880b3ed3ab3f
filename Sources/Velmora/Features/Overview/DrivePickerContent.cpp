// The drive picker's rows.
#include "Features/Overview/DrivePickerContent.hpp"

#include <algorithm>

#include "Design/Formatting/NamesTheMac.hpp"
#include "Model/ByteUnits.hpp"
#include "Model/L10n.hpp"
#include "Volumes/VolumeEligibility.hpp"

namespace velmora {

// A volume that reports no capacity has no figures, and rows() then leaves its meter off.
std::optional<DiskFigures> DrivePickerContent::figures(const MountedVolume& volume) {
    const auto capacity = volume.capacity();
    if (!capacity) return std::nullopt;
    return capacity->figures();
}

// Makes one row per choice, in the order VolumeEligibility::choices() gives. Refused volumes are
// listed as well, with the reason in place of the scan help.
std::vector<DrivePickerRow> DrivePickerContent::rows(const std::vector<MountedVolume>& volumes,
                                                     const PlatformWords& words) {
    std::vector<DrivePickerRow> rows;
    for (const auto& choice : VolumeEligibility::choices(volumes)) {
        const MountedVolume& volume = choice.volume;
        DrivePickerRow row;
        row.path = volume.path;
        row.name = volume.name;
        row.eligible = choice.isEligible();
        row.readOnly = volume.isReadOnly;
        row.kindPill = volume.isInternal ? L10n::tr("Internal") : L10n::tr("External");
        const std::string drive = volume.isInternal ? "internaldrive" : "externaldrive";
        // The drive glyph is the default. A network or Time Machine refusal replaces it below; a
        // refusal of another kind keeps it.
        row.glyph = drive;
        // The branches fill different fields: a refusal sets reason and detail, its absence
        // scanHelp. accessibleName is set in both and says whether the drive can be scanned, so
        // that this does not rest on the glyph.
        if (choice.refusal) {
            using Kind = VolumeRefusal::Kind;
            if (choice.refusal->kind == Kind::network) row.glyph = "network";
            if (choice.refusal->kind == Kind::timeMachine) row.glyph = "clock.arrow.circlepath";
            row.reason = choice.refusal->title(words);
            row.detail = choice.refusal->detail(words);
            row.accessibleName = L10n::tr("{}, {}, not scannable", volume.name, row.reason);
        } else {
            row.accessibleName = L10n::tr("{}, scannable", volume.name);
            row.scanHelp = L10n::tr("Scan {} ({})", volume.name, volume.path);
        }
        // Stands outside the branches above, so a refused volume shows its meter too when its
        // capacity is known.
        if (const auto disk = figures(volume)) {
            row.hasMeter = true;
            row.fraction = disk->usedFraction;
            row.capacityLine = L10n::tr("{} used of {}", ByteUnits::format(disk->usedBytes, " "),
                                        ByteUnits::format(disk->totalBytes, " "));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// Returns two paragraphs, the second chosen by platform. Where adapt() is used it runs before
// tr(), so the translation lookup receives the adapted sentence.
std::vector<std::string> DrivePickerContent::about(const PlatformWords& words) {
    return {
        L10n::tr(
            words.adapt("Velmora reads the drive the way it reads your Mac: nothing is changed until you "
                        "review a cleanup.")),
        // Linux runs no backup tool of its own; a Mac's backup drive is still refused.
        namesTheMac(words)
            ? L10n::tr(words.adapt(
                  "Never read: Time Machine backups and other users' home folders. Items you clean "
                  "on a drive go to that drive's Trash, with Undo."))
            : L10n::tr("Never read: other users' home folders and a Mac's Time Machine backups. Items you "
                       "clean on a drive go to that drive's Trash, with Undo.")};
}

// Asks VolumeEligibility again for this one volume instead of relying on a row built earlier, so a
// volume refused now yields no path to scan.
std::optional<std::string> DrivePickerContent::scanRoot(const MountedVolume& volume) {
    if (VolumeEligibility::refusal(volume)) return std::nullopt;
    return volume.path;
}

}  // namespace velmora
