// Names of the reclaimable sources.
#include "Query/ReclaimableSource.hpp"

#include <array>

#include "Model/L10n.hpp"

namespace velmora {

namespace {

struct Names {
    std::string_view raw;
    std::string_view display;
};

constexpr std::array<Names, 5> names{{
    {"devCache", "Dev caches"},
    {"agentModel", "Agents and models"},
    {"unused", "Unused"},
    {"staleWorktree", "Stale worktrees"},
    {"buildOutput", "Build output"},
}};

}  // namespace

std::string_view rawValue(ReclaimableSource source) { return names[static_cast<std::size_t>(source)].raw; }

std::optional<ReclaimableSource> reclaimableSourceFromRaw(std::string_view text) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i].raw == text) return static_cast<ReclaimableSource>(i);
    }
    return std::nullopt;
}

std::string displayName(ReclaimableSource source) {
    return L10n::tr(names[static_cast<std::size_t>(source)].display);
}

bool isUnusedItem(ReclaimableSource source) {
    return source == ReclaimableSource::unused || source == ReclaimableSource::staleWorktree ||
           source == ReclaimableSource::buildOutput;
}

}  // namespace velmora
