// What the refusal line beside an application shows: the symbol for the kind
// of refusal, its sentence and, for the refusals that need one, a detail for
// the info button. A refusal that came from an unreadable protected list
// reads the core's "Protected list unreadable" instead of the protected-app
// sentence, which would send the user to a list that cannot be opened.
// Pure; the Mac's words stay under the macOS table.
#pragma once

#include <optional>
#include <string>

#include "AppRemoval/AppRemovalRefusal.hpp"
#include "Model/PlatformWords.hpp"

namespace velmora {

struct AppRemovalRefusalLineContent {
    std::string symbol;
    std::string sentence;
    std::optional<std::string> detail;

    static AppRemovalRefusalLineContent make(const AppRemovalRefusal& refusal, const std::string& appName,
                                             bool protectedListUnreadable = false,
                                               const PlatformWords& words = PlatformWords::system());
    // The info button's paragraph, or none.
    static std::optional<std::string> detailOf(const AppRemovalRefusal& refusal,
                                               const PlatformWords& words = PlatformWords::system());

    bool operator==(const AppRemovalRefusalLineContent&) const = default;
};

}  // namespace velmora
