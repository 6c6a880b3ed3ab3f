// The Unicode text steps of release notes, through ICU: lower case, letters
// and digits, white space, and the Markdown emphasis marks that plain text
// leaves out. Invalid UTF-8 reads as U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace velmora::ReleaseText {

// Lower case in the root locale.
std::string lowercased(std::string_view text);
// The text without spaces and tabs at either end (other white space stays).
std::string_view trimmingSpacesAndTabs(std::string_view text);
// The pieces between runs of white space (as Unicode counts it, line breaks
// included), joined with single spaces: trimmed and collapsed.
std::string collapsingWhiteSpace(std::string_view text);
// Only the letters and digits of the text.
std::string lettersAndDigits(std::string_view text);
// Every run of characters that are neither letters nor digits as one space,
// with none at either end.
std::string words(std::string_view text);
// The text with every "**" (left to right) and every backtick removed.
std::string withoutEmphasis(std::string_view text);

}  // namespace velmora::ReleaseText
