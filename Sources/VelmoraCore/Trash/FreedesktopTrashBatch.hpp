// The batch of moves into the freedesktop.org Trash that a reclaim run
// stages. Moves still staged when the batch goes are withdrawn, so no info
// file outlives a move that did not happen. What the moves held is measured
// over all the batches of its life, so that every name of a hard-linked file
// moved by the run counts towards it. One caller at a time.
#pragma once

#include "Trash/FreedesktopTrash.hpp"
#include "Trash/MovedBytes.hpp"
#include "Trash/TrashMoveBatch.hpp"

namespace velmora {

class FreedesktopTrashBatch final : public TrashMoveBatch {
public:
    explicit FreedesktopTrashBatch(FreedesktopTrash trash) : trash_(std::move(trash)) {}
    ~FreedesktopTrashBatch() override;
    FreedesktopTrashBatch(const FreedesktopTrashBatch&) = delete;
    FreedesktopTrashBatch& operator=(const FreedesktopTrashBatch&) = delete;

    std::string stage(const std::string& path) override;
    std::string stage(const std::string& path, const std::optional<ScannedItem>& scanned) override;
    std::size_t size() const override { return staged_.size(); }
    void syncInfo() override;
    std::vector<Outcome> move() override;
    void syncMoves() override;
    void withdraw() override;

private:
    FreedesktopTrash trash_;
    FreedesktopTrash::OpenTrashes trashes_;
    std::vector<PreparedTrashMove> staged_;
    std::vector<PreparedTrashMove> moved_;  // by the last move(), until syncMoves()
    // What the batch's moves held, the names of hard-linked files that moved
    // before counting towards them.
    MovedBytes::Tally tally_;
};

}  // namespace velmora
