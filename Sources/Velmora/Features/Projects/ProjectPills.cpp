/*
 * Turns a record's git labels and build folders into pill descriptors. of() passes each label
 * through pill(), then appends a grey pill for folders in use and a purple one for folder names,
 * leaving out either when it has nothing to list.
 */
#include "Features/Projects/ProjectPills.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "Model/L10n.hpp"

namespace velmora::ProjectPills {

UnusedPill pill(const ProjectGitLabel& label, const ProjectRecord& record) {
    using Kind = ProjectGitLabel::Kind;
    UnusedPill made{label.text(), "grey", {}, 1.0, label.help()};
    switch (label.kind) {
        case Kind::changes: made.symbol = "pencil"; break;
        case Kind::unpushed:
        case Kind::notPushed: made.symbol = "arrow.up.circle"; break;
        case Kind::noRemote: made.symbol = "icloud.slash"; break;
        case Kind::clean: made.tone = "ok", made.symbol = "checkmark"; break;
        case Kind::unverified:
            made.tone = "warn", made.symbol = "questionmark.circle";
            // The dereference relies on isUnverified() being true only when both the git facts and
            // their reason are present.
            if (record.isUnverified()) made.help = *record.git->unverifiedReason;
            break;
    }
    return made;
}

List of(const ProjectRecord& record) {
    List list;
    if (record.git) {
        for (const auto& label : record.git->labels()) list.pills.push_back(pill(label, record));
    } else {
        list.gitPending = true;
    }

    std::vector<std::string> inUse;
    for (const auto& folder : record.folders) {
        if (folder.status.kind != ProjectBuildFolder::Status::Kind::inUse) continue;
        inUse.push_back(fmt::format("{}: {}", folder.name(), fmt::join(folder.status.holders, ", ")));
    }
    if (!inUse.empty()) {
        // Unless record.isInUse() holds, the count is of folders, not processes: two folders held
        // by five processes read "2 in use".
        const std::string text = record.isInUse() ? L10n::tr("In use") : L10n::tr("{} in use", inUse.size());
        list.pills.push_back({text, "grey", "terminal", 1.0, fmt::format("{}", fmt::join(inUse, "\n"))});
    }

    const auto names = record.folderNames();
    if (!names.empty()) {
        // Two names at most are spelled out: a, b, c and d give "a, b +2", and the help lists all
        // four.
        std::string text = names[0];
        if (names.size() > 1) text += ", " + names[1];
        if (names.size() > 2) text += fmt::format(" +{}", names.size() - 2);
        list.pills.push_back({text, "purple", "hammer", 1.0, fmt::format("{}", fmt::join(names, ", "))});
    }
    return list;
}

}  // namespace velmora::ProjectPills
