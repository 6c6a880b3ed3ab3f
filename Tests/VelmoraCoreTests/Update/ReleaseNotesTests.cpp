// Release notes: the text format, highlights with their art comments, the
// choice of illustration, version numbers and the What's New rule.
#include <gtest/gtest.h>

#include <compare>
#include <optional>
#include <string>
#include <vector>

#include "Update/AppVersion.hpp"
#include "Update/ReleaseArt.hpp"
#include "Update/ReleaseHighlight.hpp"
#include "Update/ReleaseNotes.hpp"
#include "Update/WhatsNewPolicy.hpp"

using namespace velmora;

namespace {

// Builds the expected value directly, without parsing, trimming or lower-casing. Expected texts
// must therefore be written exactly as the parser should leave them.
ReleaseHighlight hl(std::string text, std::optional<std::string> marker = std::nullopt) {
    return ReleaseHighlight{std::move(text), std::move(marker)};
}

// One document with everything the format knows: a title, a highlight with an art comment, one
// without, and a details part whose own bullet must not become a highlight.
const std::string sample =
    "# Velmora 1.5\n"
    "\n"
    "- Faster **storage map** <!-- art: storage -->\n"
    "- Cleaner `node_modules` caches\n"
    "\n"
    "## Details\n"
    "Fixes and smaller changes.\n"
    "\n"
    "- the sidebar remembers its width\n";

}  // namespace

TEST(ReleaseNotes, TitleHighlightsAndDetails) {
    // The result is an optional, so the test stops here if parsing gave nothing.
    const auto notes = ReleaseNotes::parse(sample);
    ASSERT_TRUE(notes);
    EXPECT_EQ(notes->title, "Velmora 1.5");
    EXPECT_EQ(notes->highlights,
              (std::vector<ReleaseHighlight>{hl("Faster **storage map**", "storage"), hl("Cleaner `node_modules` caches")}));
    // The details heading itself is left out and the final line break is trimmed, while the blank
    // line between paragraph and bullet stays.
    EXPECT_EQ(notes->details, "Fixes and smaller changes.\n\n- the sidebar remembers its width");
    // The bullets are the highlight texts with their Markdown marks kept and the art comment gone.
    EXPECT_EQ(notes->bullets(), (std::vector<std::string>{"Faster **storage map**", "Cleaner `node_modules` caches"}));

    // The same text with Windows line ends has to give an equal result, so no carriage return may
    // remain in the title, a highlight or the details.
    std::string crlf;
    for (const char c : sample) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    EXPECT_EQ(ReleaseNotes::parse(crlf), notes);
}

// Notes need both a title and at least one highlight, otherwise the result is empty. A highlight
// is a line with a dash or star followed by white space and some text, so -dash and a lone mark do
// not count. The first line that is not blank becomes the title whatever it looks like, minus
// leading hashes, so a bullet there keeps its dash. Everything below the details heading is kept
// as text, with the outer white space trimmed.
TEST(ReleaseNotes, TheFormatsEdges) {
    struct Case {
        const char* name;
        std::string text;
        // An empty optional means that the whole text is refused, not that the notes have no
        // highlights.
        std::optional<ReleaseNotes> notes;
    };
    const std::vector<Case> cases = {
        {"no highlight line", "# Title\nJust a paragraph.\n-dash\n", std::nullopt},
        {"a title of only hashes", "###\n- one\n", std::nullopt},
        {"the details heading first", "## Details\n# Title\n- one\n", std::nullopt},
        {"empty text", "", std::nullopt},
        {"the first line is the title even as a bullet", "- Not a highlight\n- A highlight\n",
         ReleaseNotes("- Not a highlight", {hl("A highlight")})},
        {"indented title, sub-headings and paragraphs ignored, indented star bullet",
         "\n  \t## Velmora 2.0  \n### New\nSome words.\n-dash\n   * Indented star   \n\t- Tabbed dash\n",
         ReleaseNotes("Velmora 2.0", {hl("Indented star"), hl("Tabbed dash")})},
        {"details heading in capitals with more words; details kept as written",
         "# T\n- a\n## DETAILS and fixes\n  indented\n\n### Sub\n- not a highlight\n",
         ReleaseNotes("T", {hl("a")}, std::string("indented\n\n### Sub\n- not a highlight"))},
        {"details of only blank lines are absent", "# T\n- a\n## Details\n\n  \n\t\n", ReleaseNotes("T", {hl("a")})},
        {"a bullet holding only a comment is dropped", "# T\n- <!-- art: ai -->\n- kept\n",
         ReleaseNotes("T", {hl("kept")})},
        {"a lone bullet mark is no highlight", "# T\n- \n-\n* x\n", ReleaseNotes("T", {hl("x")})},
        {"a lone carriage return stays in its line", "# T\r- a\n- b\n", ReleaseNotes("T\r- a", {hl("b")})},
    };
    for (const auto& c : cases) EXPECT_EQ(ReleaseNotes::parse(c.text), c.notes) << c.name;
}

