// The sidebar's badge rules.
#include "Shell/SidebarBadges.hpp"

#include "Design/Formatting/Formatting.hpp"
#include "Projects/ProjectCatalog.hpp"

namespace velmora::SidebarBadges {

std::optional<std::string> bytesBadge(std::int64_t bytes) {
    if (bytes < 1) return std::nullopt;
    return formatBytesCompact(bytes);
}

std::optional<std::int64_t> duplicateBytes(const SidebarBadgeSources& sources) {
    if (sources.duplicatesScanId != sources.currentScanId) return std::nullopt;
    std::int64_t bytes = 0;
    if (sources.duplicates == nullptr || !sources.duplicates->has_value()) return bytes;
    for (const auto& group : (*sources.duplicates)->groups) {
        const DuplicateChoice* chosen = nullptr;
        if (sources.duplicateChoices != nullptr) {
            if (const auto found = sources.duplicateChoices->find(group.id); found != sources.duplicateChoices->end()) {
                chosen = &found->second;
            }
        }
        bytes += group.freeableBytes(chosen != nullptr ? chosen->keep : DuplicateChoice::defaultFor(group).keep);
    }
    return bytes;
}

std::optional<std::int64_t> projectBytes(const SidebarBadgeSources& sources) {
    if (sources.projectsScanId != sources.currentScanId) return std::nullopt;
    if (sources.projects == nullptr) return 0;
    return ProjectCatalog::freeableBytes(*sources.projects);
}

std::optional<std::string> tag(AppTab tab, const SidebarBadgeSources& sources) {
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
    case AppTab::agentAccess: return std::string("MCP");
    default: return std::nullopt;
    }
}

}  // namespace velmora::SidebarBadges
