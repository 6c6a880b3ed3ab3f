// The stored form of one executed reclaim plan: one row of undo_log.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Model/Date.hpp"

namespace velmora {

struct UndoLogRow {
    std::optional<std::int64_t> id;  // absent until the row is inserted
    std::string planId;
    std::string scanId;
    Date createdAt{};  // the first recording of the plan's run
    std::string mode;
    std::string succeededItemsJSON;
    std::string failedItemsJSON;
    std::string trashURLsJSON;  // item path -> its place in the Trash
    std::optional<std::string> worktreeJSON;
    // "interrupted" for a run that did not end, "settled" for a killed run
    // whose record was settled against the disk since; NULL once the run ended.
    std::optional<std::string> state;
    std::optional<std::string> freedJSON{};  // item URL -> bytes freed where not as planned; NULL when none
    // Not a column: the steps appended to the row of a run that has not
    // ended (table undo_progress), oldest first, as JSON texts.
    std::vector<std::string> steps{};

    bool operator==(const UndoLogRow&) const = default;
};

}  // namespace velmora
