/*
 * Splits, trims and searches docker's text output byte by byte, matching Unicode breaks and spaces
 * by their UTF-8 sequences. Splitting and trimming return views into the caller's text, which must
 * outlive them.
 */
#include "Docker/DockerText.hpp"

#include <algorithm>
#include <array>
#include <cctype>

namespace velmora::DockerText {

namespace {

// Length of the line break starting at i, or 0.
size_t lineBreakAt(std::string_view text, size_t i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\n' || c == '\v' || c == '\f') return 1;
    // CR LF is taken as one break of two bytes, so the LF is not seen as a break of its own.
    if (c == '\r') return i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
    if (text.substr(i).starts_with("\xC2\x85")) return 2;
    if (text.substr(i).starts_with("\xE2\x80\xA8") || text.substr(i).starts_with("\xE2\x80\xA9")) return 3;
    return 0;
}

// The Unicode space separators (category Zs) in UTF-8, and the tab.
constexpr std::array<std::string_view, 19> kSpaces = {
    "\t",           " ",            "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82",
    "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89",
    "\xE2\x80\x8A", "\xE2\x80\xAF", "\xE2\x81\x9F", "\xE3\x80\x80", " "};

}  // namespace

std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    size_t i = 0;
    while (i < text.size()) {
        size_t length = lineBreakAt(text, i);
        if (length == 0) {
            ++i;
            continue;
        }
        // Nothing is added when two breaks touch: "a\r\n\r\nb" gives "a" and "b". Callers
        // therefore cannot count blank lines.
        if (i > start) lines.push_back(text.substr(start, i - start));
        i += length;
        start = i;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

std::string_view trim(std::string_view text) {
    // One pass tries the separators in table order, so mixed runs can need several. For a no-break
    // space followed by a tab, the first pass removes the no-break space and the second the tab
    // that it uncovered.
    bool changed = true;
    while (changed && !text.empty()) {
        changed = false;
        for (auto space : kSpaces) {
            if (text.starts_with(space)) {
                text.remove_prefix(space.size());
                changed = true;
            }
            if (text.ends_with(space)) {
                text.remove_suffix(space.size());
                changed = true;
            }
        }
    }
    return text;
}

std::string_view trimSpacesAndTabs(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool containsCaseless(std::string_view text, std::string_view needle) {
    // std::tolower is undefined for negative values other than EOF, which bytes above 0x7F are
    // where char is signed, hence the cast to unsigned char.
    auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    auto it = std::search(text.begin(), text.end(), needle.begin(), needle.end(),
                          [&](char a, char b) { return lower(a) == lower(b); });
    // An empty needle in an empty text makes the search return end(), so that case is tested
    // separately to count as found.
    return it != text.end() || needle.empty();
}

}  // namespace velmora::DockerText
