// The one gate that keeps the places that are never reclaimed out of every
// plan, whoever built it, and out of every run: each item whose file path
// names such a place is left out with its sentence. The places are those of
// the built-in table (NeverReclaimedPlaces: system and top-level folders,
// whole drives, the home folder and its top-level folders, Velmora's own
// folder ~/.velmora and what is inside it, the Trash and what is in it, the
// user's keys), whatever lies directly below "/" (a top-level folder, by
// rule, whatever its name), the root of every mounted file system (a drive,
// wherever it is mounted), and the index in use wherever it lives: its file
// with the "-wal", "-shm" and "-journal" companions, and every folder that
// holds one of them (moving it would move the index); the rest of the folder
// the index lives in is not refused for it.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Action/LeftOutPath.hpp"
#include "Action/ReclaimPlan.hpp"
#include "Platform/MountTable.hpp"
#include "Platform/PlatformPathRules.hpp"

namespace velmora {

class IndexStore;

class NeverReclaimedPaths {
public:
    // `home` as the platform gives it (its canonical form is checked too);
    // `databasePath` the index file the plan was built from (empty when the
    // caller has none: ~/.velmora is refused all the same); `mounts` the
    // mount table whose mount points are drives (read once, here).
    NeverReclaimedPaths(std::string home, const std::string& databasePath,
                        const PlatformPathRules& rules = PlatformPathRules::system(),
                        const std::shared_ptr<const MountTable>& mounts = MountTable::system());

    // The rules for plans of the store's index: the platform's home folder
    // and the store's database file.
    static NeverReclaimedPaths forStore(const IndexStore& store);

    // The short reason a path is never reclaimed ("Velmora's own index"), or nothing.
    std::optional<std::string> reason(std::string_view path) const;
    // The sentence for a path that is never reclaimed, or nothing.
    std::optional<std::string> refusal(std::string_view path) const;
    // The sentence for an item whose file path is never reclaimed, or
    // nothing; items that are no files (a tool's own locations) pass. A
    // container engine's disk image passes for its engine's own clean
    // command, which cleans inside it and leaves the file in place.
    std::optional<std::string> refusal(const ReclaimPlanItem& item) const;

    // The plan without the items `refusal` answers for, the rest in order;
    // each left-out item is added to neverReclaimed after the earlier ones.
    ReclaimPlan apply(ReclaimPlan plan) const;

private:
    bool isIndexOrHoldsIt(std::string_view path) const;
    // The built-in table's reason, against the home folder the path lies in,
    // or against both spellings for a path outside it.
    std::optional<std::string> homeReason(std::string_view path) const;

    std::string home_;
    std::string canonicalHome_;
    // The index file and its companions, as given and with the folder in its
    // canonical form.
    std::vector<std::string> indexFiles_;
    std::set<std::string, std::less<>> mountPoints_;
    const PlatformPathRules* rules_;
};

}  // namespace velmora
