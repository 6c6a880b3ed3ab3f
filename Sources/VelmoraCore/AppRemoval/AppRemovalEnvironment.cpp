/*
 * Builds the record of callbacks through which removal planning sees the machine. The constructor
 * stores what it is given, normalising only the home path; `system` fills the slots with live
 * queries. Those queries run when a callback is called, not when the record is built.
 */
#include "AppRemoval/AppRemovalEnvironment.hpp"

#include "AppRemoval/AppRemovalSystem.hpp"
#include "Model/ProductConfig.hpp"
#include "Platform/FlatpakCommand.hpp"

namespace velmora {

AppRemovalEnvironment::AppRemovalEnvironment(std::string home, std::string velmoraBundleId,
                                             InstalledApps installedApps, RunningProcesses runningProcesses,
                                             RunningBundleIds runningBundleIds, SigningInfo signingInfo,
                                             AppForBundleId appForBundleId, CanMove canMove, Size size)
    : home(AppRemovalSystem::trimmingSlashes(std::move(home))),
      velmoraBundleId(std::move(velmoraBundleId)),
      installedApps(std::move(installedApps)),
      runningProcesses(std::move(runningProcesses)),
      runningBundleIds(std::move(runningBundleIds)),
      signingInfo(std::move(signingInfo)),
      appForBundleId(std::move(appForBundleId)),
      canMove(std::move(canMove)),
      size(std::move(size)) {}

AppRemovalEnvironment AppRemovalEnvironment::system(const std::string& home, Size size) {
    // Trimmed up front so that the Flatpak lookup and the application listing start from the same
    // path.
    const std::string trimmed = AppRemovalSystem::trimmingSlashes(home);
    const FlatpakInstallations flatpak = FlatpakInstallations::forHome(trimmed);
    AppRemovalEnvironment environment(
        trimmed, ProductConfig::bundleIdentifier(),
        [trimmed, flatpak] { return AppRemovalSystem::installedApps(trimmed, flatpak); },
        [] { return AppRemovalSystem::runningProcesses(); },
        // Linux has no workspace that knows running applications by
        // identifier; Flatpak knows its own.
        [] { return AppRemovalSystem::runningFlatpakApps(FlatpakCommand::system()); },
        [](const std::string& bundlePath) { return AppRemovalSystem::cachedSigningInfo(bundlePath); },
        // Nor a launch-services registry of applications.
        [](const std::string&) { return std::optional<std::string>{}; },
        [](const std::string& path) { return AppRemovalSystem::canMove(path); }, std::move(size));
    // The constructor has no parameter for this field and leaves it at its default. The listing
    // callback holds its own copy, so changing the field later does not affect it.
    environment.flatpak = flatpak;
    return environment;
}

}  // namespace velmora
