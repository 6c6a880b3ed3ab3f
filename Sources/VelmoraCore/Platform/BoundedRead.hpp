// Reading a whole file that other programs may have put in place: only a
// regular file, opened without following a final link and without blocking
// (a FIFO or a device at the path is refused, never waited on), and never more
// than a cap that fits the caller's use.
#pragma once

#include <cstddef>
#include <string>

namespace velmora {

// The file's bytes when it holds at most `limit` bytes. Throws
// std::filesystem::filesystem_error: the open's own error (ENOENT, EACCES,
// ELOOP for a link), EISDIR for a folder, EINVAL for anything else that is
// not a regular file, EFBIG for a larger file (at most `limit` + 1 bytes are
// read to tell), or the read's error.
std::string readBounded(const std::string& path, std::size_t limit);

}  // namespace velmora
