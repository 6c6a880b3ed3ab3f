// Names of files and folders as Unicode text: equal when canonically
// equivalent, and ordered by the scalar values of their composed (NFC) form,
// which for UTF-8 is byte order of the composed text. A name that is not
// valid UTF-8 (a file name in another encoding) is no text to compose: it is
// its own key, so two names that differ in such bytes stay two names.
#pragma once

#include <string>
#include <string_view>

namespace velmora::UnicodeNames {

// The bytes as text, every invalid UTF-8 sequence replaced by U+FFFD.
std::string text(std::string_view bytes);

// The canonical composed form of valid UTF-8 text: the key under which
// canonically equivalent names meet. Bytes that are not valid UTF-8 are
// their own key.
std::string key(std::string_view text);

// a sorts before b as Unicode text.
bool less(std::string_view a, std::string_view b);
bool equal(std::string_view a, std::string_view b);

}  // namespace velmora::UnicodeNames
