// The one update phase the update banner, the sidebar row, the tray panel
// and the Updates settings tab show, and how each updater event moves it.
// Once an update is ready only a further ready event changes the phase; a
// check that starts never hides an update that was found or is downloading.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "Update/AppUpdateEvent.hpp"

namespace velmora {

struct AppUpdatePhase {
    enum class Kind { available, downloading, ready, failed, idle, checking, upToDate };

    Kind kind = Kind::idle;
    std::string version;  // available, downloading, ready
    std::string message;  // failed: the error text, never shown in the status line

    static AppUpdatePhase available(std::string version) { return {Kind::available, std::move(version), {}}; }
    static AppUpdatePhase downloading(std::string version) { return {Kind::downloading, std::move(version), {}}; }
    static AppUpdatePhase ready(std::string version) { return {Kind::ready, std::move(version), {}}; }
    static AppUpdatePhase failed(std::string message) { return {Kind::failed, {}, std::move(message)}; }
    static AppUpdatePhase idle() { return {}; }
    static AppUpdatePhase checking() { return {Kind::checking, {}, {}}; }
    static AppUpdatePhase upToDate() { return {Kind::upToDate, {}, {}}; }

    // The version of an available, downloading or ready update.
    std::optional<std::string> pendingVersion() const;
    bool isReady() const { return kind == Kind::ready; }
    // Available, downloading or ready.
    bool needsAttention() const;

    // The phase after the event.
    AppUpdatePhase applying(const AppUpdateEvent& event) const;

    bool operator==(const AppUpdatePhase&) const = default;
};

}  // namespace velmora
