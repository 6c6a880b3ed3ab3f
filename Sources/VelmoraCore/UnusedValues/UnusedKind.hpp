// The kinds of unused items; each is stored under its case name. A kind names
// the families of which at least one must back an item (its anchors) and
// whether it describes a git worktree.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "UnusedValues/UnusedSignalFamily.hpp"

namespace velmora {

enum class UnusedKind {
    neverOpenedDownload,
    inactiveProjectBuild,
    oldSimulatorRuntime,
    oldSimulatorDevice,
    unreferencedDockerImage,
    oldIOSBackup,
    unlaunchedApp,
    staleDocument,
    staleWorktree,
    worktreeBuildOutput,
    prunableWorktree,
};

inline constexpr std::size_t unusedKindCount = 11;

// Every kind in declaration order.
const std::array<UnusedKind, unusedKindCount>& allUnusedKinds();

std::string_view rawValue(UnusedKind kind);
// Exact match of a stored name; any other text gives nothing.
std::optional<UnusedKind> unusedKindFromRaw(std::string_view text);

// The title of the kind in the user's language ("Downloads never opened").
std::string displayName(UnusedKind kind);
// The families of which the evidence must hold one; empty when the kind
// needs no anchor.
UnusedSignalFamilySet anchorFamilies(UnusedKind kind);
// The three kinds that describe git worktrees.
bool isWorktreeKind(UnusedKind kind);

}  // namespace velmora
