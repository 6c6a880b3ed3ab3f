// What the application's updater reports: an update found (downloading by
// itself when automatic), an update downloaded and ready, a check or cycle
// that ended (with an error text when it failed), a check that began, and a
// check that found nothing.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace velmora {

struct AppUpdateEvent {
    enum class Kind { found, readyToInstall, finished, checkStarted, notFound };

    Kind kind = Kind::checkStarted;
    std::string version;               // found, readyToInstall
    bool automatic = false;            // found
    std::optional<std::string> error;  // finished; present when it failed

    static AppUpdateEvent found(std::string version, bool automatic) {
        return {Kind::found, std::move(version), automatic, std::nullopt};
    }
    static AppUpdateEvent readyToInstall(std::string version) {
        return {Kind::readyToInstall, std::move(version), false, std::nullopt};
    }
    static AppUpdateEvent finished(std::optional<std::string> error) {
        return {Kind::finished, {}, false, std::move(error)};
    }
    static AppUpdateEvent checkStarted() { return {Kind::checkStarted, {}, false, std::nullopt}; }
    static AppUpdateEvent notFound() { return {Kind::notFound, {}, false, std::nullopt}; }

    bool operator==(const AppUpdateEvent&) const = default;
};

}  // namespace velmora
