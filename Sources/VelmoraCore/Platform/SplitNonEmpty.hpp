// Splitting a text at one separator character, leaving out empty pieces
// (so "a::b:" gives "a" and "b").
#pragma once

#include <string_view>
#include <vector>

namespace velmora {

// The pieces view into `text`, which must outlive them.
std::vector<std::string_view> splitNonEmpty(std::string_view text, char separator);

}  // namespace velmora
