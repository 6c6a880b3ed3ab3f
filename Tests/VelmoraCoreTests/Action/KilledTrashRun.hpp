// A Trash run cut off as SIGKILL would stop it, for the tests of what such
// a run leaves: the engine carries out the plan's moves in batches, in a
// child process that dies right before the rename of one name.
#pragma once

#include <filesystem>
#include <string>

#include "Action/ReclaimPlan.hpp"

namespace velmora::test {

// Runs the plan (every item a Trash move of its path, checked against what
// the scan found when the item says) with the index at `index`, in a child
// that exits with 9 right before renaming `killedAt`; the child's exit
// status (0 when it got to its end). The caller holds no store open.
int runTrashMovesKilledAt(const std::filesystem::path& index, const ReclaimPlan& plan,
                          const std::string& killedAt);

}  // namespace velmora::test
