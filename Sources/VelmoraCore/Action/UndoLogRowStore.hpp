// The undo log of executed reclaim plans, stored in `undo_log`; it outlives
// scans. Reads throw IndexStoreError::readFailed, writes
// IndexStoreError::writeFailed and change nothing when they fail.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Action/UndoLogRow.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Model/Date.hpp"

namespace velmora {

class UndoLogRowStore {
public:
    // Inserts the row and gives it its new id.
    static void write(IndexStore& store, UndoLogRow& row);
    // Inserts the row, or replaces the stored row of the same plan, keeping
    // that row's id and first recording time (both copied into `row`); the
    // plan's appended steps go, the row now holds all.
    static void writeReplacingPlan(IndexStore& store, UndoLogRow& row);
    // Appends steps (JSON texts) to the plan's row while its run goes on, in
    // one transaction; a durable one is on the disk when this returns.
    static void appendSteps(IndexStore& store, const std::string& planId,
                            const std::vector<std::string>& steps, bool durable);
    // Newest first (createdAt, then id), at most `limit` rows, each with its
    // appended steps; a negative limit sets no upper bound.
    static std::vector<UndoLogRow> recentUndoRows(IndexStore& store, std::int64_t limit);
    // The scan's rows of runs that have not ended (a run cut off by a kill
    // or a power cut stays so), oldest first, each with its appended steps.
    static std::vector<UndoLogRow> unfinishedRows(IndexStore& store, const std::string& scanId);
    // Every scan's rows in the state, oldest first, each with its appended steps.
    static std::vector<UndoLogRow> rowsInState(IndexStore& store, const std::string& state);
    // Rows recorded at or after `since`, newest first.
    static std::vector<UndoLogRow> undoRows(IndexStore& store, Date since);
};

}  // namespace velmora
