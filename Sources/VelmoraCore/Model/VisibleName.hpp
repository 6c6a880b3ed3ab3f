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
// - every other control (the C1 controls U+0080-U+009F), the line and
//   paragraph separators (U+2028, U+2029), the characters drawn like the
//   path separator (U+2044, U+2215, U+FF0F, so "a\u2215b" never reads as a
//   folder "a" holding "b") and every character that draws nothing: the
//   format characters of Unicode (general category Cf: the bidirectional
//   controls such as U+202E, which would turn the extension the reader
//   sees, the zero-width space, the soft hyphen, the byte order mark, the
//   tag characters U+E0000-U+E007F, U+180E, U+FFF9-U+FFFB) and its other
//   default-ignorable characters (the Hangul fillers U+3164, U+115F,
//   U+1160, U+FFA0, the grapheme joiner U+034F) read "\u" and four
//   upper-case hexadecimal digits ("\u202E"), or "\u{E0041}" for one
//   beyond them; two names that differ only in them never look alike;
// - but a joiner (U+200C, U+200D) between two characters shown as
//   themselves, and a variation selector (the emoji presentation U+FE0F
//   among them) right after one, stand as they are, so that letters and
//   emoji keep their shapes; one at either end of a name, doubled or after
//   a space is written out;
// - a space of any kind (U+0020, U+00A0, U+2003, U+3000 ..., and the blank
//   Braille pattern U+2800) that begins or ends a name reads "\x20" for
//   U+0020 and "\u00A0" and the like for the others, each of the run; a
//   name is the whole text or, in a path, a part that begins after a "/"
//   and ends at the next "/" or at the text's end, so ".ssh ", "/z/ lead"
//   and "~/.ssh /id" read ".ssh\x20", "/z/\x20lead" and "~/.ssh\x20/id",
//   while the text before a first "/" ends no name ("Could not delete
//   /home/u/x" keeps its space); every other space stands as it is;
// - each byte that is not part of valid UTF-8 reads "\x" and its two digits
//   ("\xFF");
// - every other character stands as it is.
//
// The characters are chosen by their Unicode properties (ICU), as the HTML
// views' runtime chooses them by the same properties.
#pragma once

#include <string>
#include <string_view>

namespace velmora::VisibleName {

// The name or path as it is shown.
std::string of(std::string_view bytes);

// True for a character that `of` writes out where it stands between two
// letters: the controls, the separators, the slash's lookalikes and the
// characters that draw nothing, but not the joiners and selectors, which
// join and select there, nor the backslash, which is doubled, nor a space,
// which is written out only at a name's either end. Views that check what
// they show use it to keep to the same rule.
bool isEscaped(char32_t c);

}  // namespace velmora::VisibleName
