// libFuzzer target: any bytes as the JSON columns of one undo-log row (the
// pieces between NUL bytes: succeeded items, failed items, Trash places,
// worktree removals). A damaged column reads as empty, so reading never fails.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Action/SQLiteUndoLogStore.hpp"
#include "Action/UndoLogRow.hpp"
#include "FuzzSupport.hpp"

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = fuzz::pieces(fuzz::text(data, size), 5);
    UndoLogRow row;
    row.id = 1;
    row.planId = "6F1C2B0A-0D4E-4B7A-9C1D-2E3F4A5B6C7D";
    row.scanId = "scan";
    row.mode = parts[0];
    row.succeededItemsJSON = parts[1];
    row.failedItemsJSON = parts[2];
    row.trashURLsJSON = parts[3];
    if (!parts[4].empty()) row.worktreeJSON = parts[4];
    (void)SQLiteUndoLogStore::entry(row);
    return 0;
}
