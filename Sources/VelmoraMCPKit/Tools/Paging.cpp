/*
 * Turns a row offset into cursor text and back. encode writes "o:" and the decimal offset as
 * Base64; decode undoes the steps in reverse and gives nothing as soon as one of them fails, so a
 * caller gets either an offset from 0 to maxOffset or no value.
 */
#include "Tools/Paging.hpp"

#include <string_view>

namespace velmora {
namespace {

constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Packs three bytes into 24 bits and writes them as four 6-bit indexes into the alphabet; one or
// two bytes left over are padded with "=". Offset 50 is the text "o:50": "o:5" becomes "bzo1", the
// single "0" becomes "MA==", and the cursor is "bzo1MA==".
std::string base64(std::string_view bytes) {
    std::string out;
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // The casts to unsigned char keep a byte above 0x7F from being sign-extended over its
        // neighbours.
        const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                           (static_cast<unsigned char>(bytes[i + 1]) << 8) | static_cast<unsigned char>(bytes[i + 2]);
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        out += alphabet[(v >> 6) & 63];
        out += alphabet[v & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        out += rest == 2 ? alphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// Strict standard Base64: length a multiple of 4, "=" only at the end.
std::optional<std::string> unbase64(std::string_view text) {
    if (text.empty() || text.size() % 4 != 0) return std::nullopt;
    std::string out;
    for (std::size_t i = 0; i < text.size(); i += 4) {
        unsigned v = 0;
        int padding = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            if (c == '=') {
                // "=" is accepted only as the third or fourth character of the last group, as a
                // byte needs at least two characters.
                if (i + 4 != text.size() || k < 2) return std::nullopt;
                ++padding;
                v <<= 6;
                continue;
            }
            if (padding > 0) return std::nullopt;
            const auto pos = alphabet.find(c);
            if (pos == std::string_view::npos) return std::nullopt;
            v = (v << 6) | static_cast<unsigned>(pos);
        }
        // Two "=" leave one byte in the group, one "=" leaves two, none leaves three.
        out += static_cast<char>((v >> 16) & 0xFF);
        if (padding < 2) out += static_cast<char>((v >> 8) & 0xFF);
        if (padding < 1) out += static_cast<char>(v & 0xFF);
    }
    return out;
}

}  // namespace

std::string Paging::encode(std::int64_t offset) { return base64("o:" + std::to_string(offset)); }

std::optional<std::int64_t> Paging::decode(const std::string& cursor) {
    const auto text = unbase64(cursor);
    if (!text || text->rfind("o:", 0) != 0) return std::nullopt;
    std::string_view digits(*text);
    digits.remove_prefix(2);
    bool negative = false;
    if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) {
        negative = digits[0] == '-';
        digits.remove_prefix(1);
    }
    if (digits.empty()) return std::nullopt;
    while (digits.size() > 1 && digits[0] == '0') digits.remove_prefix(1);
    // Eighteen digits stay below 10^18, which fits std::int64_t, so the loop below cannot
    // overflow. Leading zeros are dropped first and do not count towards the limit.
    if (digits.size() > 18) return std::nullopt;
    std::int64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (negative) value = -value;
    if (value < 0 || value > maxOffset) return std::nullopt;
    return value;
}

}  // namespace velmora
