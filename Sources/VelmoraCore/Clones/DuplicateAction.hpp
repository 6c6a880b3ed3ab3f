// Actions on duplicate copies. For now the put-back of a clone swap: the
// original copy comes back from the Trash and the clone that stood in its
// place goes to the Trash.
#pragma once

#include <string>

#include "Trash/TrashClient.hpp"

namespace velmora {

class DuplicateAction {
public:
    // Puts the original copy at `trashURL` (a file URL or path) back at
    // `path`. With nothing at `path` the copy moves straight back; otherwise
    // `path` must hold a regular file with one link whose size, permissions,
    // modification time and contents equal the copy's: the copy comes into
    // the folder under a hidden name, the two names are swapped atomically and
    // the clone is handed to `trashClient` (a failure of that last step is
    // ignored). The copy's .trashinfo is removed. Throws DuplicateActionError.
    // Moves the duplicate copy at `copy` to the Trash and returns where it
    // went. The copy must be a regular file (a link is refused) and `kept` a
    // regular file that is not the copy itself, so the last copy never goes.
    // A copy that is gone throws TrashError::fileMissing; a refusal throws
    // DuplicateActionError; errors of the Trash client pass through.
    static std::string trash(const std::string& copy, const std::string& kept, TrashClient& trashClient);

    static void undoClone(const std::string& path, const std::string& trashURL, TrashClient& trashClient);
};

}  // namespace velmora
