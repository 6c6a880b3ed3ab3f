// The families of independent evidence about the use of an item. The unused
// rule counts families, not signals, so that two signals read from one source
// never count as two pieces of evidence. Each family is stored under its case
// name.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <optional>
#include <string_view>

namespace velmora {

enum class UnusedSignalFamily {
    spotlightUsage,
    arrival,
    modification,
    provenance,
    gitCommits,
    gitLocalActivity,
    buildOutput,
    simulatorRuntimeUse,
    simulatorDeviceUse,
    simulatorAvailability,
    redundancy,
    containerReferences,
    imageTags,
    imageAge,
    backupAge,
    deviceConnection,
    launchLog,
    screenTime,
    install,
    appData,
    running,
    startup,
    worktreeMerged,
    worktreeRegistration,
    worktreeActivity,
    worktreeProvenance,
    worktreeFolder,
    gitIgnore,
    worktreeSafety,
};

inline constexpr std::size_t unusedSignalFamilyCount = 29;

// A set of families, one bit per family in declaration order.
using UnusedSignalFamilySet = std::bitset<unusedSignalFamilyCount>;

inline constexpr std::size_t bitIndex(UnusedSignalFamily family) {
    return static_cast<std::size_t>(family);
}

// Every family in declaration order.
const std::array<UnusedSignalFamily, unusedSignalFamilyCount>& allUnusedSignalFamilies();

std::string_view rawValue(UnusedSignalFamily family);
// Exact match of a stored name; any other text gives nothing.
std::optional<UnusedSignalFamily> unusedSignalFamilyFromRaw(std::string_view text);

}  // namespace velmora
