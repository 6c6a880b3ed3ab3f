// File-system helpers every detector shares. None of them throws: an
// unreadable entry counts 0 bytes, an unreadable folder lists as empty, an
// unreadable fact reads as false or nothing. Symbolic links are never
// followed while sizing or listing.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Platform/OpenFileReading.hpp"

namespace velmora {

namespace DetectorUtil {

// Allocated bytes of everything below the folder (the folder itself not
// counted); no limit. 0 when the folder can't be opened.
int64_t measureAllocatedSize(const std::string& path);

// Allocated bytes of the entry: 0 for a symbolic link, the file's size for a
// file, and for a folder the size of its first `limit` entries.
int64_t boundedAllocatedSize(const std::string& path, int64_t limit);

// Allocated bytes of one entry (not following a final link), else its
// length; 0 when unreadable.
int64_t fileSize(const std::string& path);

bool isDirectory(const std::string& path);    // a folder, not a link to one
bool isRegularFile(const std::string& path);  // a plain file, not a link to one
std::optional<std::chrono::system_clock::time_point> modified(const std::string& path);

// The folder's direct entries as full paths, ".DS_Store" dropped, sorted.
std::vector<std::string> children(const std::string& folder);

// Whether a folder is too broad to offer for cleaning: the root, the home
// folder, an ancestor of it, or an entry directly in it (a hidden one is
// allowed when `allowHiddenTopLevel`).
bool isTooBroadRoot(const std::string& path, const std::string& home, bool allowHiddenTopLevel);

// Whether some process holds the path or something below it open.
bool isInUse(const std::string& path, const std::vector<OpenPathUse>& uses);

// The path with the home folder written as "~".
std::string tildePath(const std::string& path, const std::string& home);

}  // namespace DetectorUtil

}  // namespace velmora
