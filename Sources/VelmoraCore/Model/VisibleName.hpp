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
// - the characters that draw nothing (the soft hyphen U+00AD, the zero-width
//   space U+200B, the word joiner and invisible operators U+2060-U+2064 and
//   the byte order mark U+FEFF) and the characters drawn like the path
//   separator (U+2044, U+2215, U+FF0F) read "\u" and four digits too, so that
//   two names that differ only in them, or "a\u2215b" and a folder "a" holding
//   "b", never look alike;
// - a space that begins or ends the whole text reads "\x20" (each space of
//   such a run), so ".ssh " is not read as ".ssh"; every other space stands
//   as it is;
// - each byte that is not part of valid UTF-8 reads "\x" and its two digits
//   ("\xFF");
// - every other character stands as it is.
#pragma once

#include <string>
#include <string_view>

namespace velmora::VisibleName {

// The name or path as it is shown.
std::string of(std::string_view bytes);

// True for a character that `of` never shows as itself: the control
// characters, the separators, the bidirectional, invisible and slash-like
// characters listed above (not the backslash, which is doubled, nor the
// space, which is escaped only at either end). Views that check what they
// show use it to keep to the same rule.
bool isEscaped(char32_t c);

}  // namespace velmora::VisibleName
