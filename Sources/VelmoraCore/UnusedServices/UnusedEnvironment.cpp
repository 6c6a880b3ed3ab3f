/*
 * Assembles the live services and reduces the list of running applications to sets of bundle ids
 * and bundle paths. Both sets are built anew from runningApps at each call, so they are as old as
 * that list.
 */
#include "UnusedServices/UnusedEnvironment.hpp"

#include "Platform/HomeFolder.hpp"
#include "Platform/SystemFileSystem.hpp"
#include "Platform/SystemProcessRunner.hpp"

namespace velmora {

std::set<std::string> UnusedEnvironment::runningBundleIds() const {
    std::set<std::string> ids;
    for (const auto& app : runningApps) {
        // An application without an id is left out, and several with the same id give one entry.
        if (app.bundleId) ids.insert(*app.bundleId);
    }
    return ids;
}

std::set<std::string> UnusedEnvironment::runningBundlePaths() const {
    std::set<std::string> paths;
    for (const auto& app : runningApps) {
        if (app.bundlePath) paths.insert(*app.bundlePath);
    }
    return paths;
}

UnusedEnvironment UnusedEnvironment::system(const UnusedThresholds& thresholds) {
    // Fields not assigned below keep their defaults: screenTime stays null, so it must be tested
    // before use.
    UnusedEnvironment environment;
    environment.homeDirectory = HomeFolder::path();
    environment.process = std::make_shared<SystemProcessRunner>();
    environment.spotlight = std::make_shared<UnavailableSpotlightReader>();
    environment.fileSystem = std::make_shared<SystemFileSystem>();
    environment.clock = std::make_shared<SystemClock>();
    environment.thresholds = thresholds;
    environment.openFiles = std::make_shared<SystemOpenFileReader>();
    return environment;
}

}  // namespace velmora
