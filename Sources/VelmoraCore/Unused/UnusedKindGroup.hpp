// The eight groups in which the Unused section lists unused items, each with
// its name, its one-line explanation, the kinds it gathers and the file
// category it belongs to. Stored and identified by the case name; the
// declaration order is the table order, which also breaks ties between
// groups of equal size.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Model/Category.hpp"
#include "UnusedValues/UnusedKind.hpp"
#include "UnusedValues/UnusedThresholds.hpp"

namespace velmora {

enum class UnusedKindGroup {
    worktrees,
    inactiveBuilds,
    simulators,
    docker,
    apps,
    downloads,
    documents,
    iosBackups
};

inline constexpr std::size_t unusedKindGroupCount = 8;

// Every group in table order.
const std::array<UnusedKindGroup, unusedKindGroupCount>& allUnusedKindGroups();

std::string_view rawValue(UnusedKindGroup group);
// Exact match of a case name; any other text gives nothing.
std::optional<UnusedKindGroup> unusedKindGroupFromRaw(std::string_view text);

// The group that lists items of the kind.
UnusedKindGroup unusedKindGroup(UnusedKind kind);
// The kinds of the group, in the kinds' declaration order.
std::vector<UnusedKind> kinds(UnusedKindGroup group);
// In the user's language: "Stale worktrees" …
std::string displayName(UnusedKindGroup group);
// The group's explanation, with the day counts of the thresholds it depends on.
std::string line(UnusedKindGroup group, const UnusedThresholds& thresholds);
Category category(UnusedKindGroup group);

}  // namespace velmora
