// The live machine behind AppRemovalEnvironment: installed applications
// (Flatpak's too), bundle facts, the process table, the running Flatpak
// applications, signing facts, the move check, sizes on
// disk, and the guarded reads of other programs' files that the planner
// makes. Nothing here throws: every failure is an empty or absent answer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "AppRemoval/AppSigningInfo.hpp"
#include "AppRemoval/InstalledApp.hpp"
#include "AppRemoval/RunningProcess.hpp"
#include "Platform/FlatpakCommand.hpp"
#include "Platform/FlatpakInstallations.hpp"

namespace velmora {

struct AppRemovalSystem {
    struct BundleInfo {
        std::string bundleId;
        std::string name;
        bool operator==(const BundleInfo&) const = default;
    };

    // The applications of "/Applications" and the home folder's "Applications".
    static std::vector<InstalledApp> installedApps(const std::string& home);
    // Those, then the Flatpak applications of the installations.
    static std::vector<InstalledApp> installedApps(const std::string& home,
                                                   const FlatpakInstallations& flatpak);
    // The folders <installation>/app/<id> of each installation in turn (ids
    // with the shape of one, real folders, not links), sorted by id, named by
    // their desktop files.
    static std::vector<InstalledApp> flatpakApps(const FlatpakInstallations& flatpak);
    // The ids of the Flatpak applications running now; none when flatpak
    // cannot tell.
    static std::set<std::string> runningFlatpakApps(const FlatpakCommand& flatpak);
    // The ".app" bundles directly in each root and one folder below it, in
    // listing order; names beginning with "." are skipped at the first level.
    static std::vector<InstalledApp> installedApps(const std::vector<std::string>& roots);
    // The identifier and display name from the bundle's Contents/Info.plist
    // (read through no symbolic link, at most 1 MiB); nothing without a
    // non-empty identifier.
    static std::optional<BundleInfo> bundleInfo(const std::string& bundlePath);
    // Every process whose executable can be read, named after its path.
    static std::vector<RunningProcess> runningProcesses();
    // Nothing: Linux does not sign application bundles.
    static std::optional<AppSigningInfo> signingInfo(const std::string& bundlePath);
    // signingInfo, remembered per bundle path while its Info.plist keeps its
    // modification time.
    static std::optional<AppSigningInfo> cachedSigningInfo(const std::string& bundlePath);
    // Whether the current user may move the path to the Trash without an
    // administrator: the parent is writable, the path exists, a folder is
    // itself writable, and in a sticky folder the file is the user's own.
    static bool canMove(const std::string& path);
    // Allocated bytes at and below the path, symbolic links not followed;
    // folders count nothing themselves; 0 when the path cannot be read.
    static std::int64_t diskSize(const std::string& path);

    // The whole file, following symbolic links, when it is a regular file of
    // at most `limit` bytes; nothing otherwise. Opened without blocking, so a
    // FIFO under the name cannot stall the caller.
    static std::optional<std::string> readFile(const std::string& path, std::size_t limit);
    // The first `count` bytes of a regular file (fewer when it is shorter),
    // read as readFile opens it; nothing when it cannot be read.
    static std::optional<std::string> readPrefix(const std::string& path, std::size_t count);

    // The text without trailing "/" characters while it is longer than one.
    static std::string trimmingSlashes(std::string path);
};

}  // namespace velmora
