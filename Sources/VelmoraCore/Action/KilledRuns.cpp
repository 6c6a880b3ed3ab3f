#include "Action/KilledRuns.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "Action/ReclaimLockError.hpp"
#include "Action/ReclaimRunLock.hpp"
#include "Action/ReclaimRunner.hpp"
#include "Action/ReclaimTokenGuard.hpp"
#include "Action/SQLiteUndoLogStore.hpp"
#include "Action/UnmovedInfoFiles.hpp"
#include "IndexPatch/ReclaimIndexPatch.hpp"
#include "Model/FileURLPath.hpp"
#include "Platform/FileDescriptor.hpp"
#include "Trash/MovedBytes.hpp"
#include "Trash/ScannedItemMatch.hpp"
#include "Trash/StagingFolder.hpp"
#include "Trash/TrashInfoFile.hpp"

namespace velmora::KilledRuns {

namespace {

// What became of an item in flight when its run stopped.
enum class Fate {
    done,     // moved to its place in the Trash, or deleted
    stayed,   // still where it was: never run
    lost,     // a Trash move found neither where it was nor in its place in the Trash
    unknown,  // a folder being deleted, still there: perhaps partly deleted
};

std::string lostDescription() {
    return "The run was stopped while this item was being moved to the Trash; it is neither where it was nor "
           "where it was going in the Trash.";
}

// The open folder of an absolute path, and the path's last name.
struct Entry {
    FileDescriptor folder;
    std::string name;

