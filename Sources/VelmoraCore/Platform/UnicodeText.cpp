#include "Platform/UnicodeText.hpp"

#include <algorithm>

#include "Platform/TextTooLongError.hpp"

namespace velmora::UnicodeText {

namespace {

// utf8 converts this many UTF-16 units at a time: ICU sizes its UTF-8 output
// as three bytes a unit in an int32_t, which overflows for long strings.
constexpr std::int32_t unitsPerPiece = 1 << 16;

bool isASCII(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool isRoot(const icu::Locale& locale) {
    return locale == icu::Locale::getRoot();
}

}  // namespace

icu::UnicodeString unicode(std::string_view text) {
    if (text.size() > maximumBytes) throw TextTooLongError();
    auto result =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
    // ICU marks a string it could not allocate as bogus and reads it as empty.
    if (result.isBogus()) throw TextTooLongError();
    return result;
}

std::string utf8(const icu::UnicodeString& text) {
    std::string out;
    const std::int32_t length = text.length();
    for (std::int32_t start = 0; start < length;) {
        std::int32_t end = length - start > unitsPerPiece ? start + unitsPerPiece : length;
        // Keep a surrogate pair in one piece, or each half would become U+FFFD.
        if (end < length && U16_IS_LEAD(text.charAt(end - 1)) && U16_IS_TRAIL(text.charAt(end))) --end;
        text.tempSubStringBetween(start, end).toUTF8String(out);
        start = end;
    }
    return out;
}

std::string lowered(std::string_view text, const icu::Locale& locale) {
    // Long text is refused whether or not it is ASCII.
    if (text.size() > maximumBytes) throw TextTooLongError();
    // The root mapping of ASCII is A-Z to a-z; other locales may differ there
    // (Turkish lowers I to dotless ı).
    if (isRoot(locale) && isASCII(text)) {
        std::string out(text);
        for (char& c : out) {
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        }
        return out;
    }
    icu::UnicodeString result = unicode(text);
    result.toLower(locale);
    if (result.isBogus()) throw TextTooLongError();
    return utf8(result);
}

std::string titled(std::string_view text, const icu::Locale& locale) {
    icu::UnicodeString out = unicode(text);
    out.toTitle(nullptr, locale);
    return utf8(out);
}

}  // namespace velmora::UnicodeText
