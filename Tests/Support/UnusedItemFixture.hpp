// Unused items for the tests of the Unused section's model: plain items of
// any kind, worktree items of each role, and the signals that block or back
// them. Dates count from one fixed moment.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Unused/UnusedReport.hpp"
#include "UnusedValues/UnusedItem.hpp"
#include "UnusedValues/UnusedSignal.hpp"

namespace velmora::test {

// 2024-03-01 12:00:00 UTC plus the given days.
UnusedDate fixtureDay(double days = 0);

UnusedSignal unusedSignal(std::optional<UnusedDate> date = std::nullopt,
                          UnusedSignalKind kind = UnusedSignalKind::spotlightLastUsed);
UnusedSignal blockerSignal(std::string detail, UnusedSignalKind kind = UnusedSignalKind::worktreeChanges,
                           std::optional<std::vector<std::string>> lines = std::nullopt);

// A Trash-moved item with one unused signal dated 100 days before the fixture day.
UnusedItem plainItem(UnusedKind kind, std::string path, std::int64_t size,
                     UnusedConfidence confidence = UnusedConfidence::high,
                     ReclaimSafety safety = ReclaimSafety::confirm);

// A worktree item of the role: kind from the role, path the worktree path (or
// the repository for pruneEntries) unless given, a detail with the branch.
UnusedItem worktreeItem(WorktreeDetail::Role role, std::string repo, std::string worktree, std::int64_t size,
                        std::optional<std::string> path = std::nullopt,
                        std::optional<std::string> branch = std::string("feature"));

// A report of the scan computed on the fixture day, holding these items.
UnusedReport reportOf(const std::string& scanId, std::vector<UnusedItem> items);

}  // namespace velmora::test
