/*
 * Describes the groups through two sources: a table indexed by the group's enum value, which gives
 * name, title and category, and switches that assign kinds to groups and word the explanations.
 * The list of kinds in a group is derived from the kind-to-group switch, so membership is decided
 * in one place.
 */
#include "Unused/UnusedKindGroup.hpp"

#include "Model/L10n.hpp"

namespace velmora {

namespace {

struct GroupRow {
    std::string_view name;
    std::string_view title;  // English; the key of its translation
    Category category;
};

// Row order must equal the declaration order of UnusedKindGroup, because rows are found by
// position and carry no group of their own. Documents, for example, has value 6 and so reads the
// seventh row; swapping two rows would silently swap their names, titles and categories.
constexpr std::array<GroupRow, unusedKindGroupCount> kRows{{
    {"worktrees", "Stale worktrees", Category::devCache},
    {"inactiveBuilds", "Build folders of inactive projects", Category::devCache},
    {"simulators", "Simulators", Category::apps},
    {"docker", "Docker images", Category::apps},
    {"apps", "Apps not launched", Category::apps},
    {"downloads", "Downloads never opened", Category::media},
    {"documents", "Documents not opened", Category::documents},
    {"iosBackups", "iOS backups", Category::systemData},
}};

const GroupRow& row(UnusedKindGroup group) {
    // at() throws std::out_of_range for a value cast from outside the enum, rather than reading
    // past the table.
    return kRows.at(static_cast<std::size_t>(group));
}

}  // namespace

const std::array<UnusedKindGroup, unusedKindGroupCount>& allUnusedKindGroups() {
    // Built once on first use, which C++ makes safe across threads; the returned reference stays
    // valid until the program's statics are destroyed. The casts rely on the enum values running
    // from 0 without gaps.
    static const auto all = [] {
        std::array<UnusedKindGroup, unusedKindGroupCount> list{};
        for (std::size_t i = 0; i < list.size(); ++i) list[i] = static_cast<UnusedKindGroup>(i);
        return list;
    }();
    return all;
}

std::string_view rawValue(UnusedKindGroup group) {
    return row(group).name;
}

std::optional<UnusedKindGroup> unusedKindGroupFromRaw(std::string_view text) {
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        // The index of the matching row is the group's enum value, the reverse of the lookup in
        // row().
        if (kRows[i].name == text) return static_cast<UnusedKindGroup>(i);
    }
    return std::nullopt;
}

UnusedKindGroup unusedKindGroup(UnusedKind kind) {
    // There is no default case, so compilers that check switches over enums can warn when a new
    // kind is not assigned to a group.
    switch (kind) {
        case UnusedKind::staleWorktree:
        case UnusedKind::worktreeBuildOutput:
        case UnusedKind::prunableWorktree:
            return UnusedKindGroup::worktrees;
        case UnusedKind::inactiveProjectBuild:
            return UnusedKindGroup::inactiveBuilds;
        case UnusedKind::oldSimulatorRuntime:
        case UnusedKind::oldSimulatorDevice:
            return UnusedKindGroup::simulators;
        case UnusedKind::unreferencedDockerImage:
            return UnusedKindGroup::docker;
        case UnusedKind::unlaunchedApp:
            return UnusedKindGroup::apps;
        case UnusedKind::neverOpenedDownload:
            return UnusedKindGroup::downloads;
        case UnusedKind::staleDocument:
            return UnusedKindGroup::documents;
        case UnusedKind::oldIOSBackup:
            return UnusedKindGroup::iosBackups;
    }
    // Reached only by a value that is none of the enumerators.
    return UnusedKindGroup::documents;
}

std::vector<UnusedKind> kinds(UnusedKindGroup group) {
    std::vector<UnusedKind> out;
    // Filtering the full list keeps its order and puts each listed kind in exactly one group:
    // simulators gets oldSimulatorRuntime and oldSimulatorDevice.
    for (auto kind : allUnusedKinds()) {
        if (unusedKindGroup(kind) == group) out.push_back(kind);
    }
    return out;
}

std::string displayName(UnusedKindGroup group) {
    return L10n::tr(row(group).title);
}

std::string line(UnusedKindGroup group, const UnusedThresholds& thresholds) {
    switch (group) {
        case UnusedKindGroup::worktrees:
            return L10n::tr("Git worktrees nobody has touched, checked against git");
        case UnusedKindGroup::inactiveBuilds:
            // The day count is passed apart from the text, so the lookup key stays the same
            // whatever the threshold: with repoInactiveDays at 30, the key still contains {}.
            return L10n::tr("node_modules, target and similar in projects idle {}+ days",
                            thresholds.repoInactiveDays);
        case UnusedKindGroup::simulators:
            return L10n::tr("iOS simulator runtimes and devices you have not booted");
        case UnusedKindGroup::docker:
            return L10n::tr("Images no container uses");
        case UnusedKindGroup::apps:
            return L10n::tr("Apps not opened in {} days", thresholds.appNotLaunchedDays);
        case UnusedKindGroup::downloads:
            return L10n::tr("Files in Downloads you never opened");
        case UnusedKindGroup::documents:
            return L10n::tr("Large documents not opened in {} days", thresholds.documentNotOpenedDays);
        case UnusedKindGroup::iosBackups:
            return L10n::tr("Old backups, superseded or from a device gone");
    }
    return {};
}

Category category(UnusedKindGroup group) {
    return row(group).category;
}

}  // namespace velmora
