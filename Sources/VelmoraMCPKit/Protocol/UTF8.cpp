/*
 * Tells well-formed UTF-8 from broken bytes and rebuilds text around the broken ones: repaired()
 * walks the input and asks sequenceLength() about each non-ASCII position.
 */
#include "Protocol/UTF8.hpp"

namespace velmora::UTF8 {

std::size_t sequenceLength(std::string_view s, std::size_t i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    // The bounds test runs first, so a sequence cut off by the end of the text counts as malformed
    // and nothing past it is read.
    auto cont = [&](std::size_t k) {
        return i + k < s.size() && (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
    };
    if (b0 < 0x80) return 1;
    // C0 and C1 fall through to the final 0, since they could only start overlong forms of ASCII.
    if (b0 >= 0xC2 && b0 <= 0xDF) return cont(1) ? 2 : 0;
    if (b0 >= 0xE0 && b0 <= 0xEF) {
        if (!cont(1) || !cont(2)) return 0;
        const auto b1 = static_cast<unsigned char>(s[i + 1]);
        if (b0 == 0xE0 && b1 < 0xA0) return 0;   // overlong
        if (b0 == 0xED && b1 >= 0xA0) return 0;  // surrogate
        return 3;
    }
    if (b0 >= 0xF0 && b0 <= 0xF4) {
        if (!cont(1) || !cont(2) || !cont(3)) return 0;
        const auto b1 = static_cast<unsigned char>(s[i + 1]);
        if (b0 == 0xF0 && b1 < 0x90) return 0;  // overlong
        if (b0 == 0xF4 && b1 >= 0x90) return 0;  // beyond U+10FFFF
        return 4;
    }
    return 0;
}

std::string repaired(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    // Valid bytes go over in runs; only an invalid byte is replaced on its own.
    std::size_t run = 0;
    for (std::size_t i = 0; i < bytes.size();) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        const auto n = sequenceLength(bytes, i);
        if (n == 0) {
            out.append(bytes.substr(run, i - run));
            out += "\xEF\xBF\xBD";
            // Skips one byte only, so the bytes after a broken lead are examined again: in "a",
            // C3, "(b" the new run starts at "(".
            run = ++i;
        } else {
            i += n;
        }
    }
    out.append(bytes.substr(run));
    return out;
}

}  // namespace velmora::UTF8
