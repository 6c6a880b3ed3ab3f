// What the Projects page derives from the application state and its model,
// as pure functions: whether a scan is shown, the load key, the hero's totals
// and counts, the notes banner, the idle set and the controls' states, and
// the selection bar's lines. The QML draws these as they are.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Projects/ProjectBuildRecheck.hpp"
#include "Projects/ProjectRecord.hpp"
#include "Projects/ProjectSelection.hpp"

namespace velmora::ProjectsPageTexts {

// A scan is current and none runs.
bool hasScan(const std::optional<std::string>& scanId, bool running);
// "<scan id>|<index revision>|<running>".
std::string loadKey(const std::optional<std::string>& scanId, std::int64_t revision, bool running);

// "<n> repos" and ", <m> with build output", each grouped for its count.
std::string reposLine(const std::vector<ProjectRecord>& records);
std::string withBuildLine(const std::vector<ProjectRecord>& records);
// The banner for a check without git or one that hit the repository limit.
std::optional<std::string> notesMessage(bool gitMissing, bool truncated);

// The roots of the visible rows that are idle by the standard limits.
std::vector<std::string> idleIDs(const std::vector<ProjectRecord>& rows, UnusedDate now);
bool anySelectable(const std::vector<ProjectRecord>& records);
// "Deselect all" when every selectable visible row is picked, else "Select all".
std::string toggleAllTitle(const ProjectSelection& selection, const std::vector<ProjectRecord>& rows);

// "· <folders> build folders" and " in <projects> projects", each grouped.
std::string foldersLine(const ProjectSelection::Summary& summary);
std::string projectsLine(const ProjectSelection::Summary& summary);
std::string leftOutTitle(const std::vector<ProjectBuildRecheck::Refusal>& leftOut);
// The first six refusals, one a line: the folder with "~" for the home, ": ", the reason.
std::string leftOutHelp(const std::vector<ProjectBuildRecheck::Refusal>& leftOut, const std::string& home);

}  // namespace velmora::ProjectsPageTexts
