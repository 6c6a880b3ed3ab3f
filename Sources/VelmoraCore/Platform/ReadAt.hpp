// Reading part of an open file by position, leaving its offset alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace velmora {

// Up to `count` bytes from `offset` (fewer where the file ends first);
// nothing on a read error.
std::optional<std::string> readAt(int fd, std::int64_t offset, std::size_t count);

}  // namespace velmora
