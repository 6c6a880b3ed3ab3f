// The version line at the foot of the sidebar: the application's version and
// the short note beside it that tells how a check for updates went.
#pragma once

#include <optional>
#include <string>

#include "Update/AppUpdatePhase.hpp"

namespace velmora {

struct AppVersionNote {
    std::string text;
    std::string tint;  // a theme colour name

    bool operator==(const AppVersionNote&) const = default;

    // The build's version, "dev" when it has none.
    static std::string version(const std::string& buildVersion);
    static std::string version();

    // The first rule that applies: none without updates; "Checking" while a
    // check runs; after the user's own click, "Could not check" or "Up to
    // date"; "Check for updates" under the pointer; else none.
    static std::optional<AppVersionNote> note(bool updatesAvailable, const AppUpdatePhase& phase, bool asked,
                                              bool hovering);
};

}  // namespace velmora
