// The notes of one version, read from a small Markdown-like text kept with
// the application: the first non-blank line is the title ("#" marks removed),
// lines beginning with "- " or "* " are highlights, and everything after a
// "## Details" heading is the details text, as written.
//
//   # Velmora 1.5
//   - Faster **storage map** <!-- art: storage -->
//   - Cleaner `node_modules` caches
//   ## Details
//   Fixes and smaller changes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Update/ReleaseHighlight.hpp"

namespace velmora {

struct ReleaseNotes {
    std::string title;                         // never empty in parsed notes
    std::vector<ReleaseHighlight> highlights;  // never empty in parsed notes
    std::optional<std::string> details;

    ReleaseNotes() = default;
    ReleaseNotes(std::string title, std::vector<ReleaseHighlight> highlights,
                 std::optional<std::string> details = std::nullopt);
    // Each bullet parsed as a highlight; empty ones are left out.
    static ReleaseNotes withBullets(std::string title, const std::vector<std::string>& bullets,
                                    std::optional<std::string> details = std::nullopt);

    // The notes of a text; none without a title or without a highlight.
    static std::optional<ReleaseNotes> parse(std::string_view text);
    // The text without "**" and backticks.
    static std::string plain(std::string_view text);

    // The highlights' texts in order.
    std::vector<std::string> bullets() const;

    bool operator==(const ReleaseNotes&) const = default;
};

}  // namespace velmora
