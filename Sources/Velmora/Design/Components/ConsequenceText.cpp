// The consequence lines of developer-cache rows, from the core's texts.
#include "Design/Components/ConsequenceText.hpp"

#include "Action/DestructiveConsequence.hpp"

namespace velmora {

namespace {

// Wraps a row as a plan item only so that the core's text functions can be asked about it; nothing
// is run here.
ReclaimPlanItem rowItem(const DevCacheRecord& row, const std::string& path, ReclaimSafety tier) {
    return ReclaimPlanItem{ReclaimPlanItem::planURL(path), row.sizeBytes, tier, CleanCommand::removeDirectory(),
                           ReclaimSource::devCache(row.detectorName)};
}

}  // namespace

std::optional<std::string> rowConsequenceText(const DevCacheRecord& row) {
    const auto tier = reclaimSafetyFromRaw(row.safety);
    if (!tier) return std::nullopt;
    const auto members = row.members();
    // A row with members is described by its first member's path, otherwise by its own. The
    // reference points into members or row, so both must outlive it.
    const std::string& path = members.empty() ? row.path : members.front().path;
    return DestructiveConsequence::consequence(rowItem(row, path, *tier));
}

std::optional<std::string> consequenceText(const DevCacheRecord& row) {
    // Compares the stored text itself, so an unknown tier gets no warning, and the tier passed on
    // below is certain.
    if (row.safety != "destructive") return std::nullopt;
    return DestructiveConsequence::warning(rowItem(row, row.path, ReclaimSafety::destructive));
}

}  // namespace velmora
