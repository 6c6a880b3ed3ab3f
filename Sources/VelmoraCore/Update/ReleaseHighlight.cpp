// Parsing one release-notes highlight.
#include "Update/ReleaseHighlight.hpp"

#include "Update/ReleaseText.hpp"

namespace velmora {

namespace {

constexpr std::string_view commentOpen = "<!--";
constexpr std::string_view commentClose = "-->";

// Expects content already trimmed at the front. The colon must follow "art" directly: "ART: ai"
// passes, "art : ai" does not.
bool startsWithArt(std::string_view content) {
    if (content.size() < 4) return false;
    // Only ASCII letters lower-case to "art", so a byte comparison is exact.
    constexpr std::string_view art = "art:";
    for (std::size_t i = 0; i < art.size(); ++i) {
        const char c = content[i];
        const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != art[i]) return false;
    }
    return true;
}

}  // namespace

std::optional<ReleaseHighlight> ReleaseHighlight::parsing(std::string_view text) {
    std::string output;
    std::optional<std::string> marker;
    std::string_view rest = text;
    while (true) {
        const auto open = rest.find(commentOpen);
        if (open == std::string_view::npos) break;
        // The search starts behind the opening mark, so the dashes of "<!-->" do not count as a
        // closing mark as well.
        const auto close = rest.find(commentClose, open + commentOpen.size());
        // Leaving the loop here keeps the unclosed comment in `rest`, which is appended whole
        // after the loop.
        if (close == std::string_view::npos) break;
        output += rest.substr(0, open);
        const auto content = ReleaseText::trimmingSpacesAndTabs(
            rest.substr(open + commentOpen.size(), close - open - commentOpen.size()));
        // The first art comment with a word wins, and later ones are removed without being read.
        // An empty "<!-- art: -->" leaves the marker unset, so a later comment can still supply
        // it.
        if (!marker && startsWithArt(content)) {
            std::string word = ReleaseText::lowercased(ReleaseText::trimmingSpacesAndTabs(content.substr(4)));
            if (!word.empty()) marker = std::move(word);
        }
        // The space stands in for the comment, so "a<!-- x -->b" becomes "a b" and not "ab".
        // Surplus spaces are collapsed below.
        output += ' ';
        rest = rest.substr(close + commentClose.size());
    }
    output += rest;
    std::string collapsed = ReleaseText::collapsingWhiteSpace(output);
    // A bullet made only of comments gives no highlight, even if one of them held an art word.
    if (collapsed.empty()) return std::nullopt;
    return ReleaseHighlight{std::move(collapsed), std::move(marker)};
}

std::string ReleaseHighlight::plain() const {
    return ReleaseText::withoutEmphasis(text);
}

ReleaseArt ReleaseHighlight::art() const {
    if (marker) return ReleaseArts::resolve(std::string_view(*marker), text);
    return ReleaseArts::resolve(std::nullopt, text);
}

}  // namespace velmora
