/*
 * Gives each refusal a fixed sentence; literals need no allocation, which suits a noexcept what().
 */
#include "CleanCommands/TrashRestoreError.hpp"

namespace velmora {

const char* TrashRestoreError::what() const noexcept {
    switch (kind_) {
        case Kind::notInTrash:
            return "That item is not in the Trash.";
        case Kind::trashedItemMissing:
            return "It is no longer in the Trash.";
        case Kind::originalOccupied:
            return "Something else already sits at the original location.";
    }
    // Reached only by a value outside the enum.
    return "That item is not in the Trash.";
}

}  // namespace velmora
