// Moves to the Trash carried out together, in an order a power cut cannot
// break: the info files of every staged move are made durable first, then
// the items are renamed, then the renames are made durable. The one who
// stages the moves records them in between: that they may move once their
// info files are durable, and that they moved once the renames are. So the
// cost of a sync is paid once per batch, not once per item.
#pragma once

#include <cstddef>
#include <exception>
#include <string>
#include <vector>

namespace velmora {

class TrashMoveBatch {
public:
    // How one staged move ended: the place the item took, or the error
    // (TrashError; fileMissing when the item had gone) of one that did not
    // move, whose info file is then gone too.
    struct Outcome {
        std::string path;
        std::string place;
        std::exception_ptr error;
    };

    virtual ~TrashMoveBatch() = default;

    // Makes the move of the item at `path` ready (its info file reserved and
    // written) and returns the place it will take in a trash's files
    // folder. Throws TrashError: fileMissing when nothing is at the path (a
    // dangling link counts as missing), cannotMove when it cannot go.
    virtual std::string stage(const std::string& path) = 0;
    // How many moves are staged.
    virtual std::size_t size() const = 0;
    // Makes the info files of the staged moves durable. Throws
    // std::system_error when that failed; the moves stay staged.
    virtual void syncInfo() = 0;
    // Renames the staged items, in the order they were staged, and empties
    // the batch: one outcome per item.
    virtual std::vector<Outcome> move() = 0;
    // Makes the renames of the last move() durable. Throws std::system_error
    // when that failed.
    virtual void syncMoves() = 0;
    // Gives up the staged moves: their info files are removed and the items
    // stay where they are.
    virtual void withdraw() = 0;
};

}  // namespace velmora
