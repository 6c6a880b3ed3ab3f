// The one step that moves an item a plan names, for the Trash move and for
// the permanent deletion's staging alike: a rename that never replaces,
// then the check, through the folder the item now lies in, that what moved
// is the item the scan found. So a swap between the look before the act and
// the act itself is caught on what was acted on, not on a name. What is not
// the item goes back where it was, never replacing anything.
#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>

#include "Model/ScannedItem.hpp"
#include "Platform/FileSystemCalls.hpp"

namespace velmora::CheckedRename {

struct Moved {
    int error = 0;  // the rename's errno; 0 when it moved
    // What moved, read at its new place (the status the check judged).
    std::optional<struct statx> status{};
};

// Renames `name` in `fromFolder` to `toName` in `toFolder` and, with
// `scanned`, checks what moved. Returns the rename's errno when nothing
// moved. When what moved is not the scanned item it goes back and
// ChangedItemError::notTheScannedItem() is thrown; should its old name have
// been taken meanwhile, it stays and the error names `newPlace`, where it is.
Moved move(FileSystemCalls& calls, int fromFolder, const std::string& name, int toFolder,
           const std::string& toName, const std::optional<ScannedItem>& scanned, const std::string& newPlace);

}  // namespace velmora::CheckedRename
