/*
 * Turns a project record into display-ready text without changing the record or keeping any state.
 * Build folders become one line each, in the record's order, while git state, last commit and
 * freeable bytes each add a key and value line only when present.
 */
#include "Features/Projects/ProjectDetails.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "Model/L10n.hpp"

namespace velmora::ProjectDetails {

std::string branchLine(const ProjectGitState& git) {
    std::string line = git.branch.value_or("detached");
    // An upstream settles the line; hasRemote is looked at only without one.
    if (git.upstream) return line + " → " + *git.upstream;
    return line + (git.hasRemote ? ", no upstream" : ", no remote");
}

FolderLine folderLine(const ProjectBuildFolder& folder, const std::string& root) {
    using Kind = ProjectBuildFolder::Status::Kind;
    // Filled by position, so this must follow the field order of FolderLine; the two empty values
    // are the symbol and word set below. Whether the line is freeable comes from isFreeable(), not
    // from the switch.
    FolderLine line{folder.path, folder.relative(root), {}, {}, folder.isFreeable(), folder.bytes};
    // There is no default, so a kind added without a case here would show an empty symbol and
    // word.
    switch (folder.status.kind) {
        case Kind::pending:
            line.symbol = "clock", line.word = "checking";
            break;
        case Kind::freeable:
            line.symbol = "checkmark.circle", line.word = "ignored by git";
            break;
        case Kind::tracked:
            line.symbol = "lock";
            line.word = folder.status.holdsTrackedFiles ? "tracked by git, kept" : "not ignored by git, kept";
            break;
        case Kind::unchecked:
            line.symbol = "questionmark.circle", line.word = "not checked, kept";
            break;
        case Kind::inUse:
            line.symbol = "terminal";
            // Holders "a" and "b" give "in use by a, b".
            line.word = fmt::format("in use by {}", fmt::join(folder.status.holders, ", "));
            break;
    }
    return line;
}

std::vector<FolderLine> folderLines(const ProjectRecord& record) {
    std::vector<FolderLine> lines;
    lines.reserve(record.folders.size());
    for (const auto& folder : record.folders) lines.push_back(folderLine(folder, record.root));
    return lines;
}

std::vector<InfoLine> infoLines(const ProjectRecord& record,
                                const std::function<std::string(UnusedDate)>& shortDate) {
    std::vector<InfoLine> lines;
    if (record.git) {
        // A reason for not verifying takes the place of the branch line, so the two never appear
        // together.
        if (record.git->unverifiedReason) {
            lines.push_back({L10n::tr("Not checked"), *record.git->unverifiedReason, false, "warnText"});
        } else {
            lines.push_back({L10n::tr("Branch"), branchLine(*record.git), true, "fg2"});
        }
    }
    // shortDate is called only when there is a commit, and must then hold a function, as calling
    // an empty one throws.
    if (record.lastCommit) lines.push_back({L10n::tr("Commit"), shortDate(*record.lastCommit), false, "fg2"});
    // With 0 freeable bytes nothing would move, so the line is left out.
    if (record.freeableBytes() >= 1) {
        lines.push_back({L10n::tr("Goes to"),
                         "the Trash, logged in History. Undo any time. Source and .git stay.", false, "fg2"});
    }
    return lines;
}

}  // namespace velmora::ProjectDetails
