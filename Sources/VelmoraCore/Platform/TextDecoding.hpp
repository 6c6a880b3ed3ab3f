// Turning bytes from outside (tool output, file contents) into UTF-8 text.
#pragma once

#include <string>
#include <string_view>

namespace velmora {

// The bytes decoded as UTF-8 with every invalid sequence replaced by U+FFFD.
std::string decodeUTF8Replacing(std::string_view bytes);

}  // namespace velmora
