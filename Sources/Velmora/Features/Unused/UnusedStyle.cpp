// The signal kinds' symbols.
#include "Features/Unused/UnusedStyle.hpp"

namespace velmora::UnusedStyle {

// Maps each signal kind to a fixed symbol name through one switch, with no state and no failure: a
// value that matches no case falls through to a question mark. UnusedPills::signal takes its
// symbol from here, while the evidence pills of whole worktrees ask WorktreeStyle::icon instead,
// so a change here does not reach those.
std::string icon(UnusedSignalKind kind) {
    using K = UnusedSignalKind;
    // There is no default case, which lets compilers that check enum switches warn when a new kind
    // has no symbol.
    switch (kind) {
        // The "Kept by you" pill in UnusedRowPillList uses this name as well, as its own literal.
        case K::spotlightLastUsed: return "eye.slash";
        case K::dateAdded: return "calendar";
        case K::whereFrom: return "globe";
        case K::contentModified: return "pencil.slash";
        case K::gitLastCommit: return "arrow.triangle.branch";
        case K::gitLocalActivity: return "clock.arrow.circlepath";
        case K::buildOutputModified: return "hammer";
        case K::simulatorRuntimeLastUsed: return "iphone";
        case K::simulatorRuntimeDevices: return "iphone.and.arrow.forward";
        case K::simulatorDeviceLastUsed: return "iphone";
        case K::simulatorDeviceAvailability: return "xmark.circle";
        case K::simulatorDeviceData: return "folder";
        case K::newerVersionInstalled: return "arrow.up.circle";
        case K::dockerContainerReferences: return "shippingbox";
        case K::dockerDangling: return "tag.slash";
        case K::dockerImageAge: return "arrow.down.circle";
        case K::backupDate: return "externaldrive";
        case K::backupSuperseded: return "square.stack";
        case K::deviceLastConnected: return "cable.connector";
        case K::appLaunchLog: return "power";
        case K::screenTimeUsage: return "hourglass";
        case K::appInstallDate: return "calendar";
        case K::appStateWritten: return "gearshape";
        case K::appRunning: return "play.circle";
        case K::appStartsAtLogin: return "power.circle";
        case K::workingTreeModified: return "pencil";
        // This kind and the next look alike, so the pill's text has to tell them apart.
        case K::worktreeMergedAncestor: return "arrow.triangle.merge";
        case K::worktreeSquashMerged: return "arrow.triangle.merge";
        case K::worktreeRemoteGone: return "icloud.slash";
        case K::worktreeOrphaned: return "link";
        case K::worktreeTempLocation: return "clock.badge.xmark";
        // The prune pill in UnusedRowPillList writes "scissors" itself; change both to keep them
        // alike.
        case K::worktreePrunable: return "scissors";
        case K::worktreeLinked: return "arrow.triangle.branch";
        case K::worktreeIdle: return "moon.zzz";
        case K::worktreeAgentMade: return "sparkles";
        case K::worktreeFolderMissing: return "scissors";
        case K::buildOutputIgnored: return "eye.slash";
        case K::worktreeChanges: return "pencil";
        // Shared with `newerVersionInstalled`, which has nothing to do with git.
        case K::worktreeUnpushed: return "arrow.up.circle";
        case K::worktreeNeverPushed: return "arrow.up.circle";
        case K::worktreeLocked: return "lock";
        case K::worktreeSubmodules: return "square.stack.3d.up";
        case K::worktreeOpenProcess: return "terminal";
        case K::worktreeRecentWork: return "clock";
        case K::worktreeDetached: return "point.topleft.down.to.point.bottomright.curvepath";
        // The same symbol as the fallback below, so on screen an unverified worktree and an
        // unmatched value look the same.
        case K::worktreeUnverified: return "questionmark.circle";
        case K::worktreeStaleRefs: return "clock.arrow.circlepath";
    }
    return "questionmark.circle";
}

}  // namespace velmora::UnusedStyle
