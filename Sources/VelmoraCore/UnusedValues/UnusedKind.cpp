/*
 * Translates each kind of unused item into its stored name, its title for the user and the
 * evidence families that can anchor it. The name and anchor tables are positional: the number
 * behind the enumerator picks the row, and the reverse lookup turns a row's position back into an
 * enumerator. A new kind therefore needs the enum, the count and both tables to agree, or a name
 * would stand for another kind.
 */
#include "UnusedValues/UnusedKind.hpp"

#include <initializer_list>

#include "Model/L10n.hpp"

namespace velmora {

namespace {

struct KindRow {
    std::string_view name;
    std::string_view title;  // English; the key of its translation
};

// Row order must equal the enum's: unreferencedDockerImage has the value 4, so it reads the fifth
// row. With a row too few this would still compile and leave an empty name and title at the end.
constexpr std::array<KindRow, unusedKindCount> kRows{{
    {"neverOpenedDownload", "Downloads never opened"},
    {"inactiveProjectBuild", "Build folders of inactive projects"},
    {"oldSimulatorRuntime", "Simulator runtimes"},
    {"oldSimulatorDevice", "Simulator devices"},
    {"unreferencedDockerImage", "Docker images"},
    {"oldIOSBackup", "iOS backups"},
    {"unlaunchedApp", "Apps not launched"},
    {"staleDocument", "Documents not opened"},
    {"staleWorktree", "Stale worktrees"},
    {"worktreeBuildOutput", "Build output in worktrees"},
    {"prunableWorktree", "Prunable worktree entries"},
}};

// An empty list gives a set with no bits, which is how a kind states that it needs no anchor.
UnusedSignalFamilySet setOf(std::initializer_list<UnusedSignalFamily> families) {
    UnusedSignalFamilySet set;
    for (auto family : families) set.set(bitIndex(family));
    return set;
}

}  // namespace

const std::array<UnusedKind, unusedKindCount>& allUnusedKinds() {
    static const auto all = [] {
        std::array<UnusedKind, unusedKindCount> list{};
        for (std::size_t i = 0; i < list.size(); ++i) list[i] = static_cast<UnusedKind>(i);
        return list;
    }();
    return all;
}

std::string_view rawValue(UnusedKind kind) {
    return kRows.at(static_cast<std::size_t>(kind)).name;
}

std::optional<UnusedKind> unusedKindFromRaw(std::string_view text) {
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        if (kRows[i].name == text) return static_cast<UnusedKind>(i);
    }
    return std::nullopt;
}

std::string displayName(UnusedKind kind) {
    return L10n::tr(kRows.at(static_cast<std::size_t>(kind)).title);
}

UnusedSignalFamilySet anchorFamilies(UnusedKind kind) {
    using F = UnusedSignalFamily;
    // Also picked by position; the compiler does not check the kind names at the line ends. A set
    // with several bits lists alternatives: for unlaunchedApp, one of the three families is
    // enough.
    static const std::array<UnusedSignalFamilySet, unusedKindCount> anchors{
        setOf({F::spotlightUsage}),                               // neverOpenedDownload
        setOf({}),                                                // inactiveProjectBuild
        setOf({}),                                                // oldSimulatorRuntime
        setOf({}),                                                // oldSimulatorDevice
        setOf({F::containerReferences}),                          // unreferencedDockerImage
        setOf({}),                                                // oldIOSBackup
        setOf({F::spotlightUsage, F::launchLog, F::screenTime}),  // unlaunchedApp
        setOf({F::spotlightUsage}),                               // staleDocument
        setOf({F::worktreeMerged, F::worktreeRegistration}),      // staleWorktree
        setOf({F::gitIgnore}),                                    // worktreeBuildOutput
        setOf({F::worktreeRegistration}),                         // prunableWorktree
    };
    return anchors.at(static_cast<std::size_t>(kind));
}

bool isWorktreeKind(UnusedKind kind) {
    return kind == UnusedKind::staleWorktree || kind == UnusedKind::worktreeBuildOutput ||
           kind == UnusedKind::prunableWorktree;
}

}  // namespace velmora
