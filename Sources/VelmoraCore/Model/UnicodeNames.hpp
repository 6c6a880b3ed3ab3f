// Names of files and folders as Unicode text: path components decoded from
// UTF-8 (bad sequences become U+FFFD), equal when canonically equivalent, and
// ordered by the scalar values of their composed (NFC) form, which for UTF-8
// is byte order of the composed text.
#pragma once

#include <string>
#include <string_view>

namespace velmora::UnicodeNames {

// The bytes as text, every invalid UTF-8 sequence replaced by U+FFFD.
std::string text(std::string_view bytes);

// The canonical composed form of valid UTF-8 text: the key under which
// canonically equivalent names meet.
std::string key(std::string_view text);

// a sorts before b as Unicode text.
bool less(std::string_view a, std::string_view b);
bool equal(std::string_view a, std::string_view b);

}  // namespace velmora::UnicodeNames
