// The one decision between what a collector proposes and what the system calls
// unused. A candidate becomes an item only when nothing says it is in use, it
// is not inside a media library, its evidence comes from at least two
// independent families, one of them an anchor family of its kind (when the
// kind has anchors); its confidence is high with three families or two strong
// ones, and never above medium for a media master. Pure: it reads nothing but
// its arguments and fixed tables, and runs on any thread at once (the engine,
// the worktree collector and the re-check before a worktree is removed must all
// get the same answer).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "Platform/PlatformPathRules.hpp"
#include "Unused/UnusedCandidate.hpp"
#include "UnusedValues/UnusedItem.hpp"
#include "UnusedValues/UnusedSignal.hpp"

namespace velmora::UnusedRule {

// A set of lower-case names that can be searched with a string_view.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept {
        return std::hash<std::string_view>{}(text);
    }
};
using NameSet = std::unordered_set<std::string, NameHash, std::equal_to<>>;

// The least number of distinct families unused evidence must come from.
inline constexpr int minimumIndependentFamilies = 2;

// Extensions of library packages of photo, video, music and catalogue
// applications (14), the one library folder name, and extensions of camera-raw
// and video masters (31); all lower-case.
const NameSet& mediaLibraryExtensions();
const NameSet& mediaLibraryNames();
const NameSet& mediaMasterExtensions();

// The item, or nothing when the candidate does not pass. `rules` names the
// users' media folders (the running system's by default).
std::optional<UnusedItem> evaluate(const UnusedCandidate& candidate,
                                   const PlatformPathRules& rules = PlatformPathRules::system());
std::optional<UnusedItem> evaluate(UnusedCandidate&& candidate,
                                   const PlatformPathRules& rules = PlatformPathRules::system());

// Whether the path is, or lies inside, a media library (any component, in any
// letter case, named like a library or carrying a library extension). A
// pseudo-path (not beginning with "/") never is.
bool isInMediaLibrary(std::string_view path);

// Whether the path is a media master: a camera-raw or video master by its
// extension (any letter case), or anything below a user's media folder (not
// the folder itself). A pseudo-path never is.
bool isMediaMaster(std::string_view path, const PlatformPathRules& rules = PlatformPathRules::system());

// Display and storage order: blockers, strong evidence, weak evidence, signs
// of use, context; equal keys keep their given order.
std::vector<UnusedSignal> sorted(const std::vector<UnusedSignal>& signals);

}  // namespace velmora::UnusedRule
