/*
 * Decodes, checks and trims UTF-8 with ICU. Decoding goes through UTF-16 and back, while the check
 * and the trimming step over the bytes in place with ICU's macros, which move the index and give a
 * negative code point for an ill-formed sequence. The trimming returns a view into the caller's
 * bytes, so it must not outlive them.
 */
#include "Platform/TextDecoding.hpp"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "Platform/UnicodeText.hpp"

namespace velmora {

std::string decodeUTF8Replacing(std::string_view bytes) {
    // ICU substitutes U+FFFD for each ill-formed subsequence.
    return UnicodeText::utf8(UnicodeText::unicode(bytes));
}

bool isValidUTF8(std::string_view bytes) {
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    const auto length = static_cast<int32_t>(bytes.size());
    if (static_cast<std::size_t>(length) != bytes.size()) return false;  // past 2 GiB: no text of ours
    for (int32_t at = 0; at < length;) {
        if (data[at] < 0x80) {  // ASCII needs no decoding
            ++at;
            continue;
        }
        UChar32 c = 0;
        U8_NEXT(data, at, length, c);
        // The length bounds the macro's reads, so a sequence cut off at the end counts as
        // ill-formed.
        if (c < 0) return false;
    }
    return true;
}

namespace {

bool isSpaceOrLineBreak(UChar32 c) {
    // ICU classes these as control characters, not separators, so the type test below would miss
    // them.
    if ((c >= 0x09 && c <= 0x0D) || c == 0x85) return true;
    if (c < 0) return false;
    const auto type = u_charType(c);
    return type == U_SPACE_SEPARATOR || type == U_LINE_SEPARATOR || type == U_PARAGRAPH_SEPARATOR;
}

}  // namespace

std::string_view trimmingSpacesAndLineBreaks(std::string_view text) {
    return trimmingCodePoints(text, isSpaceOrLineBreak);
}

std::string_view trimmingCodePoints(std::string_view text, bool (*drop)(std::int32_t codePoint)) {
    const auto* data = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    int32_t begin = 0;
    while (begin < length) {
        int32_t next = begin;
        UChar32 c = 0;
        U8_NEXT(data, next, length, c);
        if (c < 0 || !drop(c)) break;
        begin = next;
    }
    // Stopping at begin keeps blank text from being trimmed twice: two spaces give begin 2, end 2
    // and an empty view.
    int32_t end = length;
    while (end > begin) {
        int32_t previous = end;
        UChar32 c = 0;
        U8_PREV(data, begin, previous, c);
        if (c < 0 || !drop(c)) break;
        end = previous;
    }
    return text.substr(static_cast<size_t>(begin), static_cast<size_t>(end - begin));
}

}  // namespace velmora
