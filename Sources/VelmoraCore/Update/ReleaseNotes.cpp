// Parsing release notes.
#include "Update/ReleaseNotes.hpp"

#include <algorithm>
#include <utility>

#include "Platform/TextDecoding.hpp"
#include "Update/ReleaseText.hpp"

namespace velmora {

namespace {

// Drops a "\r" only when "\n" follows, so "a\r\nb" gives "a" and "b" and a lone "\r" stays in its
// line. The result has at least one line: empty text gives one empty line, and a final line break
// adds one.
std::vector<std::string> lines(std::string_view text) {
    std::string normalised;
    normalised.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        normalised += text[i];
    }
    std::vector<std::string> result;
    std::size_t start = 0;
    while (true) {
        const auto end = normalised.find('\n', start);
        if (end == std::string::npos) {
            result.push_back(normalised.substr(start));
            break;
        }
        result.push_back(normalised.substr(start, end - start));
        start = end + 1;
    }
    return result;
}

// A prefix test in lower case: "## DETAILS of 1.5" counts as the heading, "### Details" does not.
bool isDetailsHeading(std::string_view trimmed) {
    return ReleaseText::lowercased(trimmed).starts_with("## details");
}

}  // namespace

ReleaseNotes::ReleaseNotes(std::string title, std::vector<ReleaseHighlight> highlights,
                           std::optional<std::string> details)
    : title(std::move(title)), highlights(std::move(highlights)), details(std::move(details)) {}

// Unlike parse(), this accepts an empty title and may return notes without highlights.
ReleaseNotes ReleaseNotes::withBullets(std::string title, const std::vector<std::string>& bullets,
                                       std::optional<std::string> details) {
    std::vector<ReleaseHighlight> highlights;
    for (const auto& bullet : bullets) {
        if (auto highlight = ReleaseHighlight::parsing(bullet)) highlights.push_back(std::move(*highlight));
    }
    return ReleaseNotes(std::move(title), std::move(highlights), std::move(details));
}

std::optional<ReleaseNotes> ReleaseNotes::parse(std::string_view text) {
    std::optional<std::string> title;
    std::vector<ReleaseHighlight> highlights;
    std::vector<std::string> detailLines;
    bool inDetails = false;
    for (const auto& line : lines(text)) {
        // Tested before anything else, so blank lines, indentation, bullets and a second "##
        // Details" all reach the details unread.
        if (inDetails) {
            detailLines.push_back(line);
            continue;
        }
        const std::string_view trimmed = ReleaseText::trimmingSpacesAndTabs(line);
        if (trimmed.empty()) continue;
        // Tested before the title: a text that opens with this heading never gets a title and
        // gives no notes.
        if (isDetailsHeading(trimmed)) {
            inDetails = true;
            continue;
        }
        if (!title) {
            std::string_view heading = trimmed;
            // A line of "#" marks only makes the search return npos, which the minimum limits to
            // the line's length. The title is then set but empty, no later line replaces it, and
            // the check after the loop rejects the text.
            heading.remove_prefix(std::min(heading.find_first_not_of('#'), heading.size()));
            title = std::string(ReleaseText::trimmingSpacesAndTabs(heading));
            continue;
        }
        // The space after the mark is required, so a line starting with "**bold**" is no bullet.
        // Indented bullets count, since the line is already trimmed. Other lines between title and
        // details are ignored.
        if (trimmed.starts_with("- ") || trimmed.starts_with("* ")) {
            if (auto highlight = ReleaseHighlight::parsing(trimmed.substr(2))) highlights.push_back(std::move(*highlight));
        }
    }
    if (!title || title->empty() || highlights.empty()) return std::nullopt;

    std::optional<std::string> details;
    if (!detailLines.empty()) {
        std::string joined;
        for (std::size_t i = 0; i < detailLines.size(); ++i) {
            if (i > 0) joined += '\n';
            joined += detailLines[i];
        }
        // A view into `joined`, so it has to be copied into `details` before this block ends.
        // Details of white space only stay unset.
        const std::string_view trimmed = trimmingSpacesAndLineBreaks(joined);
        if (!trimmed.empty()) details = std::string(trimmed);
    }
    return ReleaseNotes(std::move(*title), std::move(highlights), std::move(details));
}

std::string ReleaseNotes::plain(std::string_view text) {
    return ReleaseText::withoutEmphasis(text);
}

// The texts no longer hold their art comments, so passing them to withBullets() gives highlights
// without markers.
std::vector<std::string> ReleaseNotes::bullets() const {
    std::vector<std::string> result;
    result.reserve(highlights.size());
    for (const auto& highlight : highlights) result.push_back(highlight.text);
    return result;
}

}  // namespace velmora
