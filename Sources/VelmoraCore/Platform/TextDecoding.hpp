// Turning bytes from outside (tool output, file contents) into UTF-8 text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velmora {

// The bytes decoded as UTF-8 with every invalid sequence replaced by U+FFFD.
std::string decodeUTF8Replacing(std::string_view bytes);

// Whether the bytes are valid UTF-8: decodeUTF8Replacing would leave them as
// they are. Reads them once and copies nothing; false past 2 GiB.
bool isValidUTF8(std::string_view bytes);

// The UTF-8 text without white space and line breaks at either end, as
// Unicode counts them: the blank separators, tab to carriage return, NEL, and
// the line and paragraph separators. An invalid sequence ends the trimming.
std::string_view trimmingSpacesAndLineBreaks(std::string_view text);

// The UTF-8 text without the code points `drop` accepts at either end. An
// invalid sequence ends the trimming.
std::string_view trimmingCodePoints(std::string_view text, bool (*drop)(std::int32_t codePoint));

}  // namespace velmora