TEST(ReleaseNotes, BulletsAndPlainText) {
    // Each string goes through the same clean-up as a parsed bullet: the first loses its outer
    // spaces and gives the marker watch, the second holds nothing but a comment and is dropped, so
    // three strings make two highlights.
    const auto notes = ReleaseNotes::withBullets("T", {"  One  <!--art:Watch--> ", "<!-- -->", "Two"});
    EXPECT_EQ(notes, ReleaseNotes("T", {hl("One", "watch"), hl("Two")}));
    // Double stars and backticks are removed while single stars stay, so three stars on each side
    // of x leave one on each side.
    EXPECT_EQ(ReleaseNotes::plain("A **bold** `code` ***x***"), "A bold code *x*");
    EXPECT_EQ(hl("Cleaner `node_modules` **caches**").plain(), "Cleaner node_modules caches");
}

TEST(ReleaseHighlight, CommentsMarkersAndWhiteSpace) {
    struct Case {
        const char* name;
        std::string text;
        std::optional<ReleaseHighlight> highlight;
    };
    const std::vector<Case> cases = {
        {"comment removed, marker lower-cased", "Faster map <!-- ART:  Storage -->", hl("Faster map", "storage")},
        {"white space collapsed around a comment", "a<!-- x -->b", hl("a b")},
        {"two art comments: the first counts", "x <!-- art: ai --> y <!-- art: watch -->", hl("x y", "ai")},
        {"an empty art comment sets none, a later one may", "x <!-- art: --> <!-- art: reclaim -->",
         hl("x", "reclaim")},
        {"a comment that is not art", "x <!-- todo: art: ai -->", hl("x")},
        {"an unclosed comment stays as written", "x <!-- art: ai", hl("x <!-- art: ai")},
        {"a close before any open is text", "--> x <!-- y -->", hl("--> x")},
        {"only a comment", " <!-- art: ai --> ", std::nullopt},
        {"only white space", " \t\u3000 ", std::nullopt},
        {"Unicode white space collapses", "one\u00a0\u2003two\nthree", hl("one two three")},
        {"the marker keeps Unicode letters lower-cased", "x <!-- art: \u00c9T\u00c9 -->", hl("x", "\u00e9t\u00e9")},
    };
    for (const auto& c : cases) EXPECT_EQ(ReleaseHighlight::parsing(c.text), c.highlight) << c.name;
}

