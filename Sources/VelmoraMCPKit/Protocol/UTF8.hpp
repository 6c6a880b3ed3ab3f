// Checking and repairing UTF-8: bytes from the outside (input lines, file
// names) may be invalid, and what we write must not be.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velmora::UTF8 {

// Length of the well-formed sequence starting at `i`, or 0 when there is none.
std::size_t sequenceLength(std::string_view bytes, std::size_t i);

// The text with every invalid byte replaced by U+FFFD.
std::string repaired(std::string_view bytes);

}  // namespace velmora::UTF8
