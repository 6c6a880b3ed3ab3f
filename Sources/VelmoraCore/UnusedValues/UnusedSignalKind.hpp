// What one signal about the use of an item says. Every kind belongs to exactly
// one evidence family, fixed here and nowhere else; each kind is stored under
// its case name.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "UnusedValues/UnusedSignalFamily.hpp"

namespace velmora {

enum class UnusedSignalKind {
    spotlightLastUsed,
    dateAdded,
    whereFrom,
    contentModified,
    gitLastCommit,
    gitLocalActivity,
    buildOutputModified,
    simulatorRuntimeLastUsed,
    simulatorRuntimeDevices,
    simulatorDeviceLastUsed,
    simulatorDeviceAvailability,
    simulatorDeviceData,
    newerVersionInstalled,
    dockerContainerReferences,
    dockerDangling,
    dockerImageAge,
    backupDate,
    backupSuperseded,
    deviceLastConnected,
    appLaunchLog,
    screenTimeUsage,
    appInstallDate,
    appStateWritten,
    appRunning,
    appStartsAtLogin,
    workingTreeModified,
    worktreeMergedAncestor,
    worktreeSquashMerged,
    worktreeRemoteGone,
    worktreeOrphaned,
    worktreeTempLocation,
    worktreePrunable,
    worktreeLinked,
    worktreeIdle,
    worktreeAgentMade,
    worktreeFolderMissing,
    buildOutputIgnored,
    worktreeChanges,
    worktreeUnpushed,
    worktreeNeverPushed,
    worktreeLocked,
    worktreeSubmodules,
    worktreeOpenProcess,
    worktreeRecentWork,
    worktreeDetached,
    worktreeUnverified,
    worktreeStaleRefs,
};

inline constexpr std::size_t unusedSignalKindCount = 47;

// Every signal kind in declaration order.
const std::array<UnusedSignalKind, unusedSignalKindCount>& allUnusedSignalKinds();

// The one family the kind belongs to.
UnusedSignalFamily family(UnusedSignalKind kind);

std::string_view rawValue(UnusedSignalKind kind);
// Exact match of a stored name; any other text gives nothing.
std::optional<UnusedSignalKind> unusedSignalKindFromRaw(std::string_view text);

}  // namespace velmora