// A marker settles the choice without a look at the text: unknown gives generic although Cleaner
// caches alone would give devcaches. Without a marker the keywords are tried in a fixed order and
// the first match wins, so Unused caches is unused. Some keywords match from the start of a word,
// as in Cached, but not inside one, as in Precache. Others need the whole word, so Asking and
// Mapping match nothing.
TEST(ReleaseArt, MarkersAndEveryKeyword) {
    struct Case {
        std::optional<std::string> marker;
        std::string text;
        ReleaseArt art;
    };
    const std::vector<Case> cases = {
        // Markers decide alone.
        {"MCP", "anything", ReleaseArt::ai},
        {"dev-cache", "x", ReleaseArt::devcaches},
        {"Dev Caches", "x", ReleaseArt::devcaches},
        {"devcaches", "x", ReleaseArt::devcaches},
        {"storage", "cache", ReleaseArt::storage},
        {"generic", "cache", ReleaseArt::generic},
        {"unknown", "Cleaner caches", ReleaseArt::generic},
        // Every keyword of the table, in its order.
        {std::nullopt, "Stale worktrees listed", ReleaseArt::unused},
        {std::nullopt, "Find unused apps", ReleaseArt::unused},
        {std::nullopt, "Staleness shown", ReleaseArt::unused},
        {std::nullopt, "Cleaner `node_modules` caches!", ReleaseArt::devcaches},
        {std::nullopt, "DerivedData sized", ReleaseArt::devcaches},
        {std::nullopt, "Cleaner `node_modules` folders", ReleaseArt::devcaches},
        {std::nullopt, "Leftovers of agents", ReleaseArt::devcaches},
        {std::nullopt, "Disk watch alerts", ReleaseArt::watch},
        {std::nullopt, "A new menu bar panel", ReleaseArt::watch},
        {std::nullopt, "Free-space floor", ReleaseArt::watch},
        {std::nullopt, "Low space warnings", ReleaseArt::watch},
        {std::nullopt, "Report a problem from the app", ReleaseArt::support},
        {std::nullopt, "Better support", ReleaseArt::support},
        {std::nullopt, "Tickets answered", ReleaseArt::support},
        {std::nullopt, "Diagnostics redacted", ReleaseArt::support},
        {std::nullopt, "Quick Clean is faster", ReleaseArt::reclaim},
        {std::nullopt, "Reclaiming runs safer", ReleaseArt::reclaim},
        {std::nullopt, "Trash restore", ReleaseArt::reclaim},
        {std::nullopt, "Undo any run", ReleaseArt::reclaim},
        {std::nullopt, "The **MCP** server", ReleaseArt::ai},
        {std::nullopt, "AI answers", ReleaseArt::ai},
        {std::nullopt, "Ask about your Mac", ReleaseArt::ai},
        {std::nullopt, "Agents can hand plans over", ReleaseArt::ai},
        {std::nullopt, "Faster storage map", ReleaseArt::storage},
        {std::nullopt, "A time range page", ReleaseArt::storage},
        {std::nullopt, "The map redrawn", ReleaseArt::storage},
        {std::nullopt, "Explain any folder", ReleaseArt::storage},
        {std::nullopt, "Investigate growth", ReleaseArt::storage},
        // Order, word starts and whole words.
        {std::nullopt, "Unused caches", ReleaseArt::unused},
        {std::nullopt, "Cached sizes", ReleaseArt::devcaches},
        {std::nullopt, "Precache nothing", ReleaseArt::generic},
        {std::nullopt, "Asking less", ReleaseArt::generic},
        {std::nullopt, "Mapping folders", ReleaseArt::generic},
        {std::nullopt, "menu-bar icon", ReleaseArt::watch},
        {std::nullopt, "", ReleaseArt::generic},
    };
    for (const auto& c : cases) {
        // The view points into the string held by the table row, which outlives the call, so no
        // copy is needed.
        const auto marker = c.marker ? std::optional<std::string_view>(*c.marker) : std::nullopt;
        EXPECT_EQ(ReleaseArts::resolve(marker, c.text), c.art) << c.marker.value_or("-") << " / " << c.text;
    }
    // The highlight passes on its own marker and text, so the same words give ai with the marker
    // mcp and devcaches without it.
    EXPECT_EQ(hl("Cleaner caches", "mcp").art(), ReleaseArt::ai);
    EXPECT_EQ(hl("Cleaner caches").art(), ReleaseArt::devcaches);
    // An unknown marker is reported as nothing here; turning it into generic is left to resolve.
    EXPECT_EQ(ReleaseArts::fromMarker("nonsense"), std::nullopt);

    // Each raw name has to read back as its case and also work as a marker. Collecting the names
    // fixes their order and would reveal a case added without updating this test.
    std::vector<std::string> raws;
    for (const auto art : ReleaseArts::allCases) {
        raws.emplace_back(ReleaseArts::rawValue(art));
        EXPECT_EQ(ReleaseArts::fromRaw(raws.back()), art);
        EXPECT_EQ(ReleaseArts::fromMarker(raws.back()), art);
    }
    EXPECT_EQ(raws, (std::vector<std::string>{"storage", "unused", "devcaches", "reclaim", "watch", "ai", "support",
                                              "generic"}));
}

