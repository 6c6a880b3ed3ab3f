/*
 * Turns percent-escaped text back into raw bytes in one left-to-right pass, giving up at the first
 * bad escape rather than returning a partial result.
 */
#include "Model/PercentDecoding.hpp"

namespace velmora {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<std::string> percentDecoded(std::string_view text, bool allowEscapedNul) {
    std::string out;
    out.reserve(text.size());
    // The text between two escapes is copied in one piece: most paths hold none.
    for (size_t i = 0; i < text.size();) {
        const size_t escape = text.find('%', i);
        if (escape == std::string_view::npos) {
            out.append(text.substr(i));
            break;
        }
        out.append(text.substr(i, escape - i));
        i = escape;
        // Both digits must lie inside the text: "%41" has size 3 and passes, "%4" has size 2 and
        // fails.
        if (i + 2 >= text.size()) return std::nullopt;
        const int high = hexValue(text[i + 1]);
        const int low = hexValue(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        if (high == 0 && low == 0 && !allowEscapedNul) return std::nullopt;
        // "%2F" gives 2 * 16 + 15 = 47, the byte '/'. Decoded bytes are not scanned again, so
        // "%2541" yields "%41".
        out += static_cast<char>(high * 16 + low);
        i += 3;
    }
    return out;
}

}  // namespace velmora
