// The fact sheet of one path for a language model that explains it: what the
// index knows, which detector holds it and the curated facts, names quoted as
// data.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "Model/PlatformWords.hpp"

#include "Query/PathContext.hpp"

namespace velmora {

class ExplainFactSheet {
public:
    // The caption of an explanation from the on-device model (not shown on
    // systems without one).
    static constexpr std::string_view label =
        "Generated on this Mac by Apple Intelligence. Check before deleting.";
    // The fields an explanation answers with, those it must never carry, and
    // the allowed values of its `regenerable` and `confidence` fields.
    static constexpr std::array<std::string_view, 5> fieldNames{"summary", "owner", "regenerable",
                                                                "whatBreaks", "confidence"};
    static constexpr std::array<std::string_view, 7> forbiddenFieldNames{
        "tier", "safety", "safetyTier", "safe", "safeToDelete", "risk", "delete"};
    static constexpr std::array<std::string_view, 4> regenerableValues{"yes", "partial", "no", "unknown"};
    static constexpr std::array<std::string_view, 3> confidenceValues{"high", "medium", "low"};

    // The system text of a path explanation, its words for the computer
    // taken from `words`.
    static std::string instructions(const PlatformWords& words = PlatformWords::system());

    // Lines joined by "\n", ending with "Explain this path.".
    static std::string prompt(const PathContext& context, std::string_view home,
                              const PlatformWords& words = PlatformWords::system());
};

}  // namespace velmora