// Each piece between dots gives the number at its start, so 0-beta3 counts as 0 and beta2, which
// starts with no digit, as 0 too. Empty pieces are skipped, which makes 1..5 two parts. A number
// too large for 64 bits becomes 0 instead of wrapping round.
TEST(AppVersion, PartsAndOrder) {
    using Parts = std::vector<std::int64_t>;
    EXPECT_EQ(AppVersion::parts("1.4.2"), (Parts{1, 4, 2}));
    EXPECT_EQ(AppVersion::parts("2.0-beta3"), (Parts{2, 0}));
    EXPECT_EQ(AppVersion::parts("1..5"), (Parts{1, 5}));
    EXPECT_EQ(AppVersion::parts("beta2"), (Parts{0}));
    EXPECT_EQ(AppVersion::parts(""), (Parts{}));
    EXPECT_EQ(AppVersion::parts("99999999999999999999.1"), (Parts{0, 1}));
    EXPECT_EQ(AppVersion::parts("\u0661\u0662.3"), (Parts{0, 3}));  // Arabic-Indic digits are no decimal here

    // Parts are compared as numbers from the left, and a missing part counts as zero. So 1.9 is
    // before 1.10 because 9 is less than 10, 1.2 equals 1.2.0, and an empty version is before
    // 0.0.1 at the third part. A pre-release suffix does not count, so 2.0-beta3 equals 2.0.
    struct Case {
        std::string a;
        std::string b;
        std::strong_ordering order;
    };
    const Case cases[] = {
        {"1.9", "1.10", std::strong_ordering::less},   {"1.10", "1.9", std::strong_ordering::greater},
        {"1.2", "1.2.0", std::strong_ordering::equal}, {"1.2.0.1", "1.2", std::strong_ordering::greater},
        {"", "0.0.1", std::strong_ordering::less},     {"2.0-beta3", "2.0", std::strong_ordering::equal},
    };
    for (const auto& c : cases) EXPECT_EQ(AppVersion::compare(c.a, c.b), c.order) << c.a << " vs " << c.b;
}

// The first rule that applies decides, so their order matters. A missing current version beats
// forcing, and forcing beats the version comparison: 1.5 is shown although 9.0 was seen last.
// Without forcing, a newer version is shown when it has notes and merely recorded when it has
// none.
TEST(WhatsNewPolicy, EveryRowInOrder) {
    using O = WhatsNewPolicy::Outcome;
    struct Case {
        std::optional<std::string> current;
        // Absent and empty are different here. An absent value means a first launch and is only
        // recorded, while an empty string compares as a version without parts, below 1.5, and so
        // leads to showing the notes.
        std::optional<std::string> lastSeen;
        bool hasNotes;
        bool forced;
        O outcome;
    };
    const Case cases[] = {
        {std::nullopt, "1.4", true, true, O::skip},       // 1: no current version, even when forced
        {std::string(), "1.4", true, false, O::skip},     // 1: an empty one
        {"1.5", "9.0", true, true, O::show},              // 2: forced with notes
        {"1.5", "1.4", false, true, O::skip},             // 3: forced without notes
        {"1.5", std::nullopt, true, false, O::recordOnly},  // 4: first launch
        {"1.5", "1.4", true, false, O::show},             // 5
        {"1.5", "1.4", false, false, O::recordOnly},      // 6
        {"1.5", std::string(), true, false, O::show},     // 5: an empty last seen is before 1.5
        {"1.5", "1.5", true, false, O::skip},             // 7
        {"1.5", "1.5.0", true, false, O::skip},           // 7
        {"1.5", "1.6", true, false, O::skip},             // 7
        {"1.10", "1.9", true, false, O::show},            // 5: numbers, not text
    };
    for (const auto& c : cases) {
        // The comparison uses the version order tested above, so 1.5.0 counts as already seen for
        // 1.5, and 1.10 is newer than 1.9.
        EXPECT_EQ(WhatsNewPolicy::outcome(c.current, c.lastSeen, c.hasNotes, c.forced), c.outcome)
            << c.current.value_or("-") << " / " << c.lastSeen.value_or("-");
    }
}
