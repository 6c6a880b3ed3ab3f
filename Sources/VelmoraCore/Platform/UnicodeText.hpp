// UTF-8 text to ICU's UTF-16 strings and back, and lower-casing through them:
// the one place where the core crosses between the two encodings.
#pragma once

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace velmora::UnicodeText {

// The longest UTF-8 text ICU can take in one string: it measures in int32_t
// and adds one unit for a terminator. Longer text throws TextTooLongError.
inline constexpr std::size_t maximumBytes = std::numeric_limits<std::int32_t>::max() - 1;

// The text as UTF-16, every invalid UTF-8 sequence replaced by U+FFFD.
// Throws TextTooLongError above maximumBytes or when ICU cannot hold it.
icu::UnicodeString unicode(std::string_view text);

// The UTF-16 text as UTF-8; an unpaired surrogate becomes U+FFFD.
std::string utf8(const icu::UnicodeString& text);

// The text in lower case by the full Unicode mapping of the locale (root:
// no language's special rules); invalid sequences become U+FFFD.
// Throws TextTooLongError as `unicode` does.
std::string lowered(std::string_view text, const icu::Locale& locale = icu::Locale::getRoot());

// The text with the first letter of each word in title case by the locale's
// rules ("week" gives "Week"). Throws TextTooLongError as `unicode` does.
std::string titled(std::string_view text, const icu::Locale& locale);

}  // namespace velmora::UnicodeText
