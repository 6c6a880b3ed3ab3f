#include "Trash/FreedesktopTrashBatch.hpp"

#include "Platform/EntryStatus.hpp"
#include "Trash/TrashError.hpp"

namespace velmora {

FreedesktopTrashBatch::~FreedesktopTrashBatch() {
    withdraw();
}

std::string FreedesktopTrashBatch::stage(const std::string& path) {
    // As the runner's existence test: a link is there whatever it leads to.
    if (!EntryStatus::of(path)) throw TrashError::fileMissing(path);
    staged_.push_back(trash_.prepare(path, trashes_));
    return staged_.back().place();
}

void FreedesktopTrashBatch::syncInfo() {
    trash_.syncInfo(staged_);
}

std::vector<TrashMoveBatch::Outcome> FreedesktopTrashBatch::move() {
    std::vector<Outcome> outcomes;
    moved_.clear();
    for (auto& prepared : staged_) {
        Outcome outcome{prepared.path, {}, nullptr};
        try {
            outcome.place = trash_.move(prepared);
            moved_.push_back(std::move(prepared));
        } catch (...) {
            outcome.error = std::current_exception();
        }
        outcomes.push_back(std::move(outcome));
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
    for (auto& prepared : staged_) trash_.withdraw(prepared);
    staged_.clear();
    if (moved_.empty()) trashes_.clear();
}

}  // namespace velmora
