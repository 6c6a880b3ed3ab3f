// The undo log in the index database's table undo_log, one row per executed
// plan. Rows that decode badly still read: a damaged column reads as empty.
#pragma once

#include "Action/UndoLogRow.hpp"
#include "Action/UndoLogStore.hpp"
#include "IndexStore/IndexStore.hpp"

namespace velmora {

class SQLiteUndoLogStore : public UndoLogStore {
public:
    explicit SQLiteUndoLogStore(IndexStore& store) : store_(store) {}

    // Throws IndexStoreError::writeFailed; encoding errors before any write.
    void record(const UndoLogEntry& entry) override;
    // Newest first by the stored creation time, then by row id.
    // Throws IndexStoreError::readFailed.
    std::vector<UndoLogEntry> recent(int64_t limit) override;
    // The scan's entries of runs that did not get to their end, oldest
    // first. Throws IndexStoreError::readFailed.
    std::vector<UndoLogEntry> unfinished(const std::string& scanId);
    // The entries of every scan's runs that a kill or a power cut stopped
    // and that were not settled since (see KilledRuns), oldest first: not
    // ended, and holding appended steps or items in flight. A run still
    // going reads the same: the caller holds the index's reclaim lock.
    // Throws IndexStoreError::readFailed.
    std::vector<UndoLogEntry> killed();
    // Replaces the plan's row with the entry of a killed run settled against
    // the disk: still not ended (interrupted), no longer one of killed().
    // Throws IndexStoreError::writeFailed.
    void saveSettled(const UndoLogEntry& entry);
    // Replaces the plan's row, keeping its id and first creation time; the
    // row then holds the steps appended to it.
    void save(const UndoLogEntry& entry) override;
    // Appends the step alone to the plan's row (table undo_progress): one
    // short write per item whatever the length of the run. Reading the row
    // adds its steps to it.
    void saveStep(const std::string& planId, const UndoLogStep& step,
                  const std::function<UndoLogEntry()>& entryNow) override;
    // Appends the steps in one transaction committed with synchronous FULL:
    // on the disk when it returns.
    void saveStepsDurably(const std::string& planId, const std::vector<UndoLogStep>& steps,
                          const std::function<UndoLogEntry()>& entryNow) override;

    // The row of an entry (no id; plan id in upper case; NULL worktrees when none).
    static UndoLogRow row(const UndoLogEntry& entry);
    static UndoLogEntry entry(const UndoLogRow& row);

private:
    static std::string stepText(const UndoLogStep& step);
    // Adds the row's appended steps; the items the last of them names as in
    // flight (the item the run went on with, the moves about to be carried
    // out) are named as ones that may have moved.
    static void withSteps(UndoLogEntry& entry, const std::vector<std::string>& steps);

    IndexStore& store_;
};

}  // namespace velmora
