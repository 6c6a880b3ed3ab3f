// What the index knows about one path, reduced to a verdict: a developer
// cache's tier decides first, then a curated path signature's hint; the
// signature also tells the owner, the purpose and what breaks.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Model/Date.hpp"
#include "PathSignatures/Regenerable.hpp"
#include "Query/PathContext.hpp"

namespace velmora {

struct PathVerdict {
    enum class Level { rebuildable, lowRisk, review, losesData, keep, unknown };

    std::string path;
    Level level = Level::unknown;
    std::optional<std::string> source;  // "<detector> detector" or "Path signature"
    bool isIndexed = false;
    std::int64_t bytes = 0;
    std::int64_t fileCount = 0;
    std::optional<std::string> owner;
    std::optional<std::string> purpose;
    std::optional<std::string> whatBreaks;
    std::optional<Regenerable> regenerable;
    std::optional<std::string> appName;
    std::optional<Date> newestFileModified;

    static PathVerdict make(const PathContext& context);

    // The case name.
    static std::string_view rawValue(Level level);
    // Exactly a case name (labels are not raw values); nothing otherwise.
    static std::optional<Level> levelFromRaw(std::string_view text);
    // The caption shown, in the current language.
    static std::string label(Level level);

    bool operator==(const PathVerdict&) const = default;
};

}  // namespace velmora
