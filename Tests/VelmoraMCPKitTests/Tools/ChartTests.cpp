/*
 * Checks how tool results are turned into text, from a single bar up to a finished summary.
 * TextChart draws sizes as rows of block glyphs, Human words counts, ages and dates, and Summaries
 * labels and groups JSON items. ToolSummary joins a heading, lines and chart rows into one text,
 * with the rows inside a code fence. Many expected strings are spelled out to the last space, so a
 * changed column width or glyph shows up here.
 */
#include <gtest/gtest.h>

#include "Query/PromptFormat.hpp"
#include "Tools/Human.hpp"
#include "Tools/Summaries.hpp"
#include "Tools/TextChart.hpp"
#include "Tools/ToolSummary.hpp"

using namespace velmora;

namespace {

const std::string full = "\u2588";

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// A trailing newline yields an empty last piece, so the size is the number of newlines plus one.
std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    lines.push_back(text.substr(start));
    return lines;
}

}  // namespace

TEST(TextChart, BarGlyphs) {
    EXPECT_EQ(TextChart::bar(100, 100, 12), repeat(full, 12));
    // 1/1000 of 12 cells is about a tenth of one eighth, yet a non-zero value still gets the
    // thinnest glyph.
    EXPECT_EQ(TextChart::bar(1, 1000, 12), "\u258F");
    EXPECT_EQ(TextChart::bar(50, 100, 12), repeat(full, 6));
    // 55% of 12 cells is 6.6, or 52.8 eighths; rounded down to 52, that is six full cells and a
    // half block.
    EXPECT_EQ(TextChart::bar(55, 100, 12), repeat(full, 6) + "\u258C");
    // A value above the maximum is clamped to the full width, while a zero value or a zero maximum
    // draws nothing.
    EXPECT_EQ(TextChart::bar(200, 100, 12), repeat(full, 12));
    EXPECT_EQ(TextChart::bar(0, 100, 12), "");
    EXPECT_EQ(TextChart::bar(5, 0, 12), "");
}

TEST(TextChart, BarsAlignLabelsBarsAndSizes) {
    // Rows come out largest first and the zero row is dropped, so four inputs give three lines.
    // Labels are padded to 22 characters and sizes right-aligned to the widest. Backticks become
    // apostrophes, which matters because ToolSummary fences its rows with backticks.
    const auto lines = TextChart::bars({{"small", 512, std::nullopt},
                                        {"big `name`", 1500000000, "auto"},
                                        {"zero", 0, std::nullopt},
                                        {"exactly twenty-two ch.", 512, "x"}},
                                       10);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "big 'name'            " "  " + repeat(full, 12) + "  " "1.50 GB  auto");
    EXPECT_EQ(lines[1], "small                 " "  " "\u258F" + std::string(11, ' ') + "  " "  512 B");
    EXPECT_EQ(lines[2], "exactly twenty-two ch.  \u258F" + std::string(11, ' ') + "    512 B  x");
    // 23 characters are one too many: 21 stay and the ellipsis takes the 22nd place.
    const auto cut = TextChart::bars({{"a label of twenty-three", 10, std::nullopt}}, 5);
    EXPECT_EQ(cut[0].substr(0, cut[0].find("  ")), "a label of twenty-thr\u2026");
    EXPECT_TRUE(TextChart::bars({{"zero", 0, std::nullopt}}, 5).empty());
    EXPECT_EQ(TextChart::bars({{"a", 5, std::nullopt}, {"b", 9, std::nullopt}, {"c", 7, std::nullopt}}, 2).size(), 2u);
}

TEST(TextChart, EqualRowsKeepTheirOrder) {
    const auto lines = TextChart::bars({{"first", 10, std::nullopt}, {"second", 10, std::nullopt}}, 5);
    // rfind from position 0 can match only at the start, so this is a starts-with check.
    EXPECT_EQ(lines[0].rfind("first", 0), 0u);
    EXPECT_EQ(lines[1].rfind("second", 0), 0u);
}

