// The Docker panel's row figures.
#include "Features/DevCaches/DockerRowFigures.hpp"

#include <algorithm>

#include "Action/DestructiveConsequence.hpp"
#include "Model/ByteUnits.hpp"
#include "Model/L10n.hpp"
#include "Model/ReclaimSafety.hpp"
#include "Design/Formatting/Formatting.hpp"

namespace velmora::DockerRowFigures {

// Turns Docker usage numbers and a stored record into display values, with no state kept between
// calls. A part row is built from one usage entry and the two flags that decide its review state;
// the whole-image row needs only a record. Both take the tier pill from a safety name, and the
// details end with the consequence of the prune.
PartRow partRow(DockerPruneKind kind, const DockerUsageEntry& entry, bool hasRecord, bool hasScan) {
    PartRow row;
    row.title = kind.label();
    const bool losesData = kind == DockerPruneKind::volumes && entry.reclaimableBytes > 0;
    row.detail = losesData ? L10n::tr("Data in them is lost") : kind.detail(entry);
    row.detailColor = losesData ? "dangerText" : "fg3";
    row.trackValue = static_cast<double>(entry.reclaimableBytes);
    // The scale is never below the value, so the track cannot overfill: 0 of 0 bytes gives scale
    // 1, and 120 reclaimable of 100 gives 120.
    row.trackScale =
        std::max({static_cast<double>(entry.sizeBytes), static_cast<double>(entry.reclaimableBytes), 1.0});
    row.trackHelp = L10n::tr("{} of {} can go", formatBytes(entry.reclaimableBytes), formatBytes(entry.sizeBytes));
    row.pill = SafetyTierPill::of(std::string(rawValue(kind.safety())));
    row.sizeText = formatBytes(entry.reclaimableBytes);
    row.sizeColor = entry.reclaimableBytes >= 1 ? "fg" : "fg3";
    row.ofText = L10n::tr("of {}", formatBytes(entry.sizeBytes));
    row.infoTitle = kind.label();
    row.infoParagraphs = {kind.detail(entry), kind.consequence()};
    // A record wins even at zero bytes. Without one, 500 reclaimable bytes and no scan give
    // `scanFirst`; with a scan they give `nothing`.
    if (hasRecord) {
        row.review = Review::button;
    } else if (entry.reclaimableBytes > 0 && !hasScan) {
        row.review = Review::scanFirst;
        row.reviewText = L10n::tr("Scan first");
        row.reviewHelp = L10n::tr("Reclaim plans need a scan of your home folder.");
    } else {
        row.review = Review::nothing;
        row.reviewText = L10n::tr("Nothing to remove");
    }
    return row;
}

WholeImageRow wholeImageRow(const DevCacheRecord& record) {
    WholeImageRow row;
    row.title = L10n::tr("Prune everything unused");
    row.command = "docker system prune -a --volumes";
    row.pill = SafetyTierPill::of(record.safety);
    row.sizeText = formatBytes(record.sizeBytes);
    row.sizeCaption = L10n::tr("whole image");
    row.sizeHelp = L10n::tr("Docker does not say how much of it a prune frees until it runs.");
    row.infoTitle = "Docker.raw";
    // The note is optional, but the consequence is added regardless, so the details are never
    // empty.
    if (record.note && !record.note->empty()) row.infoParagraphs.push_back(*record.note);
    row.infoParagraphs.push_back(DestructiveConsequence::dockerImageConsequence());
    return row;
}

std::string reviewTitle() {
    return L10n::tr("Review & reclaim");
}

}  // namespace velmora::DockerRowFigures
