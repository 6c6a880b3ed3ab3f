// How a file name or path from the disk is shown to people, the same in every
// program (the command line, the MCP texts, the application and its HTML
// views): a name may hold bytes that would draw something other than the
// name, and each of them is written out so that what the reader sees is the
// name itself.
//
// - a backslash is doubled ("\\"), so every other backslash starts an escape;
// - a tab, line feed and carriage return read "\t", "\n", "\r"; every other
//   control byte (0x00-0x1F, 0x7F, ESC included) reads "\x" and two upper-case
//   hexadecimal digits ("\x1B");
// - a C1 control (U+0080-U+009F), the line and paragraph separators
//   (U+2028, U+2029) and the bidirectional controls (U+061C, U+200E, U+200F,
//   U+202A-U+202E, U+2066-U+2069) read "\u" and four upper-case digits
//   ("\u202E"), so an override cannot turn the extension the reader sees;
// - each byte that is not part of valid UTF-8 reads "\x" and its two digits
//   ("\xFF");
// - every other character stands as it is.
#pragma once

#include <string>
#include <string_view>

namespace velmora::VisibleName {

// The name or path as it is shown.
std::string of(std::string_view bytes);

}  // namespace velmora::VisibleName
