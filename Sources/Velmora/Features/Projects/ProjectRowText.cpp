/*
 * Works out the one-line reason a row cannot be picked, with holders() supplying the process names
 * when open folders are that reason.
 */
#include "Features/Projects/ProjectRowText.hpp"

#include <algorithm>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "Model/L10n.hpp"

namespace velmora::ProjectRowText {

std::vector<std::string> holders(const ProjectRecord& record) {
    std::vector<std::string> names;
    for (const auto& folder : record.folders) {
        if (folder.status.kind != ProjectBuildFolder::Status::Kind::inUse) continue;
        for (const auto& name : folder.status.holders) {
            // The linear search keeps first-seen order, which a set would lose: folders held by a,
            // b and by b, c give a, b, c.
            if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
        }
    }
    return names;
}

std::string notSelectable(const ProjectRecord& record) {
    // Comes first because the facts tested below may still change during a check.
    if (record.phase != ProjectRecord::Phase::ready) return L10n::tr("Still checking");
    if (record.git && record.git->unverifiedReason) return *record.git->unverifiedReason;
    if (record.isInUse()) return L10n::tr("Open by ") + fmt::format("{}", fmt::join(holders(record), ", "));
    // Build output exists here, so "No build output" would be untrue.
    if (record.buildBytes() != 0) return L10n::tr("Nothing git ignores to free");
    return L10n::tr("No build output");
}

}  // namespace velmora::ProjectRowText
