// The small badge at the end of a sidebar row: a compact byte count of what
// the page can free or holds, a fixed text, or none. Pure rules over the
// figures the sidebar reads, so that every case can be checked without views.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Duplicates/DuplicateChoice.hpp"
#include "Duplicates/DuplicateSearchResult.hpp"
#include "Features/Duplicates/DuplicateStays.hpp"
#include "Projects/ProjectRecord.hpp"
#include "State/AppTab.hpp"

namespace velmora {

// What the badges are made of, as the application state and the shared page
// models hold it.
struct SidebarBadgeSources {
    std::optional<std::string> currentScanId;
    std::int64_t safeToReclaimBytes = 0;
    std::int64_t unusedReclaimableBytes = 0;
    std::optional<std::string> duplicatesScanId;
    const std::optional<DuplicateSearchResult>* duplicates = nullptr;
    const std::map<std::string, DuplicateChoice>* duplicateChoices = nullptr;
    // What the Duplicates page leaves where it is (model stores, the
    // protected list); none: nothing stays.
    const DuplicateStays* duplicateStays = nullptr;
    std::optional<std::string> projectsScanId;
    const std::vector<ProjectRecord>* projects = nullptr;
    std::int64_t trashBytes = 0;
};

namespace SidebarBadges {

// A byte count as badge text: none below 1 byte, else the compact form ("1.5GB").
std::optional<std::string> bytesBadge(std::int64_t bytes);

// What the duplicate groups free, each keeping the user's copy or its
// default, leaving out the files that stay: the page's own figure; none when
// the search belongs to another scan than the loaded one (two absent ids are
// equal).
std::optional<std::int64_t> duplicateBytes(const SidebarBadgeSources& sources);
// What the projects' build folders free; none for another scan's records.
std::optional<std::int64_t> projectBytes(const SidebarBadgeSources& sources);

// The badge text of a section's row.
std::optional<std::string> tag(AppTab tab, const SidebarBadgeSources& sources);

}  // namespace SidebarBadges

}  // namespace velmora