TEST(TextChart, MeterFillsTwelveCells) {
    EXPECT_EQ(TextChart::meter("Used", 0.5, "50%"), "Used                    " + repeat(full, 6) + repeat("\u2591", 6) + "  50%");
    // Fractions outside 0 to 1 are clamped, so -1 is an empty meter and 7 a full one.
    EXPECT_EQ(TextChart::meter("Used", -1, "x"), "Used                    " + repeat("\u2591", 12) + "  x");
    EXPECT_EQ(TextChart::meter("Used", 7, "x"), "Used                    " + repeat(full, 12) + "  x");
    // 1/24 of twelve cells is half a cell, which rounds up to a full one instead of a partial
    // glyph. The 30-character label is kept whole, where bars would cut it.
    EXPECT_EQ(TextChart::meter(std::string(30, 'L'), 1.0 / 24, "t"), std::string(30, 'L') + "  " + full + repeat("\u2591", 11) + "  t");
}

TEST(Human, CountsAgesPercentsAndDays) {
    EXPECT_EQ(Human::count(1, "scan"), "1 scan");
    EXPECT_EQ(Human::count(0, "scan"), "0 scans");
    EXPECT_EQ(Human::count(-1, "scan"), "-1 scans");
    EXPECT_EQ(Human::count(2048, "file"), "2,048 files");
    EXPECT_EQ(Human::count(-1234567, "byte"), "-1,234,567 bytes");
    EXPECT_EQ(Human::count(2, "entry", "entries"), "2 entries");

    // The unit is chosen before rounding: 47.5 is below 48, so it stays in hours and reads 48 h,
    // while 60 h is 2.5 days and rounds to 3.
    const struct {
        double hours;
        const char* text;
    } ages[] = {{0.4, "under 1 h old"}, {1.4, "1 h old"}, {47.5, "48 h old"}, {48, "2 days old"}, {60, "3 days old"}};
    for (const auto& a : ages) {
        const JSONValue block{{"age_hours", a.hours}};
        EXPECT_EQ(Human::age(&block), std::optional<std::string>(a.text)) << a.hours;
    }
    const JSONValue whole{{"age_hours", 5}};
    EXPECT_EQ(Human::age(&whole), std::optional<std::string>("5 h old"));
    const JSONValue none{{"age_hours", nullptr}};
    EXPECT_EQ(Human::age(&none), std::nullopt);
    EXPECT_EQ(Human::age(nullptr), std::nullopt);

    EXPECT_EQ(Human::percent(42), "42%");
    EXPECT_EQ(Human::percent(12.4), "12%");
    EXPECT_EQ(Human::percent(4.24), "4.2%");
    // The decimal is also chosen before rounding: 9.96 is below 10, so it keeps one and reads
    // 10.0%.
    EXPECT_EQ(Human::percent(9.96), "10.0%");
    EXPECT_EQ(Human::percent(7), "7%");

    EXPECT_EQ(Human::tierWord(std::nullopt), "");
    EXPECT_EQ(Human::tierWord(std::string("confirm")), "confirm");

    EXPECT_EQ(Human::day(std::string("2025-03-07"), "day"), "Mar 7");
    EXPECT_EQ(Human::day(std::string("2025-03-07"), "week"), "Week of Mar 7");
    EXPECT_EQ(Human::day(std::string("2025-03-07"), "month"), "Mar 2025");
    // Month 13 has the shape of a date but no name, so the text comes back unchanged; a text
    // without a day gives a question mark.
    EXPECT_EQ(Human::day(std::string("2025-13-01"), "day"), "2025-13-01");
    EXPECT_EQ(Human::day(std::string("2025-03"), "day"), "?");
    EXPECT_EQ(Human::day(std::nullopt, "day"), "?");
    EXPECT_EQ(Human::day(std::string("2025-03-07T10:00:00Z"), "day"), "Mar 7");

    EXPECT_EQ(Human::byteCount(JSONValue(5)), 5);
    // A bare number is truncated toward zero, but a fractional bytes member inside an object is
    // refused.
    EXPECT_EQ(Human::byteCount(JSONValue(-2.7)), -2);
    EXPECT_EQ(Human::byteCount(JSONValue{{"bytes", 9}, {"human", "9 B"}}), 9);
    EXPECT_EQ(Human::byteCount(JSONValue{{"bytes", 9.5}}), std::nullopt);
    EXPECT_EQ(Human::byteCount(JSONValue("9")), std::nullopt);
}

