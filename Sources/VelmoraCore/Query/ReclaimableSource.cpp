// Names of the reclaimable sources.
#include "Query/ReclaimableSource.hpp"

#include <array>

#include "Model/L10n.hpp"

namespace velmora {

namespace {

struct SourceNames {
    std::string_view raw;
    std::string_view display;
};

// Indexed by the enum's numeric value, so rows must stand in the order of the cases: buildOutput
// is 4 and reads the fifth row. A new case needs a row here, or the lookups read past the end.
constexpr std::array<SourceNames, 5> sourceNames{{
    {"devCache", "Dev caches"},
    {"agentModel", "Agents and models"},
    {"unused", "Unused"},
    {"staleWorktree", "Stale worktrees"},
    {"buildOutput", "Build output"},
}};

}  // namespace

std::string_view rawValue(ReclaimableSource source) { return sourceNames[static_cast<std::size_t>(source)].raw; }

// Matches the raw name exactly, including case.
std::optional<ReclaimableSource> reclaimableSourceFromRaw(std::string_view text) {
    for (std::size_t i = 0; i < sourceNames.size(); ++i) {
        if (sourceNames[i].raw == text) return static_cast<ReclaimableSource>(i);
    }
    return std::nullopt;
}

std::string displayName(ReclaimableSource source) {
    return L10n::tr(sourceNames[static_cast<std::size_t>(source)].display);
}

bool isUnusedItem(ReclaimableSource source) {
    // A source added to the enum counts as not unused until it is listed here.
    return source == ReclaimableSource::unused || source == ReclaimableSource::staleWorktree ||
           source == ReclaimableSource::buildOutput;
}

}  // namespace velmora
