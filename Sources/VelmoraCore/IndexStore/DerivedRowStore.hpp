// The rows a scan owns besides its records: application rollups and
// developer-cache findings, plus the undo log of executed reclaim plans,
// which outlives scans. Reads throw IndexStoreError::readFailed, writes
// IndexStoreError::writeFailed and change nothing when they fail; writes for
// an abandoned scan fail carrying CancellationError.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Action/UndoLogRow.hpp"
#include "Date.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Intelligence/DevCacheRecord.hpp"
#include "Workflow/AppRollup.hpp"

namespace velmora {

class DerivedRowStore {
public:
    // The scan's rollups, largest application first.
    static std::vector<AppRollup> appRollups(IndexStore& store, const std::string& scanId);
    static void write(IndexStore& store, const AppRollup& rollup);
    // Replaces every rollup of the scan at once; an empty list only clears.
    static void replaceAppRollups(IndexStore& store, const std::string& scanId,
                                  const std::vector<AppRollup>& rollups);
    static void deleteAppRollups(IndexStore& store, const std::string& scanId);

    // The scan's findings, largest first.
    static std::vector<DevCacheRecord> devCaches(IndexStore& store, const std::string& scanId);
    static void write(IndexStore& store, const DevCacheRecord& record);
    static void deleteDevCaches(IndexStore& store, const std::string& scanId);

    // Inserts the row and gives it its new id.
    static void write(IndexStore& store, UndoLogRow& row);
    // Inserts the row, or replaces the stored row of the same plan, keeping
    // that row's id and first recording time (both copied into `row`).
    static void writeReplacingPlan(IndexStore& store, UndoLogRow& row);
    // Newest first (createdAt, then id), at most `limit` rows; a negative
    // limit sets no upper bound.
    static std::vector<UndoLogRow> recentUndoRows(IndexStore& store, std::int64_t limit);
    // Rows recorded at or after `since`, newest first.
    static std::vector<UndoLogRow> undoRows(IndexStore& store, Date since);
    // Makes the scan's rows of one detector equal to the records (those of
    // another scan or detector are ignored), in one transaction. Rows are
    // compared by their content, in any order, ids and duplicate notes
    // aside; equal rows are left alone with their ids. True when replaced.
    static bool replaceDevCaches(IndexStore& store, const std::string& scanId, const std::string& detectorName,
                                 const std::vector<DevCacheRecord>& records);
    // The text two rows of one scan and detector are compared by.
    static std::vector<std::string> rowKey(const DevCacheRecord& record);
    // One text per clean command, whatever the key order or spacing of its JSON.
    static std::string commandKey(const std::string& cleanCommandJSON);
};

}  // namespace velmora
