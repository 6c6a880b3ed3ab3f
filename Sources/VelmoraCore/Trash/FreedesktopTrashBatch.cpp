#include "Trash/FreedesktopTrashBatch.hpp"

#include <cerrno>

#include "Model/NeverReclaimedError.hpp"
#include "Platform/EntryStatus.hpp"
#include "Trash/ScannedItemMatch.hpp"
#include "Trash/TrashError.hpp"

namespace velmora {

FreedesktopTrashBatch::~FreedesktopTrashBatch() {
    withdraw();
}

std::string FreedesktopTrashBatch::stage(const std::string& path) {
    return stage(path, std::nullopt);
}

std::string FreedesktopTrashBatch::stage(const std::string& path, const std::optional<ScannedItem>& scanned) {
    // As the runner's existence test: a link is there whatever it leads to.
    if (!EntryStatus::of(path)) {
        if (errno != ENOENT && errno != ENOTDIR) throw TrashError::cannotMove(path, errno);
        // Gone only from the folder that held it: a drive unmounted leaves
        // its path empty, not its item gone.
        ScannedItemMatch::throwAbsent(!scanned || ScannedItemMatch::isInTheScannedFolder(path, *scanned), path);
    }
    staged_.push_back(trash_.prepare(path, trashes_, scanned));
    return staged_.back().place();
}

void FreedesktopTrashBatch::syncInfo() {
    for (auto& prepared : staged_) {
        if (prepared.written || prepared.unwritten) continue;
        try {
            trash_.writeInfo(prepared);
        } catch (...) {
            prepared.unwritten = std::current_exception();
        }
    }
    trash_.syncInfo(staged_);
}

std::vector<TrashMoveBatch::Outcome> FreedesktopTrashBatch::move() {
    std::vector<Outcome> outcomes;
    std::vector<PreparedTrashMove*> moved;
    std::vector<std::size_t> movedOutcome;
    for (auto& prepared : staged_) {
        Outcome outcome{prepared.path, {}, prepared.unwritten};
        if (!outcome.error) {
            try {
                outcome.place = trash_.move(prepared);
                moved.push_back(&prepared);
                movedOutcome.push_back(outcomes.size());
            } catch (...) {
                outcome.error = std::current_exception();
            }
        }
        outcomes.push_back(std::move(outcome));
    }
    // A drive mounted inside an item while the renames went on went along
    // with it: one more look at the mount table brings such items back.
    const auto refused = trash_.moveBackHoldingMounts(moved);
    moved_.clear();
    for (std::size_t i = 0; i < moved.size(); ++i) {
        Outcome& outcome = outcomes[movedOutcome[i]];
        if (refused[i]) {
            outcome.place.clear();
            outcome.error = std::make_exception_ptr(NeverReclaimedError(*refused[i]));
        } else {
            // What moved, measured in its place.
            const auto measured = tally_.add(moved[i]->trash->files.get(), moved[i]->candidate);
            outcome.movedBytes = measured.bytes;
            outcome.measuredWhole = measured.whole;
        }
        // The way back is made durable with the renames.
        moved_.push_back(std::move(*moved[i]));
    }
    staged_.clear();
    return outcomes;
}

void FreedesktopTrashBatch::syncMoves() {
    std::vector<PreparedTrashMove> moved = std::move(moved_);
    moved_.clear();
    // The trashes stay open from one batch to the next only while they are in use.
    trashes_.clear();
    trash_.syncMoves(moved);
}

void FreedesktopTrashBatch::withdraw() {
    trash_.withdraw(staged_);
    staged_.clear();
    if (moved_.empty()) trashes_.clear();
}

}  // namespace velmora
