// The eight illustrations of What's New highlights, and how one is chosen: an
// art marker in the highlight names it; without a marker the first keyword of
// a fixed table found among the highlight's words decides, else `generic`.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace velmora {

enum class ReleaseArt { storage, unused, devcaches, reclaim, watch, ai, support, generic };

struct ReleaseArts {
    static constexpr std::array<ReleaseArt, 8> allCases{ReleaseArt::storage,   ReleaseArt::unused, ReleaseArt::devcaches,
                                                        ReleaseArt::reclaim,   ReleaseArt::watch,  ReleaseArt::ai,
                                                        ReleaseArt::support,   ReleaseArt::generic};

    // The case name: "storage", "unused", "devcaches", ...
    static std::string_view rawValue(ReleaseArt art);
    // Exactly a case name; none for any other text.
    static std::optional<ReleaseArt> fromRaw(std::string_view raw);

    // The art a marker names, compared by its lower-cased letters and digits
    // ("Dev-Caches" is "devcaches"); "devcache" and "mcp" are accepted too.
    static std::optional<ReleaseArt> fromMarker(std::string_view marker);
    // The art of the first keyword-table entry found among the text's words.
    static ReleaseArt keyword(std::string_view text);
    // With a marker its art (`generic` when it names none, keywords unread);
    // without one the keyword choice.
    static ReleaseArt resolve(const std::optional<std::string_view>& marker, std::string_view text);
};

}  // namespace velmora