TEST(ToolSummary, TextKeepsThreeLinesSixRowsAndCutsLongOnes) {
    // Twelve lines are the heading, three of the five lines, a fence, six of the eight rows and
    // the closing fence.
    ToolSummary s{std::string(150, 'h'), {"one", "two \u2014 dash", "three \u2013 dash", "four", "five"},
                  {"r1", "r2", "r3", "r4", "r5", "r6", "r7", "r8"}};
    const auto lines = split(s.text());
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0], std::string(99, 'h') + "\u2026");
    // The ellipsis takes three bytes in UTF-8, so this line has 102 bytes but 100 characters.
    EXPECT_EQ(PromptFormat::characterCount(lines[0]), 100u);
    EXPECT_EQ(lines[2], "two - dash");
    EXPECT_EQ(lines[3], "three - dash");
    EXPECT_EQ(lines[4], "```");
    EXPECT_EQ(lines[10], "r6");
    EXPECT_EQ(lines[11], "```");

    const ToolSummary charted{"h", {"a", "b"}, {"c", "d"}};
    EXPECT_EQ(split(charted.text()).size(), 7u);
    const ToolSummary plain{"h", {"a", "b"}, {}};
    EXPECT_EQ(plain.text(), "h\na\nb");
}

TEST(Summaries, SharedPieces) {
    EXPECT_EQ(Summaries::make("some_tool", JSONValue::object()).text(), "some_tool");
    EXPECT_EQ(Summaries::scanLine(JSONValue{{"scan_age", {{"age_hours", 5.2}}}}, "Default scan"),
              std::optional<std::string>("Default scan 5 h old"));
    EXPECT_EQ(Summaries::scanLine(JSONValue::object(), "Scan"), std::nullopt);

    // The label is what follows the colon, or the name in parentheses, or else the last path
    // component; the root has none and stays whole.
    EXPECT_EQ(Summaries::sourceLabel("dev-cache:DerivedData", "/x"), "DerivedData");
    EXPECT_EQ(Summaries::sourceLabel("app:com.example.notes (Notes)", "/x"), "Notes");
    EXPECT_EQ(Summaries::sourceLabel("path", "/Users/x/Library/Caches"), "Caches");
    EXPECT_EQ(Summaries::sourceLabel("path", "/"), "/");

    const std::vector<JSONValue> items = {
        JSONValue{{"detector", "npm"}, {"bytes", {{"bytes", 10}, {"human", "10 B"}}}, {"safety", "confirm"}},
        JSONValue{{"detector", "cargo"}, {"bytes", 5}, {"safety", "auto"}},
        JSONValue{{"detector", "npm"}, {"bytes", 7}, {"safety", "auto"}},
        JSONValue{{"bytes", 1}},
        JSONValue{{"detector", "npm"}, {"safety", "weird"}},
    };
    // The npm items add up to 10 + 7 + 0, since missing bytes count as zero. Their distinct safety
    // words are joined into one tag, and an item without a detector falls under a question mark.
    const auto rows = Summaries::groupBy(items, Summaries::detectorLabel);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].label, "npm");
    EXPECT_EQ(rows[0].bytes, 17);
    EXPECT_EQ(rows[0].tag, std::optional<std::string>("auto/confirm/weird"));
    EXPECT_EQ(rows[1].label, "cargo");
    EXPECT_EQ(rows[2].label, "?");
    EXPECT_EQ(rows[2].tag, std::nullopt);
    const auto sources = Summaries::groupBy({JSONValue{{"source", "app:x (X)"}, {"bytes", 3}}, JSONValue{{"path", "/a/b"}}},
                                            Summaries::reclaimSourceLabel);
    EXPECT_EQ(sources[0].label, "X");
    EXPECT_EQ(sources[1].label, "b");
}
