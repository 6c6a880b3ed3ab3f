/*
 * Ties each signal kind to its stored name and its evidence family through one table, read by
 * position. Lookups by kind index the table with the enumerator's number, and the lookup by name
 * returns the matching row's position as a kind. Enum, count and table must therefore keep the
 * same order and length. Since the family sits in the same row as the name, a row out of place
 * would give a signal both a wrong name and a wrong family.
 */
#include "UnusedValues/UnusedSignalKind.hpp"

#include <utility>

namespace velmora {

namespace {

using F = UnusedSignalFamily;

// Stored name and family of every kind, in declaration order.
constexpr std::array<std::pair<std::string_view, UnusedSignalFamily>, unusedSignalKindCount> kTable{{
    {"spotlightLastUsed", F::spotlightUsage},
    {"dateAdded", F::arrival},
    {"whereFrom", F::provenance},
    {"contentModified", F::modification},
    {"gitLastCommit", F::gitCommits},
    {"gitLocalActivity", F::gitLocalActivity},
    {"buildOutputModified", F::buildOutput},
    {"simulatorRuntimeLastUsed", F::simulatorRuntimeUse},
    {"simulatorRuntimeDevices", F::simulatorDeviceUse},
    {"simulatorDeviceLastUsed", F::simulatorDeviceUse},
    {"simulatorDeviceAvailability", F::simulatorAvailability},
    {"simulatorDeviceData", F::modification},
    {"newerVersionInstalled", F::redundancy},
    {"dockerContainerReferences", F::containerReferences},
    {"dockerDangling", F::imageTags},
    {"dockerImageAge", F::imageAge},
    {"backupDate", F::backupAge},
    {"backupSuperseded", F::redundancy},
    {"deviceLastConnected", F::deviceConnection},
    {"appLaunchLog", F::launchLog},
    {"screenTimeUsage", F::screenTime},
    {"appInstallDate", F::install},
    {"appStateWritten", F::appData},
    {"appRunning", F::running},
    {"appStartsAtLogin", F::startup},
    {"workingTreeModified", F::modification},
    {"worktreeMergedAncestor", F::worktreeMerged},
    {"worktreeSquashMerged", F::worktreeMerged},
    {"worktreeRemoteGone", F::worktreeMerged},
    {"worktreeOrphaned", F::worktreeRegistration},
    {"worktreeTempLocation", F::worktreeRegistration},
    {"worktreePrunable", F::worktreeRegistration},
    {"worktreeLinked", F::worktreeRegistration},
    {"worktreeIdle", F::worktreeActivity},
    {"worktreeAgentMade", F::worktreeProvenance},
    {"worktreeFolderMissing", F::worktreeFolder},
    {"buildOutputIgnored", F::gitIgnore},
    {"worktreeChanges", F::worktreeSafety},
    {"worktreeUnpushed", F::worktreeSafety},
    {"worktreeNeverPushed", F::worktreeSafety},
    {"worktreeLocked", F::worktreeSafety},
    {"worktreeSubmodules", F::worktreeSafety},
    {"worktreeOpenProcess", F::worktreeSafety},
    {"worktreeRecentWork", F::worktreeSafety},
    {"worktreeDetached", F::worktreeSafety},
    {"worktreeUnverified", F::worktreeSafety},
    {"worktreeStaleRefs", F::worktreeSafety},
}};

}  // namespace

const std::array<UnusedSignalKind, unusedSignalKindCount>& allUnusedSignalKinds() {
    // Built once, on the first call, and shared by later ones. The cast from the loop index works
    // because the enumerators have no explicit values and so run from 0 without gaps.
    static const auto all = [] {
        std::array<UnusedSignalKind, unusedSignalKindCount> list{};
        for (std::size_t i = 0; i < list.size(); ++i) list[i] = static_cast<UnusedSignalKind>(i);
        return list;
    }();
    return all;
}

// The family must come from the table, as the two enums number differently: whereFrom is kind 2
// but its family, provenance, is 3. Several kinds may share a family: simulatorRuntimeDevices and
// simulatorDeviceLastUsed both give simulatorDeviceUse, so together they count as one piece of
// evidence.
UnusedSignalFamily family(UnusedSignalKind kind) {
    return kTable.at(static_cast<std::size_t>(kind)).second;
}

std::string_view rawValue(UnusedSignalKind kind) {
    // at() checks the index, so a number cast to a kind from outside the enum throws
    // std::out_of_range instead of reading past the table.
    return kTable.at(static_cast<std::size_t>(kind)).first;
}

std::optional<UnusedSignalKind> unusedSignalKindFromRaw(std::string_view text) {
    for (std::size_t i = 0; i < kTable.size(); ++i) {
        if (kTable[i].first == text) return static_cast<UnusedSignalKind>(i);
    }
    return std::nullopt;
}

}  // namespace velmora
