// The sidebar's badge rules.
#include "Shell/SidebarBadges.hpp"

#include "Design/Formatting/Formatting.hpp"
#include "Projects/ProjectCatalog.hpp"

namespace velmora::SidebarBadges {

// Decides the badge text of each sidebar section from the figures gathered in SidebarBadgeSources.
// Byte counts all go through bytesBadge(), which gives no badge below 1 byte. The duplicate and
// project figures are used only when they belong to the current scan; nullopt stands for another
// scan's results and 0 for none, and tag() shows no badge for either.
std::optional<std::string> bytesBadge(std::int64_t bytes) {
    if (bytes < 1) return std::nullopt;
    return formatBytesCompact(bytes);
}

std::optional<std::int64_t> duplicateBytes(const SidebarBadgeSources& sources) {
    if (sources.duplicatesScanId != sources.currentScanId) return std::nullopt;
    // Two levels can be absent, the pointer and the optional behind it; both count as 0 bytes.
    if (sources.duplicates == nullptr || !sources.duplicates->has_value()) return 0;
    // Fallbacks for null pointers, built once on the first call that gets here and then reused.
    static const DuplicateStays nothingStays;
    static const DuplicateStays::Choices noChoices;
    const DuplicateStays& stays = sources.duplicateStays != nullptr ? *sources.duplicateStays : nothingStays;
    return stays.freeableBytes(**sources.duplicates,
                               sources.duplicateChoices != nullptr ? *sources.duplicateChoices : noChoices);
}

std::optional<std::int64_t> projectBytes(const SidebarBadgeSources& sources) {
    // Results of another scan would show a figure that does not match the current one.
    if (sources.projectsScanId != sources.currentScanId) return std::nullopt;
    if (sources.projects == nullptr) return 0;
    return ProjectCatalog::freeableBytes(*sources.projects);
}

std::optional<std::string> tag(AppTab tab, const SidebarBadgeSources& sources) {
    // Passes nullopt through and leaves the threshold to bytesBadge(), so a count of 0 also ends
    // without a badge.
    const auto bytes = [](std::optional<std::int64_t> count) -> std::optional<std::string> {
        if (!count) return std::nullopt;
        return bytesBadge(*count);
    };
    switch (tab) {
    case AppTab::quickClean: return bytesBadge(sources.safeToReclaimBytes);
    case AppTab::unused: return bytesBadge(sources.unusedReclaimableBytes);
    case AppTab::duplicates: return bytes(duplicateBytes(sources));
    case AppTab::projects: return bytes(projectBytes(sources));
    case AppTab::trash: return bytesBadge(sources.trashBytes);
    // A fixed label that depends on none of the sources.
    case AppTab::agentAccess: return std::string("MCP");
    // Sections without a case of their own carry no badge.
    default: return std::nullopt;
    }
}

}  // namespace velmora::SidebarBadges
