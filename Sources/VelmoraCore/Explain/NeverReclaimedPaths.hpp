// Keeps the places that are never reclaimed out of plans built from chosen
// paths. A "path:" selector (command line or MCP) can name anything, so each
// of its items goes through the same check as one path picked in a view: a
// system or top-level folder, a whole volume, the home folder or one of its
// top-level folders, Velmora's own folder (~/.velmora) and what is inside it,
// and the rest of the single-item planner's table. The index in use is never
// reclaimed wherever it lives: its file with the "-wal", "-shm" and
// "-journal" companions, and every folder that holds one of them (moving it
// would move the index); the rest of the folder the index lives in is not
// refused for it. Items of other sources keep their own rules.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Action/ReclaimPlan.hpp"
#include "Platform/PlatformPathRules.hpp"

namespace velmora {

// One path item left out of a plan, with the sentence that says why.
struct LeftOutPath {
    std::string path;
    std::string message;
    bool operator==(const LeftOutPath&) const = default;
};

class NeverReclaimedPaths {
public:
    struct Result {
        ReclaimPlan plan;                  // without the refused items, the rest in order
        std::vector<LeftOutPath> leftOut;  // in plan order
    };

    // `home` as the platform gives it (its canonical form is checked too);
    // `databasePath` the index file the plan was built from.
    NeverReclaimedPaths(std::string home, const std::string& databasePath,
                        const PlatformPathRules& rules = PlatformPathRules::system());

    // The sentence for a path that is never reclaimed, or nothing.
    std::optional<std::string> refusal(std::string_view path) const;

    // The plan without the path-source items that `refusal` answers for.
    Result apply(ReclaimPlan plan) const;

private:
    bool isIndexOrHoldsIt(std::string_view path) const;

    std::string home_;
    std::string canonicalHome_;
    // The index file and its companions, as given and with the folder in its
    // canonical form.
    std::vector<std::string> indexFiles_;
    const PlatformPathRules& rules_;
};

}  // namespace velmora
