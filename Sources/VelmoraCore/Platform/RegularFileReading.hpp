// Reading a file that another program may have placed anywhere: symbolic
// links followed, opened without blocking so that a FIFO or a device under
// the name cannot stall the caller, only a regular file, and never more than
// a limit. Nothing here throws: a failure is an absent answer.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace velmora::RegularFileReading {

// The whole file when it is a regular file of at most `limit` bytes.
std::optional<std::string> whole(const std::string& path, std::size_t limit);
// The first `count` bytes of a regular file (fewer when it is shorter).
std::optional<std::string> prefix(const std::string& path, std::size_t count);

}  // namespace velmora::RegularFileReading
