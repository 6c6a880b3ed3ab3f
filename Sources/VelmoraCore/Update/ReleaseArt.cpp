// Choosing a highlight's illustration.
#include "Update/ReleaseArt.hpp"

#include <string>

#include "Update/ReleaseText.hpp"

namespace velmora {

namespace {

// A keyword must be spelled as ReleaseText::words() leaves text: lower case, letters and digits
// only, single spaces. That is why the table has "node modules", which matches `node_modules`.
struct KeywordEntry {
    std::string_view keyword;
    bool wholeWord;  // else matched at the start of a word
    ReleaseArt art;
};

// Order decides: "Unused caches" is unused art, since "unused" comes first.
constexpr std::array<KeywordEntry, 28> keywordTable{{
    {"worktree", false, ReleaseArt::unused},
    {"unused", false, ReleaseArt::unused},
    {"stale", false, ReleaseArt::unused},
    {"cache", false, ReleaseArt::devcaches},
    {"deriveddata", false, ReleaseArt::devcaches},
    {"node modules", false, ReleaseArt::devcaches},
    {"leftover", false, ReleaseArt::devcaches},
    {"disk watch", false, ReleaseArt::watch},
    {"menu bar", false, ReleaseArt::watch},
    {"free space", false, ReleaseArt::watch},
    {"low space", false, ReleaseArt::watch},
    {"report a problem", false, ReleaseArt::support},
    {"support", false, ReleaseArt::support},
    {"ticket", false, ReleaseArt::support},
    {"diagnostic", false, ReleaseArt::support},
    {"quick clean", false, ReleaseArt::reclaim},
    {"reclaim", false, ReleaseArt::reclaim},
    {"trash", false, ReleaseArt::reclaim},
    {"undo", false, ReleaseArt::reclaim},
    {"mcp", true, ReleaseArt::ai},
    {"ai", true, ReleaseArt::ai},
    {"ask", true, ReleaseArt::ai},
    {"agent", false, ReleaseArt::ai},
    {"storage", false, ReleaseArt::storage},
    {"time range", false, ReleaseArt::storage},
    {"map", true, ReleaseArt::storage},
    {"explain", false, ReleaseArt::storage},
    {"investigate", false, ReleaseArt::storage},
}};

}  // namespace

// fromRaw() compares against these names, so they are also what an art marker has to spell.
// Changing one changes which markers are recognised.
std::string_view ReleaseArts::rawValue(ReleaseArt art) {
    switch (art) {
        case ReleaseArt::storage:
            return "storage";
        case ReleaseArt::unused:
            return "unused";
        case ReleaseArt::devcaches:
            return "devcaches";
        case ReleaseArt::reclaim:
            return "reclaim";
        case ReleaseArt::watch:
            return "watch";
        case ReleaseArt::ai:
            return "ai";
        case ReleaseArt::support:
            return "support";
        case ReleaseArt::generic:
            return "generic";
    }
    return "generic";
}

// Searches `allCases`, so an art left out of that array cannot be found by name even when
// rawValue() knows it.
std::optional<ReleaseArt> ReleaseArts::fromRaw(std::string_view raw) {
    for (const auto art : allCases) {
        if (rawValue(art) == raw) return art;
    }
    return std::nullopt;
}

std::optional<ReleaseArt> ReleaseArts::fromMarker(std::string_view marker) {
    const std::string key = ReleaseText::lettersAndDigits(ReleaseText::lowercased(marker));
    // The two extra spellings are tested before fromRaw(), which accepts exact case names only.
    // "Dev-Cache" becomes "devcache" and gives devcaches, while "quick clean" becomes "quickclean"
    // and gives none.
    if (key == "devcache") return ReleaseArt::devcaches;
    if (key == "mcp") return ReleaseArt::ai;
    return fromRaw(key);
}

ReleaseArt ReleaseArts::keyword(std::string_view text) {
    // Emphasis goes first because words() would turn a "**" inside a word into a space and split
    // it. The added outer spaces let the first and last words match like those in the middle.
    const std::string wordString =
        ' ' + ReleaseText::words(ReleaseText::lowercased(ReleaseText::withoutEmphasis(text))) + ' ';
    // Table order decides, not the position in the text: "Undo a cache cleanup" gives devcaches,
    // because "cache" stands before "undo" in the table.
    for (const auto& entry : keywordTable) {
        // The leading space ties the keyword to the start of a word, so "cache" matches "caches".
        // The trailing space added for whole words keeps "ai" from matching "aim" and "map" from
        // matching "maps".
        std::string needle = ' ' + std::string(entry.keyword);
        if (entry.wholeWord) needle += ' ';
        if (wordString.find(needle) != std::string::npos) return entry.art;
    }
    return ReleaseArt::generic;
}

ReleaseArt ReleaseArts::resolve(const std::optional<std::string_view>& marker, std::string_view text) {
    // An unknown marker does not fall back to the keywords: marker "chart" on "Faster storage map"
    // gives generic, though the text alone would give storage.
    if (marker) return fromMarker(*marker).value_or(ReleaseArt::generic);
    return keyword(text);
}

}  // namespace velmora
