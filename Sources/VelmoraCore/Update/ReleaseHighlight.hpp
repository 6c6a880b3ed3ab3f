// One highlight of the release notes: its text (comments removed, white space
// collapsed, Markdown emphasis kept) and the lower-cased word of its first
// art comment ("<!-- art: devcaches -->"), which picks its illustration.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Update/ReleaseArt.hpp"

namespace velmora {

struct ReleaseHighlight {
    std::string text;
    std::optional<std::string> marker;

    // The highlight of one bullet's text; none when nothing is left of it.
    // An unclosed "<!--" stays in the text as written.
    static std::optional<ReleaseHighlight> parsing(std::string_view text);

    // The text without "**" and backticks.
    std::string plain() const;
    // The illustration: the marker's, else the keyword choice from the text.
    ReleaseArt art() const;

    bool operator==(const ReleaseHighlight&) const = default;
};

}  // namespace velmora
