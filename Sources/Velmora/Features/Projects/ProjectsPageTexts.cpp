/*
 * Turns the scan state, project records and the selection into the strings and flags the Projects
 * page draws. The functions keep no state of their own and work from their arguments plus the
 * standard project limits. Lines that carry a count go through one helper, so the choice of
 * singular or plural and the grouping of digits stay the same across the hero and the selection
 * bar.
 */
#include "Features/Projects/ProjectsPageTexts.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "Design/Formatting/Formatting.hpp"
#include "Model/L10n.hpp"
#include "Projects/ProjectCatalog.hpp"
#include "Projects/ProjectLimits.hpp"

namespace velmora::ProjectsPageTexts {

namespace {

constexpr std::size_t helpEntries = 6;

// The text for one or for many, with the count grouped.
std::string counted(std::string_view one, std::string_view many, std::int64_t count) {
    return L10n::group(L10n::plural(count, one, many), count);
}

}  // namespace

// A scan id alone is not enough: while a scan runs this is false even if an earlier id is still
// set.
bool hasScan(const std::optional<std::string>& scanId, bool running) { return scanId.has_value() && !running; }

// A missing id leaves its field blank but keeps both separators, so revision 3 with no scan and
// none running gives "|3|false".
std::string loadKey(const std::optional<std::string>& scanId, std::int64_t revision, bool running) {
    return fmt::format("{}|{}|{}", scanId.value_or(std::string()), revision, running ? "true" : "false");
}

std::string reposLine(const std::vector<ProjectRecord>& records) {
    return counted("{} repo", "{} repos", static_cast<std::int64_t>(records.size()));
}

std::string withBuildLine(const std::vector<ProjectRecord>& records) {
    // A repo counts only above zero build bytes, so sizes of 0, 0 and 500 give a count of 1.
    const auto count = std::count_if(records.begin(), records.end(),
                                     [](const ProjectRecord& record) { return record.buildBytes() > 0; });
    return counted(", {} with build output", ", {} with build output", static_cast<std::int64_t>(count));
}

std::optional<std::string> notesMessage(bool gitMissing, bool truncated) {
    // Missing git is tested first and hides the limit notice when both hold.
    if (gitMissing) return L10n::tr("git is not installed, so nothing can be freed");
    if (truncated) return L10n::tr("Showing the first {} repos", formatCount(ProjectLimits::standard().repoLimit));
    return std::nullopt;
}

std::vector<std::string> idleIDs(const std::vector<ProjectRecord>& rows, UnusedDate now) {
    return ProjectCatalog::idleIDs(rows, now, ProjectLimits::standard().idleDays);
}

bool anySelectable(const std::vector<ProjectRecord>& records) {
    return std::any_of(records.begin(), records.end(), [](const ProjectRecord& record) { return record.isSelectable(); });
}

std::string toggleAllTitle(const ProjectSelection& selection, const std::vector<ProjectRecord>& rows) {
    return selection.allSelected(rows) ? L10n::tr("Deselect all") : L10n::tr("Select all");
}

std::string foldersLine(const ProjectSelection::Summary& summary) {
    return counted("· {} build folder", "· {} build folders", summary.folders);
}

std::string projectsLine(const ProjectSelection::Summary& summary) {
    return counted(" in {} project", " in {} projects", summary.projects);
}

std::string leftOutTitle(const std::vector<ProjectBuildRecheck::Refusal>& leftOut) {
    return counted("{} left out", "{} left out", static_cast<std::int64_t>(leftOut.size()));
}

std::string leftOutHelp(const std::vector<ProjectBuildRecheck::Refusal>& leftOut, const std::string& home) {
    std::string help;
    // Capped so the help stays short: 8 refusals give 6 lines, 2 give 2, and none gives an empty
    // text.
    const std::size_t shown = std::min(leftOut.size(), helpEntries);
    for (std::size_t i = 0; i < shown; ++i) {
        // The break goes before every entry but the first, which leaves no trailing newline.
        if (i > 0) help += '\n';
        help += abbreviateHome(leftOut[i].path, home) + ": " + leftOut[i].reason;
    }
    return help;
}

}  // namespace velmora::ProjectsPageTexts
