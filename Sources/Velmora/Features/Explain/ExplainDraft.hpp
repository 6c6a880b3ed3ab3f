// What the on-device explanation of a path has written so far: five texts,
// each absent until the model starts it. `regenerable` is one of "yes",
// "partial", "no", "unknown"; `confidence` one of "high", "medium", "low".
#pragma once

#include <optional>
#include <string>

namespace velmora {

struct ExplainDraft {
    std::optional<std::string> summary;
    std::optional<std::string> owner;
    std::optional<std::string> regenerable;
    std::optional<std::string> whatBreaks;
    std::optional<std::string> confidence;

    bool operator==(const ExplainDraft&) const = default;
};

}  // namespace velmora
