#include "Model/VisibleName.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace velmora::VisibleName {

namespace {

constexpr char hexDigits[] = "0123456789ABCDEF";

// One piece of the text: a character, or a byte that is not part of valid
// UTF-8 (`c` negative).
struct Unit {
    UChar32 c = 0;
    std::uint8_t byte = 0;
    std::size_t start = 0;
    std::size_t length = 0;
};

std::vector<Unit> unitsOf(std::string_view bytes) {
    std::vector<Unit> units;
    units.reserve(bytes.size());
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    std::size_t at = 0;
    while (at < bytes.size()) {
        if (data[at] < 0x80) {
            units.push_back({data[at], data[at], at, 1});
            ++at;
            continue;
        }
        // ICU reads one character, or the longest start of one that is
        // ill-formed; no character is longer than four bytes.
        std::int32_t next = 0;
        UChar32 c = 0;
        const auto rest = static_cast<std::int32_t>(std::min<std::size_t>(bytes.size() - at, 8));
        U8_NEXT(data + at, next, rest, c);
        const auto length = static_cast<std::size_t>(next);
        if (c < 0) {
            for (std::size_t i = at; i < at + length; ++i) units.push_back({-1, data[i], i, 1});
        } else {
            units.push_back({c, data[at], at, length});
        }
        at += length;
    }
    return units;
}

void appendByte(std::string& out, unsigned char byte) {
    out += "\\x";
    out += hexDigits[byte >> 4];
    out += hexDigits[byte & 0x0F];
}

// "\u" and four digits; a character beyond them as "\u{E0041}".
void appendCodePoint(std::string& out, UChar32 c) {
    const int digits = c > 0xFFFF ? (c > 0xFFFFF ? 6 : 5) : 4;
    out += digits > 4 ? "\\u{" : "\\u";
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out += hexDigits[(c >> shift) & 0x0F];
    if (digits > 4) out += '}';
}

// Characters drawn like the path separator "/".
bool looksLikeSlash(UChar32 c) {
    return c == 0x2044 || c == 0x2215 || c == 0xFF0F;
}

// The joiners that shape letters and emoji (U+200C, U+200D) and the
// selectors of a character's form (the emoji presentation among them).
bool isJoiner(UChar32 c) {
    return c == 0x200C || c == 0x200D;
}

bool isSelector(UChar32 c) {
    return u_hasBinaryProperty(c, UCHAR_VARIATION_SELECTOR) != 0;
}

// What draws nothing, or something other than itself, wherever it stands:
// the controls, the line and paragraph separators, the slash's lookalikes.
bool isAlwaysWritten(UChar32 c) {
    const auto type = u_charType(c);
    return type == U_CONTROL_CHAR || type == U_LINE_SEPARATOR || type == U_PARAGRAPH_SEPARATOR ||
           looksLikeSlash(c);
}

// A character that draws as empty space: the spaces of Unicode (not the
// controls and separators among them) and the blank Braille pattern U+2800.
bool isBlank(UChar32 c) {
    return c == 0x2800 || (u_hasBinaryProperty(c, UCHAR_WHITE_SPACE) != 0 && !isAlwaysWritten(c));
}

bool isInvisible(UChar32 c) {
    return u_charType(c) == U_FORMAT_CHAR || u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT) != 0;
}

// A character shown as itself that a joiner or a selector may follow.
bool isBase(UChar32 c) {
    return c >= 0 && c != '/' && c != '\\' && !isBlank(c) && !isAlwaysWritten(c) && !isInvisible(c);
}

// Which units are kept as they are, on the text's own terms: the blanks that
// begin or end a name are not, nor a joiner or selector that joins or
// selects nothing. A name is the whole text, or in a path a part that
// begins after a "/" and ends at the next "/" or at the text's end; the text
// before its first "/" ends no name there, so the space of "delete /home"
// in a sentence stays.
std::vector<bool> keptInContext(const std::vector<Unit>& units) {
    std::vector<bool> kept(units.size(), true);
    const auto blank = [&](std::size_t i) { return units[i].c >= 0 && isBlank(units[i].c); };
    for (std::size_t start = 0; start <= units.size();) {
        std::size_t end = start;
        while (end < units.size() && units[end].c != '/') ++end;
        for (std::size_t i = start; i < end && blank(i); ++i) kept[i] = false;
        if (start > 0 || end == units.size()) {
            for (std::size_t i = end; i > start && blank(i - 1); --i) kept[i - 1] = false;
        }
        start = end + 1;
    }
    const auto base = [&](std::size_t i) { return isBase(units[i].c); };
    for (std::size_t i = 0; i < units.size(); ++i) {
        const UChar32 c = units[i].c;
        if (c < 0) continue;
        if (isSelector(c)) {
            kept[i] = i > 0 && base(i - 1);
        } else if (isJoiner(c)) {
            const bool after =
                i > 0 && (base(i - 1) || (units[i - 1].c >= 0 && isSelector(units[i - 1].c) && kept[i - 1]));
            kept[i] = after && i + 1 < units.size() && base(i + 1);
        }
    }
    return kept;
}

void appendASCII(std::string& out, unsigned char c, bool kept) {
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
    if (c < 0x20 || c == 0x7F || !kept) {
        appendByte(out, c);
    } else {
        out += static_cast<char>(c);
    }
}

}  // namespace

bool isEscaped(char32_t c) {
    const auto u = static_cast<UChar32>(c);
    if (u < 0x80) return u < 0x20 || u == 0x7F;
    return isAlwaysWritten(u) || (isInvisible(u) && !isJoiner(u) && !isSelector(u));
}

std::string of(std::string_view bytes) {
    const std::vector<Unit> units = unitsOf(bytes);
    const std::vector<bool> kept = keptInContext(units);
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const Unit& unit = units[i];
        if (unit.c < 0) {
            appendByte(out, unit.byte);
        } else if (unit.c < 0x80) {
            appendASCII(out, unit.byte, kept[i]);
        } else if (!kept[i] || isEscaped(static_cast<char32_t>(unit.c))) {
            appendCodePoint(out, unit.c);
        } else {
            out.append(bytes.substr(unit.start, unit.length));
        }
    }
    return out;
}

}  // namespace velmora::VisibleName
