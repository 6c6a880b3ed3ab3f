#include "Model/VisibleName.hpp"

#include <algorithm>
#include <cstdint>

#include <unicode/utf8.h>

namespace velmora::VisibleName {

namespace {

constexpr char hexDigits[] = "0123456789ABCDEF";

void appendByte(std::string& out, unsigned char byte) {
    out += "\\x";
    out += hexDigits[byte >> 4];
    out += hexDigits[byte & 0x0F];
}

void appendCodePoint(std::string& out, UChar32 c) {
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out += hexDigits[(c >> shift) & 0x0F];
}

bool isBidiControl(UChar32 c) {
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

// Characters that draw nothing, or nothing but a break opportunity.
bool isInvisibleFormat(UChar32 c) {
    return c == 0x00AD || c == 0x200B || (c >= 0x2060 && c <= 0x2064) || c == 0xFEFF;
}

// Characters drawn like the path separator "/".
bool looksLikeSlash(UChar32 c) {
    return c == 0x2044 || c == 0x2215 || c == 0xFF0F;
}

void appendASCII(std::string& out, unsigned char c) {
    switch (c) {
        case '\\':
            out += "\\\\";
            return;
        case '\t':
            out += "\\t";
            return;
        case '\n':
            out += "\\n";
            return;
        case '\r':
            out += "\\r";
            return;
        default:
            break;
    }
    if (c < 0x20 || c == 0x7F) {
        appendByte(out, c);
    } else {
        out += static_cast<char>(c);
    }
}

}  // namespace

bool isEscaped(char32_t c) {
    const auto u = static_cast<UChar32>(c);
    return u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == 0x2028 || u == 0x2029 || isBidiControl(u) ||
           isInvisibleFormat(u) || looksLikeSlash(u);
}

std::string of(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    // The spaces that begin or end the name, which no reader could see.
    const std::size_t firstShown = std::min(bytes.find_first_not_of(' '), bytes.size());
    const std::size_t lastShown = bytes.find_last_not_of(' ');
    const std::size_t shownEnd = lastShown == std::string_view::npos ? 0 : lastShown + 1;
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const auto length = static_cast<std::int64_t>(bytes.size());
    std::int64_t at = 0;
    while (at < length) {
        if (data[at] == ' ' &&
            (static_cast<std::size_t>(at) < firstShown || static_cast<std::size_t>(at) >= shownEnd)) {
            appendByte(out, data[at++]);
            continue;
        }
        if (data[at] < 0x80) {
            appendASCII(out, data[at++]);
            continue;
        }
        // ICU reads one character, or the longest start of one that is
        // ill-formed; a name is far below the 2 GiB its offsets can count.
        const std::int64_t start = at;
        std::int32_t next = 0;
        UChar32 c = 0;
        const auto rest = static_cast<std::int32_t>(std::min<std::int64_t>(length - at, 8));
        U8_NEXT(data + start, next, rest, c);
        at = start + next;
        if (c < 0) {
            for (std::int64_t i = start; i < at; ++i) appendByte(out, data[i]);
        } else if (isEscaped(static_cast<char32_t>(c))) {
            appendCodePoint(out, c);
        } else {
            out.append(bytes.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(at - start)));
        }
    }
    return out;
}

}  // namespace velmora::VisibleName
