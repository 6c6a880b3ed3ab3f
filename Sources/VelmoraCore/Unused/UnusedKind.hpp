// The kinds of unused items; each is stored under its case name.
#pragma once

#include <optional>
#include <string_view>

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

std::string_view rawValue(UnusedKind kind);
// Exact match of a stored name; any other text gives nothing.
std::optional<UnusedKind> unusedKindFromRaw(std::string_view text);

}  // namespace velmora
