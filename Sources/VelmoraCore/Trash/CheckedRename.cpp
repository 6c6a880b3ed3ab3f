/*
 * Renames first and judges afterwards, so the check sees the item that really moved. A failed
 * rename is returned as an errno, while a mismatch always ends in a throw.
 */
#include "Trash/CheckedRename.hpp"

#include <cerrno>

#include "Model/ChangedItemError.hpp"
#include "Trash/ScannedItemMatch.hpp"

namespace velmora::CheckedRename {

Moved move(FileSystemCalls& calls, int fromFolder, const std::string& name, int toFolder,
           const std::string& toName, const std::optional<ScannedItem>& scanned,
           const std::string& newPlace) {
    Moved moved;
    if (calls.renameAt(fromFolder, name.c_str(), toFolder, toName.c_str()) != 0) {
        // errno is read before any other call can change it.
        moved.error = errno;
        return moved;
    }
    moved.status = ScannedItemMatch::statusOf(toFolder, toName);
    // With a scanned item, a status that cannot be read counts as a mismatch; without one,
    // whatever moved is accepted.
    if (!scanned || (moved.status && ScannedItemMatch::matches(toFolder, toName, *moved.status, *scanned)))
        return moved;
    // Another file took the item's name between the look and the rename.
    if (calls.renameAt(toFolder, toName.c_str(), fromFolder, name.c_str()) != 0)
        throw ChangedItemError::notTheScannedItemKeptAt(newPlace);
    throw ChangedItemError::notTheScannedItem();
}

}  // namespace velmora::CheckedRename
