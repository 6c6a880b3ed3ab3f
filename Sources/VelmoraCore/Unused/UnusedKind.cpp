/*
 * Maps kinds to their stored names and back through one table, so both directions agree.
 */
#include "Unused/UnusedKind.hpp"

#include <array>
#include <utility>

namespace velmora {

namespace {

// Stored rows hold these names, so changing one makes unusedItems skip the rows written under the
// old name. A new kind needs a row here and a larger array size.
constexpr std::array<std::pair<UnusedKind, std::string_view>, 11> kNames{{
    {UnusedKind::neverOpenedDownload, "neverOpenedDownload"},
    {UnusedKind::inactiveProjectBuild, "inactiveProjectBuild"},
    {UnusedKind::oldSimulatorRuntime, "oldSimulatorRuntime"},
    {UnusedKind::oldSimulatorDevice, "oldSimulatorDevice"},
    {UnusedKind::unreferencedDockerImage, "unreferencedDockerImage"},
    {UnusedKind::oldIOSBackup, "oldIOSBackup"},
    {UnusedKind::unlaunchedApp, "unlaunchedApp"},
    {UnusedKind::staleDocument, "staleDocument"},
    {UnusedKind::staleWorktree, "staleWorktree"},
    {UnusedKind::worktreeBuildOutput, "worktreeBuildOutput"},
    {UnusedKind::prunableWorktree, "prunableWorktree"},
}};

}  // namespace

// A kind without a row gives an empty text.
std::string_view rawValue(UnusedKind kind) {
    for (const auto& [k, name] : kNames) {
        if (k == kind) return name;
    }
    return {};
}

std::optional<UnusedKind> unusedKindFromRaw(std::string_view text) {
    for (const auto& [k, name] : kNames) {
        if (name == text) return k;
    }
    return std::nullopt;
}

}  // namespace velmora