    explicit Entry(const std::string& path) {
        const auto slash = path.rfind('/');
        if (slash == std::string::npos || slash + 1 == path.size()) return;
        const std::string parent = slash == 0 ? "/" : path.substr(0, slash);
        folder = FileDescriptor(::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        name = path.substr(slash + 1);
    }
    // The entry's status, its link not followed; nothing when it cannot be read.
    std::optional<struct stat> status() const {
        struct stat found {};
        if (!folder.valid() || ::fstatat(folder.get(), name.c_str(), &found, AT_SYMLINK_NOFOLLOW) != 0)
            return std::nullopt;
        return found;
    }
};

bool nothingAt(const std::string& path) {
    struct stat found {};
    return ::lstat(path.c_str(), &found) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

// Where the item was: where the scan found it, else the path the plan gave.
std::string placeOf(const ReclaimPlanItem& item) {
    return item.scanned ? item.scanned->realPath : item.filePath().value_or(std::string());
}

// Whether the entry at `path` is the item: the very file the scan recorded
// (its inode on its volume, its type and birth time: a file made later under
// a freed inode number is another), or, for an item without that record,
// whatever is there.
bool holdsItem(const std::string& path, const ReclaimPlanItem& item) {
    const Entry entry(path);
    if (!item.scanned) return entry.status().has_value();
    if (!entry.folder.valid()) return false;
    const auto status = ScannedItemMatch::statusOf(entry.folder.get(), entry.name);
    return status && ScannedItemMatch::matches(entry.folder.get(), entry.name, *status, *item.scanned);
}

// Whether the item lies at its place in the Trash. Without the scan's record
// of it, its place must hold something while nothing is where it was, and
// the place's info file must name it.
bool movedTo(const std::string& place, const ReclaimPlanItem& item) {
    if (item.scanned) return holdsItem(place, item);
    if (nothingAt(place) || !nothingAt(placeOf(item))) return false;
    const auto info = TrashInfoFile::infoPath(place);
    return info && TrashInfoFile::mayDescribe(*info, {placeOf(item)});
}

Fate trashMoveFate(const ReclaimPlanItem& item, const std::optional<std::string>& place) {
    if (place && movedTo(*place, item)) return Fate::done;
    return holdsItem(placeOf(item), item) ? Fate::stayed : Fate::lost;
}

// An item whose deletion was stopped after it went into its staging folder
// goes back to its place, to be judged there.
bool putBackFromStaging(const std::string& place, const ReclaimPlanItem& item) {
    if (!item.scanned) return false;
    const Entry entry(place);
    return entry.folder.valid() && StagingFolder::putBack(entry.folder.get(), entry.name, *item.scanned);
}

Fate deletionFate(const ReclaimPlanItem& item) {
    const std::string place = placeOf(item);
    if (nothingAt(place) && !putBackFromStaging(place, item)) return Fate::done;
    // Another file under its name: the one the scan found is gone.
    if (!holdsItem(place, item)) return Fate::done;
    const auto status = Entry(place).status();
    return status && S_ISDIR(status->st_mode) ? Fate::unknown : Fate::stayed;
}

bool isRemoval(const ReclaimPlanItem& item) {
    return item.cleanCommand.kind == CleanCommand::Kind::removeDirectory && item.filePath().has_value();
}

std::optional<std::string> trashPlaceOf(const UndoLogEntry& run, const ReclaimPlanItem& item) {
    const auto url = run.trashURLs.find(item.path);
    if (url == run.trashURLs.end()) return std::nullopt;
    return FileURLPath::of(url->second);
}

struct Counts {
    std::size_t done = 0;
    std::size_t stayed = 0;
};

// Adds the item in flight to the settled record by its fate.
void settleItem(const UndoLogEntry& run, const ReclaimItemFailure& failure, UndoLogEntry& settled,
                Counts& counts) {
    const ReclaimPlanItem& item = failure.item;
    const auto place = run.mode == ReclaimMode::trash ? trashPlaceOf(run, item) : std::nullopt;
    const Fate fate = run.mode == ReclaimMode::trash ? trashMoveFate(item, place) : deletionFate(item);
    if (fate == Fate::unknown) {
        settled.failedItems.push_back(failure);
        return;
    }
    if (fate == Fate::done) {
        ++counts.done;
        settled.succeededItems.push_back(item);
        if (place) {
            // What moved, measured in its place, not what the plan said.
            const Entry moved(*place);
            if (moved.folder.valid())
                settled.freedBytes[item.path] = MovedBytes::of(moved.folder.get(), moved.name);
        }
        return;
    }
    settled.trashURLs.erase(item.path);
    if (place) UnmovedInfoFiles::withdraw(item, *place);
    if (fate == Fate::lost) {
        settled.failedItems.push_back({item, lostDescription(), false});
    } else {
        ++counts.stayed;
    }
}

// The index edits of what the run took from its place: every item of the
// record that is no longer there (the file the scan found) leaves the scan.
std::vector<ReclaimIndexEdit> editsOf(const UndoLogEntry& settled) {
    std::vector<ReclaimIndexEdit> edits;
    const auto add = [&](const ReclaimPlanItem& item) {
        if (!item.filePath() || ReclaimRunner::isCloneSwap(item) || holdsItem(placeOf(item), item)) return;
        const auto removed = ReclaimRunner::removedEdits(item);
        edits.insert(edits.end(), removed.begin(), removed.end());
    };
    for (const auto& item : settled.succeededItems) add(item);
    for (const auto& failure : settled.failedItems) add(failure.item);
    return edits;
}

bool patched(IndexStore& store, const UndoLogEntry& run, const std::vector<ReclaimIndexEdit>& edits,
             Logger& log) {
    if (edits.empty()) return true;
    try {
        const auto token = IndexActivity::beginWriteIfNotCompacting(store);
        // A compaction of the index runs: the next look settles the run.
        if (!token) return false;
        ReclaimTokenGuard guard(token);
        ReclaimIndexPatch::applyReclaim(store, run.scanId, edits);
        return true;
    } catch (const std::exception& error) {
        log.error(
            fmt::format("the index could not hear of what a stopped reclaim run removed: {}", error.what()));
        return false;
    }
}

// Settles one run; whether its settled record was written.
bool settleRun(IndexStore& store, SQLiteUndoLogStore& undoLog, const UndoLogEntry& run, Logger& log) {
    UndoLogEntry settled = run;
    settled.failedItems.clear();
    Counts counts;
    for (const auto& failure : run.failedItems) {
        if (UndoLogEntry::isInterruptedItemDescription(failure.errorDescription) && isRemoval(failure.item)) {
            settleItem(run, failure, settled, counts);
        } else {
            settled.failedItems.push_back(failure);
        }
    }
    if (!patched(store, run, editsOf(settled), log)) return false;
    try {
        undoLog.saveSettled(settled);
    } catch (const std::exception& error) {
        log.error(fmt::format("the record of a stopped reclaim run could not be settled: {}", error.what()));
        return false;
    }
    log.info(
        fmt::format("settled the record of the reclaim run {} stopped before its end: {} item(s) in flight "
                    "done, {} never run",
                    run.planId, counts.done, counts.stayed));
    return true;
}

}  // namespace

std::size_t settle(IndexStore& store, Logger& log) {
    SQLiteUndoLogStore undoLog(store);
    std::vector<UndoLogEntry> runs;
    try {
        runs = undoLog.killed();
    } catch (const std::exception& error) {
        log.error(fmt::format("the runs stopped before their end could not be read: {}", error.what()));
        return 0;
    }
    std::size_t settled = 0;
    for (const auto& run : runs) {
        if (settleRun(store, undoLog, run, log)) ++settled;
    }
    return settled;
}

std::size_t settleWhileNoRun(IndexStore& store, Logger& log) {
    try {
        const ReclaimRunLock noRun(store.databasePath());
        return settle(store, log);
    } catch (const ReclaimLockError&) {
        // A reclaim runs (or the lock cannot be had): the next look settles them.
        return 0;
    }
}

}  // namespace velmora::KilledRuns
