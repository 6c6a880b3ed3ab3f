// Finds the items our reclaim runs moved to the Trash again, from undo-log
// entries and the file system. Runs recorded as permanent contribute nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Model/UndoLogEntry.hpp"
#include "Platform/FileExistence.hpp"
#include "Trash/VelmoraTrashedItem.hpp"

namespace velmora::VelmoraTrashMatcher {

// The path of a file URL (or of an absolute path) with "." and ".." segments
// removed and no trailing slash; links are not resolved. Nothing for any
// other text.
std::optional<std::string> standardizedPath(std::string_view url);

// Newest entry first, each entry's items by original path; a Trash location
// recorded by several entries yields one item, from the newest. Never fails.
std::vector<VelmoraTrashedItem> match(const std::vector<UndoLogEntry>& entries,
                                      const FileExistence& fileExists = FileExistence::system());

}  // namespace velmora::VelmoraTrashMatcher
