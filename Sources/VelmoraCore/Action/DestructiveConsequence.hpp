// The one sentence that tells the user what is lost when a plan item runs.
// Texts are looked up in the current language at each call, except the two
// put together in English (the application warning and the editor backup).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Model/ReclaimPlanItem.hpp"

namespace velmora {

class DestructiveConsequence {
public:
    DestructiveConsequence() = delete;

    // The warning of a destructive item; nothing for any other tier. A
    // Flatpak application that flatpak uninstalls says there is no Undo.
    static std::optional<std::string> warning(const ReclaimPlanItem& item);
    // Nothing for auto items, the warning for destructive ones, and for a
    // confirm developer-cache item the text chosen by detector and path (a
    // confirm Flatpak uninstall: that there is no Undo).
    static std::optional<std::string> consequence(const ReclaimPlanItem& item);
    // Cleaning everything Docker can prune at once; fixed at its first read.
    static const std::string& dockerImageConsequence();
    // What one developer-cache location loses; nothing for detectors and
    // paths without a text. Names and tests are exact and case-sensitive.
    static std::optional<std::string> devCacheConsequence(std::string_view detectorName, std::string_view path);
};

}  // namespace velmora
