// Where a reclaimable thing of an investigation came from: a developer-cache
// row (of a cache, or of an agent or model store) or an unused item (plain,
// a stale worktree, or build output). Stored under the case names.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

enum class ReclaimableSource { devCache, agentModel, unused, staleWorktree, buildOutput };

std::string_view rawValue(ReclaimableSource source);
std::optional<ReclaimableSource> reclaimableSourceFromRaw(std::string_view text);
// "Dev caches", "Agents and models", "Unused", "Stale worktrees", "Build
// output", in the current language.
std::string displayName(ReclaimableSource source);
// True for the sources that come from unused items.
bool isUnusedItem(ReclaimableSource source);

}  // namespace velmora
