/*
 * Finds the last meaningful line of a program's output by splitting it at line breaks, trimming
 * each piece and remembering the latest one with content. lastOutputLine() then shortens that line
 * by code points, not bytes.
 */
#include "Model/OutputLines.hpp"

#include <optional>
#include <vector>

namespace velmora {

namespace {

// Splits at every line break of the Unicode newline set, a CR LF pair counting once.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> pieces;
    std::string current;
    // Empty pieces are dropped, so consecutive breaks add nothing.
    auto flush = [&] {
        if (!current.empty()) pieces.push_back(current);
        current.clear();
    };
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n' || c == '\v' || c == '\f' || c == '\r') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            flush();
        } else if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x85) {
            // C2 85 is U+0085 in UTF-8; its second byte is skipped so it doesn't begin the next
            // line.
            ++i;
            flush();
        } else if (c == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
                   (static_cast<unsigned char>(text[i + 2]) == 0xA8 ||
                    static_cast<unsigned char>(text[i + 2]) == 0xA9)) {
            // E2 80 A8 and E2 80 A9 are U+2028 and U+2029. Other characters starting with E2 are
            // copied byte by byte.
            i += 2;
            flush();
        } else {
            current.push_back(text[i]);
        }
    }
    flush();
    return pieces;
}

std::string trimSpacesAndTabs(const std::string& line) {
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos) return {};
    size_t end = line.find_last_not_of(" \t");
    return line.substr(start, end - start + 1);
}

// The first `count` code points of a UTF-8 text, or nothing when it is not longer.
std::optional<std::string> prefixIfLonger(const std::string& text, size_t count) {
    size_t points = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Continuation bytes (10xxxxxx) aren't counted, and the cut falls before a lead byte, so
        // no character is split. With count 2, "aéb" gives "aé", while "aé" gives nullopt.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (points == count) return text.substr(0, i);
            ++points;
        }
    }
    return std::nullopt;
}

}  // namespace

std::string lastNonEmptyLine(const std::string& text) {
    std::string last;
    for (const auto& piece : splitLines(text)) {
        std::string trimmed = trimSpacesAndTabs(piece);
        if (!trimmed.empty()) last = std::move(trimmed);
    }
    return last;
}

std::string lastOutputLine(const std::string& text) {
    const std::string last = lastNonEmptyLine(text);
    // A line of exactly 300 code points stays whole; one of 301 becomes its first 300 plus "...".
    if (auto prefix = prefixIfLonger(last, 300)) return *prefix + "...";
    return last;
}

}  // namespace velmora
