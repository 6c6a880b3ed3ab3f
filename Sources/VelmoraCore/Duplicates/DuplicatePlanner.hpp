// Turns the user's choices for duplicate groups into a reclaim plan: every
// file of a copy that is not kept becomes one item that moves it to the Trash
// or replaces it by a clone of the kept file, unless a rule refuses it (a
// file the never-reclaimed rules refuse is also listed in the plan; a copy
// inside a local model store is left to the model library). It
// moves nothing itself; the clone swap checks every file again when the plan
// runs. Planning never fails: every problem is a refusal. One open-file
// snapshot per plan, and one volume read per device.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Action/NeverReclaimedPaths.hpp"
#include "Duplicates/DuplicateChoice.hpp"
#include "Duplicates/DuplicateGroup.hpp"
#include "Duplicates/DuplicatePlan.hpp"
#include "ModelLibrary/ModelStoreRoots.hpp"
#include "Platform/OpenFileReading.hpp"
#include "ScanEngine/VolumeFacts.hpp"

namespace velmora {

class DuplicatePlanner {
public:
    using ReadVolume = std::function<std::optional<VolumeFacts>(const std::string& path)>;

    // `gate` is the program's (NeverReclaimedPaths::forStore of the index
    // in use); `readVolume` defaults to the live volume reader; `now` and
    // `newID` (the plan's creation time and identifier) to the clock and a
    // random UUID.
    DuplicatePlanner(std::string home, std::shared_ptr<const OpenFileReading> openFiles, std::int32_t ownPid,
                     NeverReclaimedPaths gate, ReadVolume readVolume = {},
                     std::function<std::chrono::system_clock::time_point()> now = {},
                     std::function<std::string()> newID = {});

    // The local model stores whose files are never planned (the stores of
    // the home folder by default).
    void setModelStores(std::vector<ModelStoreRoot> stores) { modelStores_ = std::move(stores); }

    // The groups are planned in the given order; a group without a choice
    // keeps its first copy and is cloned when it may be, else trashed.
    DuplicatePlan plan(const std::string& scanId, const std::vector<DuplicateGroup>& groups,
                       const std::map<std::string, DuplicateChoice>& choices) const;

    // `total` in `count` shares: each the truncated quotient, the first also
    // the remainder; empty for a count of 0 or less.
    static std::vector<std::int64_t> split(std::int64_t total, std::int64_t count);

private:
    std::string home_;
    std::shared_ptr<const OpenFileReading> openFiles_;
    std::int32_t ownPid_;
    ReadVolume readVolume_;
    std::function<std::chrono::system_clock::time_point()> now_;
    std::function<std::string()> newID_;
    NeverReclaimedPaths gate_;

    std::vector<ModelStoreRoot> modelStores_;
};

}  // namespace velmora
