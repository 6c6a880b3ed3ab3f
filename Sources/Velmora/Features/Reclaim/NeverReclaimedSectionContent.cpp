/*
 * Turns the left-out items into a caption, capped rows and a line for the rest; with no items all
 * of them stay empty, so no caption stands over an empty section.
 */
#include "Features/Reclaim/NeverReclaimedSectionContent.hpp"

#include "Design/Formatting/Formatting.hpp"
#include "Model/L10n.hpp"
#include "Model/VisibleName.hpp"

namespace velmora {

NeverReclaimedSectionContent NeverReclaimedSectionContent::make(const std::vector<LeftOutPath>& leftOut) {
    NeverReclaimedSectionContent content;
    if (leftOut.empty()) return content;
    // Counts all items, also those past the row limit: 53 items give 50 rows and "+3 more items".
    content.caption = L10n::tr("Never reclaimed, left out: {}", leftOut.size());
    for (std::size_t i = 0; i < leftOut.size() && i < rowLimit; ++i) {
        const LeftOutPath& item = leftOut[i];
        content.rows.push_back({abbreviateHome(item.path), VisibleName::of(item.path), item.message});
    }
    if (leftOut.size() > rowLimit) content.moreText = L10n::tr("+{} more items", leftOut.size() - rowLimit);
    return content;
}

}  // namespace velmora
