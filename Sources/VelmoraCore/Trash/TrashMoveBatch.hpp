// Moves to the Trash carried out together, in an order a power cut cannot
// break: the info files of every staged move are written and made durable
// first, then the items are renamed, then the renames are made durable. The
// one who stages the moves records them around those steps: where they may
// move before their info files are written (so a cut leaves no info file
// that the record cannot name), and that they moved once the renames are
// durable. So the cost of a sync is paid once per batch, not once per item.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "Model/ScannedItem.hpp"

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
        // What the moved item held, measured in its place (MovedBytes), and
        // whether every folder inside could be read for it.
        std::int64_t movedBytes = 0;
        bool measuredWhole = true;
    };

    virtual ~TrashMoveBatch() = default;

    // Makes the move of the item at `path` ready (its place in a trash
    // chosen; its info file is written by syncInfo()) and returns the place
    // it will take in a trash's files folder. Throws TrashError: fileMissing when nothing is at the path (a
    // dangling link counts as missing), cannotMove when it cannot go.
    virtual std::string stage(const std::string& path) = 0;
    // The same for the item the scan found: it moves only while the name
    // still holds that file at that place (else ChangedItemError, now, when
    // it would move, or when what moved is not it), and it is missing only
    // when its name is absent from the folder that held it (else
    // ChangedItemError). A batch that cannot check it stages the path.
    virtual std::string stage(const std::string& path, const std::optional<ScannedItem>& scanned) {
        (void)scanned;
        return stage(path);
    }
    // How many moves are staged.
    virtual std::size_t size() const = 0;
    // Writes the info files of the staged moves and makes them durable. A
    // move whose info file cannot be written (its place was taken since it
    // was staged) does not move: move() gives its error. Throws
    // std::system_error when the sync failed; the moves stay staged.
    virtual void syncInfo() = 0;
    // Renames the staged items, in the order they were staged, and empties
    // the batch: one outcome per item. Each item is judged again right
    // before its rename and checked again right after it; after the renames
    // a moved folder that now holds a mounted drive goes back where it was
    // and fails with the judge's sentence. What stays moved is measured.
    virtual std::vector<Outcome> move() = 0;
    // Makes the renames of the last move() durable. Throws std::system_error
    // when that failed.
    virtual void syncMoves() = 0;
    // Gives up the staged moves: their info files are removed and the items
    // stay where they are.
    virtual void withdraw() = 0;
};

}  // namespace velmora
