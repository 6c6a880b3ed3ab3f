/*
 * Checks the English texts shown for filter chips, from single sizes, periods and folder names up
 * to whole labels. The first tests call the formatting functions directly; later ones go through a
 * chip's label, partly on chips that the parser made from a question, so reading and wording are
 * checked together. Sizes and fixed words stay English whatever the locale, while dates follow the
 * locale passed in. One test changes the display locale shared by the whole process and has to put
 * it back.
 */
#include <gtest/gtest.h>

#include "Ask/AskFilterChip.hpp"
#include "Ask/AskFilterFormat.hpp"
#include "Ask/AskFilterParser.hpp"
#include "Ask/AskFolders.hpp"
#include "AskFilterTestSupport.hpp"
#include "Model/ByteUnits.hpp"

namespace velmora {
namespace {

using test::berlin;
using test::berlinMondays;
using test::june18;

// Passed explicitly wherever dates are written, so the expected texts do not depend on the
// settings of the machine.
const std::string_view us = "en_US";

TEST(AskFilterFormat, SizesInDecimalUnitsWithAFullStop) {
    // At most two decimals are shown and trailing zeros are dropped. Rounding can carry into the
    // next unit: 999,999 bytes would be 1000 KB and reads "1 MB". TB is the largest unit, so
    // larger values just grow, up to 9223372.04 TB, with no grouping marks.
    const struct {
        std::int64_t bytes;
        const char* text;
    } cases[] = {
        {0, "0 B"},
        {999, "999 B"},
        {-999, "-999 B"},
        {1'000, "1 KB"},
        {12'000, "12 KB"},
        {999'499, "999.5 KB"},
        {999'999, "1 MB"},
        {2'345'678, "2.35 MB"},
        {100'000'000, "100 MB"},
        {999'999'999, "1 GB"},
        {1'500'000'000, "1.5 GB"},
        {-1'500'000'000, "-1.5 GB"},
        {1'234'567'890'123, "1.23 TB"},
        {999'999'999'999'999, "1000 TB"},
        {5'000'000'000'000'000, "5000 TB"},
        {INT64_MAX, "9223372.04 TB"},
    };
    for (const auto& c : cases) EXPECT_EQ(AskFilterFormat::size(c.bytes), c.text) << c.bytes;
}

TEST(AskFilterFormat, SizesIgnoreTheDisplayLocale) {
    // German writes 1,5 with a comma, so a formatter that used this setting would fail the next
    // check.
    ByteUnits::setDisplayLocale("de_DE");
    EXPECT_EQ(AskFilterFormat::size(1'500'000'000), "1.5 GB");
    // Other tests in the process share the setting. The check above is an EXPECT, so this line
    // runs even when it fails.
    ByteUnits::setDisplayLocale(std::nullopt);
}

TEST(AskFilterFormat, PeriodsAreWholeDaysMonthsAndYears) {
    const Calendar& calendar = berlinMondays();
    // A text is expected only when the range is exactly one calendar day, month or year; otherwise
    // the result is empty and the caller has to write out the dates. From 00:30 to 00:30 is 24
    // hours long but no calendar day.
    const struct {
        AskDateBound bound;
        std::optional<std::string> text;
    } cases[] = {
        {{berlin(2025, 3, 1), berlin(2025, 4, 1)}, "in March 2025"},
        {{berlin(2024, 1, 1), berlin(2025, 1, 1)}, "in 2024"},
        {{berlin(2024, 1, 1), berlin(2024, 2, 1)}, "in January 2024"},
        {{berlin(2025, 3, 5), berlin(2025, 3, 6)}, "on Mar 5, 2025"},
        // The 23-hour day when summer time begins is still one day.
        {{berlin(2025, 3, 30), berlin(2025, 3, 31)}, "on Mar 30, 2025"},
        {{berlin(2025, 3, 5) + std::chrono::minutes{30}, berlin(2025, 3, 6) + std::chrono::minutes{30}}, std::nullopt},
        {{berlin(2025, 3, 5), berlin(2025, 3, 7)}, std::nullopt},
        {{berlin(2025, 3, 1), std::nullopt}, std::nullopt},
        {{std::nullopt, berlin(2025, 3, 1)}, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(AskFilterFormat::period(c.bound, calendar, us), c.text);
}

TEST(AskFilterFormat, DateChipTexts) {
    const Calendar& calendar = berlinMondays();
    const auto none = std::nullopt;
    // The stored end is exclusive and the shown one inclusive, so 3 March to 10 March reads "Mar
    // 3, 2025 to Mar 9, 2025". An end alone becomes "Not opened since" or "Not modified since",
    // but "Added before" for the date added, as a file is added once. With no bounds only the
    // field word is left.
    const struct {
        AskDateField field;
        AskDateBound bound;
        const char* text;
    } cases[] = {
        {AskDateField::added, {berlin(2025, 3, 5), berlin(2025, 3, 6)}, "Added on Mar 5, 2025"},
        {AskDateField::modified, {berlin(2025, 3, 1), berlin(2025, 4, 1)}, "Modified in March 2025"},
        {AskDateField::opened, {berlin(2024, 1, 1), berlin(2025, 1, 1)}, "Opened in 2024"},
        {AskDateField::opened, {none, none}, "Opened"},
        {AskDateField::modified, {none, none}, "Modified"},
        {AskDateField::opened, {none, berlin(2025, 3, 1)}, "Not opened since Mar 1, 2025"},
        {AskDateField::modified, {none, berlin(2025, 3, 1)}, "Not modified since Mar 1, 2025"},
        {AskDateField::added, {none, berlin(2025, 3, 1)}, "Added before Mar 1, 2025"},
        {AskDateField::added, {berlin(2025, 6, 11), none}, "Added since Jun 11, 2025"},
        {AskDateField::added, {berlin(2025, 3, 3), berlin(2025, 3, 10)}, "Added Mar 3, 2025 to Mar 9, 2025"},
        // Starting at 00:30 it is no whole day: a range whose two dates are one day.
        {AskDateField::added,
         {berlin(2025, 3, 5) + std::chrono::minutes{30}, berlin(2025, 3, 6) + std::chrono::minutes{30}},
         "Added Mar 5, 2025 to Mar 5, 2025"},
    };
    for (const auto& c : cases) EXPECT_EQ(AskFilterFormat::date(c.field, c.bound, calendar, us), c.text);
}

TEST(AskFilterFormat, ParsedChipsReadInUsEnglish) {
    // Labels come from the clause and not from the words typed: "yesterday" becomes a date, ".MOV"
    // turns to lower case, and "between 1 and 5 GB" makes two chips, the first taking its unit
    // from the second number.
    const struct {
        const char* question;
        std::vector<std::string> labels;
    } cases[] = {
        {"haven't opened in 6 months", {"Not opened since Dec 18, 2024"}},
        {"in july", {"Added in July 2024"}},
        {"yesterday", {"Added on Jun 17, 2025"}},
        {"today", {"Added on Jun 18, 2025"}},
        {"videos over 1 GB in Downloads", {"Videos", "Over 1 GB", "In Downloads"}},
        {"between 1 and 5 GB", {"Over 1 GB", "Under 5 GB"}},
        {".MOV files in icloud drive never opened", {".mov files", "In iCloud Drive", "Never opened"}},
        {"system data in home", {"System Data", "In Home"}},
        {"disk images and pdfs and audio", {"Disk images", "PDFs", "Audio"}},
    };
    for (const auto& c : cases) {
        const auto parse = AskFilterParser::parse(c.question, june18(), berlinMondays(), AskFolders::macOS());
        std::vector<std::string> labels;
        for (const auto& chip : parse.chips) labels.push_back(chip.label(berlinMondays(), us));
        EXPECT_EQ(labels, c.labels) << c.question;
    }
    // A parse without any chips gets the default minimum size, shown like any other size.
    const auto floor = AskFilterParse{}.addingSizeFloor();
    EXPECT_EQ(floor.chips.at(0).label(berlinMondays(), us), "Over 100 MB");
}

TEST(AskFilterFormat, GermanDatesKeepEnglishWords) {
    // The phrase "since" is what the user would have typed; it must not appear in the label.
    const AskFilterChip chip{
        AskFilterClause::date(AskDateField::added, {berlin(2025, 3, 3), berlin(2025, 3, 10)}),
        AskFilterOrigin::parsed, "since"};
    const std::string text = chip.label(berlinMondays(), "de_DE");
    // The positions below count on this opening, so a different one has to stop the test.
    ASSERT_TRUE(text.starts_with("Added ")) << text;
    const auto to = text.find(" to ");
    ASSERT_NE(to, std::string::npos) << text;
    // 6 is the length of "Added " and 4 the length of " to ", which leaves the two bare dates.
    const std::string first = text.substr(6, to - 6);
    const std::string last = text.substr(to + 4);
    // German month names, the day before the month.
    for (const auto& [date, day] : {std::pair{first, "3"}, std::pair{last, "9"}}) {
        // Only the parts and their order are checked, not the punctuation between them.
        const auto month = date.find("M\u00E4rz");
        ASSERT_NE(month, std::string::npos) << text;
        EXPECT_LT(date.find(day), month) << text;
        EXPECT_NE(date.find("2025"), std::string::npos) << text;
    }
    // The trailing space matters: it finds the English short form "Mar 3" without matching the
    // German month name.
    EXPECT_EQ(text.find("Mar "), std::string::npos) << text;
    // Whole months read in German too, after the English field word.
    const AskFilterChip month{AskFilterClause::date(AskDateField::modified, {berlin(2025, 3, 1), berlin(2025, 4, 1)}),
                              AskFilterOrigin::parsed, ""};
    const std::string monthText = month.label(berlinMondays(), "de_DE");
    EXPECT_TRUE(monthText.starts_with("Modified in ")) << monthText;
    EXPECT_NE(monthText.find("M\u00E4rz 2025"), std::string::npos) << monthText;
}

TEST(AskFilterFormat, FolderNames) {
    // The last part of the path is the name, and a closing slash is ignored. The home folder and
    // iCloud Drive have names of their own, and paths made only of slashes come back unchanged.
    const struct {
        const char* path;
        const char* name;
    } cases[] = {
        {"~", "Home"},
        {"~/", "Home"},
        {"/", "/"},
        {"~/Downloads", "Downloads"},
        {"~/Library/Mobile Documents/com~apple~CloudDocs", "iCloud Drive"},
        {"/Volumes/Backup/", "Backup"},
        {"~/Media/Old Films", "Old Films"},
        {"relative", "relative"},
        {"//", "//"},
    };
    for (const auto& c : cases) EXPECT_EQ(AskFilterFormat::folderName(c.path), c.name) << c.path;
}

TEST(AskFilterFormat, CategoryChipsFollowTheLanguage) {
    const AskFilterChip chip{AskFilterClause::category(Category::devCache), AskFilterOrigin::parsed, ""};
    // The first check ties the chip to the name used for the category elsewhere, the second fixes
    // the wording, so a change to both at once is still noticed.
    EXPECT_EQ(chip.label(berlinMondays(), us), Categories::displayName(Category::devCache));
    EXPECT_EQ(chip.label(berlinMondays(), us), "Developer Caches");
}

}  // namespace
}  // namespace velmora
