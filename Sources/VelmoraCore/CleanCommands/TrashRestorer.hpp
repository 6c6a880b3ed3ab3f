// Puts an item that one of our reclaim runs moved to the Trash back where it
// was. A refusal (TrashRestoreError) changes nothing on disk.
#pragma once

#include <functional>
#include <string>

#include "Platform/FileExistence.hpp"
#include "Trash/TrashClient.hpp"
#include "Trash/VelmoraTrashedItem.hpp"

namespace velmora::TrashRestorer {

// The put-back of a clone swap: the original path, the Trash URL, the client
// for the clone.
using ClonePutBack = std::function<void(const std::string&, const std::string&, TrashClient&)>;

// Checks again, recreates missing folders of the original path, moves the
// item back with a rename that never replaces and removes its .trashinfo.
// The folders are opened (and made) one by one without following a link, so
// a folder of the path that became a link is refused, never gone through.
// A clone swap goes to `clonePutBack` with its errors passed on unchanged.
// Other failures throw std::system_error ("Could not put back <path>: ...").
void restore(const VelmoraTrashedItem& item, TrashClient& trashClient,
             const FileExistence& fileExists = FileExistence::system(),
             const ClonePutBack& clonePutBack = nullptr);

}  // namespace velmora::TrashRestorer
