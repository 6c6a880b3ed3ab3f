// Everything the app-removal planner asks of the machine, as one record of
// callbacks: the home folder, the product's own identifier, the installed
// applications, the running processes and applications, signing facts, the
// application registered for an identifier, whether a path can be moved
// without an administrator, and sizes. Tests replace any field with a fixed
// answer; `system` wires the live machine. Every callback may be called from
// any thread, concurrently.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "AppRemoval/AppSigningInfo.hpp"
#include "AppRemoval/InstalledApp.hpp"
#include "AppRemoval/RunningProcess.hpp"
#include "Platform/FlatpakInstallations.hpp"

namespace velmora {

struct AppRemovalEnvironment {
    using InstalledApps = std::function<std::vector<InstalledApp>()>;
    using RunningProcesses = std::function<std::vector<RunningProcess>()>;
    using RunningBundleIds = std::function<std::set<std::string>()>;
    using SigningInfo = std::function<std::optional<AppSigningInfo>(const std::string& bundlePath)>;
    using AppForBundleId = std::function<std::optional<std::string>(const std::string& bundleId)>;
    using CanMove = std::function<bool(const std::string& path)>;
    using Size = std::function<std::int64_t(const std::string& path)>;

    std::string home;  // without trailing "/" (a lone "/" stays)
    std::string velmoraBundleId;
    InstalledApps installedApps;
    RunningProcesses runningProcesses;
    RunningBundleIds runningBundleIds;
    SigningInfo signingInfo;
    AppForBundleId appForBundleId;
    CanMove canMove;
    Size size;
    // Where Flatpak applications are: their folders are applications too, the
    // user's are removed by flatpak and the system's need an administrator.
    // None unless set (the macOS layout).
    FlatpakInstallations flatpak;

    // Stores `home` without its trailing "/" characters.
    AppRemovalEnvironment(std::string home, std::string velmoraBundleId, InstalledApps installedApps,
                          RunningProcesses runningProcesses, RunningBundleIds runningBundleIds,
                          SigningInfo signingInfo, AppForBundleId appForBundleId, CanMove canMove, Size size);

    // The live machine: the applications in "/Applications" and the home
    // folder's "Applications" and the Flatpak applications of both
    // installations, the process table, the move check of AppRemovalSystem,
    // and the caller's size callback. Linux has no launch services and no
    // code signing: the running application identifiers are the Flatpak
    // applications that `flatpak ps` lists, and there are no registered
    // applications and no signing facts.
    static AppRemovalEnvironment system(const std::string& home, Size size);
};

}  // namespace velmora
