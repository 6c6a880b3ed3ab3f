/*
 * Pins the exact English wording of disk watch notifications, rule alerts and menu lines. Tests
 * build small notices, forecasts, attributions and rule statuses as plain values, pass them to the
 * static functions of NotificationText and WatchRuleCopy, and compare the returned strings or
 * title and body pairs. The current time, calendar, locale and home folder go in as fixed
 * arguments where wording depends on them, so results do not follow the clock or settings of the
 * machine. No test leaves state behind for another, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "DiskWatch/NotificationText.hpp"
#include "DiskWatch/WatchRuleCopy.hpp"
#include "DiskWatchFixtures.hpp"

using namespace velmora;
using namespace velmora::test;

namespace {

constexpr std::string_view kUserHome = "/Users/user";
constexpr std::string_view kTextLocale = "en_US";

Date at(const std::string& text) {
    return dateAt(text);
}

// Only the day and the confidence vary between callers. Noon keeps the moment well inside the
// named day, so the UTC calendar in make prints that same day; 2026-03-14 comes out as "Mar 14",
// nine days after the fixed current date and so in step with daysToFull.
DiskForecast forecastFull(const std::string& day, DiskForecast::Confidence confidence) {
    DiskForecast f;
    f.fullDate = at(day + " 12:00:00");
    f.confidence = confidence;
    f.daysToFull = 9;
    f.basisDays = 14;
    return f;
}

// The empty third field is the start of the span, which growth notices fill and low-space notices
// leave unset.
WatchNotice lowFree(std::int64_t free, std::optional<LowFreeLimit> limit) {
    return {WatchEventKind::lowFree, free, std::nullopt, limit};
}

// Every notice built here is read at noon on 2026-03-05 UTC, so a growth start is measured back
// from that moment. Leaving out the forecast or the top folder tests the wording used when that
// knowledge is missing.
NotificationText make(const WatchNotice& notice, const std::optional<DiskForecast>& forecast = std::nullopt,
                      const std::optional<std::string>& top = std::nullopt) {
    const Calendar utc("UTC", 1);
    return NotificationText::make(notice, "Computer", top, forecast, at("2026-03-05 12:00:00"), kUserHome,
                                  utc, kTextLocale);
}

}  // namespace

TEST(NotificationText, SpanPhraseCountsHoursWithinTheDayThenDays) {
    const Calendar utc("UTC", 1);
    struct Case {
        std::string since;
        std::string now;
        std::string phrase;
    };
    // Within one calendar day the hours are rounded to the nearest whole and never fall below one:
    // 90 minutes is 1.5 hours and gives 2, and 23:59 gives 24. Once the date differs the day count
    // decides, so 40 minutes across midnight is already "since yesterday". Weekday names are
    // expected up to six days back, where they are still unambiguous; eight days back needs a
    // date.
    const Case cases[] = {
        {"2026-03-05 10:31:00", "2026-03-05 12:00:00", "in the last hour"},  // 89 minutes: 1.48 hours
        {"2026-03-05 10:30:00", "2026-03-05 12:00:00", "in the last 2 hours"},
        {"2026-03-05 00:00:00", "2026-03-05 23:59:00", "in the last 24 hours"},
        {"2026-03-05 12:30:00", "2026-03-05 12:00:00", "in the last hour"},  // a since after now
        {"2026-03-04 23:30:00", "2026-03-05 00:10:00", "since yesterday"},
        {"2026-03-02 12:00:00", "2026-03-05 12:00:00", "since Monday"},
        {"2026-02-27 12:00:00", "2026-03-05 12:00:00", "since Friday"},  // six days back
        {"2026-02-25 12:00:00", "2026-03-05 12:00:00", "since Feb 25"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NotificationText::spanPhrase(at(c.since), at(c.now), utc, kTextLocale), c.phrase) << c.since;
    }
    // Days are the calendar's: in Tokyo the same two moments are a day apart.
    const Calendar tokyo("Asia/Tokyo", 1);
    // 14:00 and 15:30 UTC are 23:00 and 00:30 in Tokyo, so 90 minutes cross midnight there, while
    // the UTC calendar would count hours.
    EXPECT_EQ(NotificationText::spanPhrase(at("2026-03-04 14:00:00"), at("2026-03-04 15:30:00"), tokyo, kTextLocale),
              "since yesterday");
}

TEST(NotificationText, GrowthBodyShortensLongPathsFromTheFront) {
    const std::string home(kUserHome);
    struct Case {
        std::optional<std::string> path;
        std::string body;
    };
    // The path may take 53 characters, which with the 7 of "Mostly " makes a body of 60.
    // "~/Projects/" is 11 characters, so 42 more just fit and 43 do not.
    const std::string x42(42, 'x');
    const std::string x43(43, 'x');
    const std::string y60(60, 'y');
    // The tilde is applied before the length is measured. Shortening then drops whole leading
    // folders and keeps as many trailing ones as fit: the SomeTool tail with its ellipsis takes 40
    // characters, and adding "Application Support/" would make 60. An empty path is treated like a
    // missing one.
    const Case cases[] = {
        {std::nullopt, "Open to see where"},
        {"", "Open to see where"},
        {home + "/Library/Developer/Xcode/DerivedData", "Mostly ~/Library/Developer/Xcode/DerivedData"},
        {home + "/Projects/" + x42, "Mostly ~/Projects/" + x42},   // 53 characters: whole
        {home + "/Projects/" + x43, "Mostly \u2026/" + x43},         // 54 characters: shortened
        {home + "/Library/Application Support/SomeTool/Caches/models/blobs/item-0042",
         "Mostly \u2026/SomeTool/Caches/models/blobs/item-0042"},
        {home + "/" + y60, "Mostly " + std::string(52, 'y')},  // the last component alone is too long
        // Characters, not bytes: 53 characters with two-byte letters still fit.
        {home + "/Projects/" + std::string(40, 'x') + "\u00e9\u00e9", "Mostly ~/Projects/" + std::string(40, 'x') +
                                                                           "\u00e9\u00e9"},
        {"/Volumes/Data/big", "Mostly /Volumes/Data/big"},
        // A name that is not UTF-8 is shown with U+FFFD.
        {home + "/odd\xff", "Mostly ~/odd\xef\xbf\xbd"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NotificationText::growthBody(c.path, kUserHome), c.body) << c.path.value_or("-");
}

// "Mostly" says a majority: the top row of the attribution is named only
// when it holds more than half of the event's growth.
TEST(NotificationText, TheBodyNamesOnlyAFolderThatHoldsMostOfTheGrowth) {
    // Builds an attribution with a single row, so the two numbers alone decide whether its folder
    // is named.
    const auto attribution = [](std::int64_t top, std::int64_t event) {
        GrowthAttributionRow row;
        row.path = "/home/u/.cache";
        row.deltaBytes = top;
        return GrowthAttribution(AttributionState::complete, {row}, event, Date{});
    };
    struct Case {
        std::int64_t top, event;
        std::optional<std::string> path;
    };
    // The comparison is strict: 501 of 1000 passes and 500 does not. With an odd total, 6 of 11
    // passes because twice 6 is 12. A zero or negative total must be ruled out separately, since
    // 900 is more than half of either.
    const Case cases[] = {
        {33'000, 10'760'000'000, std::nullopt},  // 33 KB of 10.76 GB
        {500, 1000, std::nullopt},               // half is no majority
        {501, 1000, "/home/u/.cache"},
        {6, 11, "/home/u/.cache"},
        {900, 0, std::nullopt},                  // no growth to be most of
        {900, -50, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NotificationText::majorityPath(attribution(c.top, c.event)), c.path) << c.top << " of " << c.event;
    // An attribution can be complete and still have no rows, so the top row must not be read
    // before checking that one exists.
    EXPECT_EQ(NotificationText::majorityPath(GrowthAttribution(AttributionState::complete, {}, 1000, Date{})),
              std::nullopt);
}

TEST(NotificationText, TildeShortensOnlyTheHomeFolderItself) {
    EXPECT_EQ(NotificationText::tilde("/Users/user", "/Users/user"), "~");
    EXPECT_EQ(NotificationText::tilde("/Users/user/x", "/Users/user"), "~/x");
    // A plain prefix test would match here and yield "~2/x"; the home path has to end at a slash
    // or at the end of the text.
    EXPECT_EQ(NotificationText::tilde("/Users/user2/x", "/Users/user"), "/Users/user2/x");
    EXPECT_EQ(NotificationText::tilde("/tmp/x", "/Users/user"), "/tmp/x");
}

TEST(NotificationText, LowSpaceNoticesNameTheLimitAndAForecastThatFits) {
    using C = DiskForecast::Confidence;
    const auto bytes20 = LowFreeLimit::ofBytes(20 * GB);
    EXPECT_EQ(make(lowFree(12 * GB, bytes20)), (NotificationText{"12 GB free on Computer", "Below your 20 GB limit"}));
    // Free space below zero is shown as zero, so the title never carries a minus sign.
    EXPECT_EQ(make(lowFree(-4, bytes20)).title, "0 B free on Computer");
    // Medium confidence is enough for the forecast sentence, low is not. The limit gets its
    // closing full stop only when that sentence follows.
    EXPECT_EQ(make(lowFree(12 * GB, bytes20), forecastFull("2026-03-14", C::medium)).body,
              "Below your 20 GB limit. Full around Mar 14 at this pace.");
    EXPECT_EQ(make(lowFree(12 * GB, bytes20), forecastFull("2026-03-14", C::low)).body, "Below your 20 GB limit");
    // Without a limit: never a forecast.
    EXPECT_EQ(make(lowFree(12 * GB, std::nullopt), forecastFull("2026-03-14", C::high)).body, "Open to see where");
    // A percentage limit also carries a byte figure, here 50 GB, but the body repeats the
    // percentage.
    EXPECT_EQ(make(lowFree(12 * GB, LowFreeLimit::percent(10, 50 * GB))).body, "Below your 10% limit");
    EXPECT_EQ(make(lowFree(12 * GB, LowFreeLimit::percent(7.5, 37 * GB))).body, "Below your 7.5% limit");

    // The forecast sentence makes 68 characters with one figure and 69 with a figure one longer.
    const auto with68 = make(lowFree(1, LowFreeLimit::percent(12345678901234.5, 1)), forecastFull("2026-03-14", C::high));
    // The odd percentages exist only to stretch the text to the edge: 68 characters keep the
    // forecast. Both figures end in .5, which a double holds exactly at this size, so the printed
    // digits are predictable.
    EXPECT_EQ(with68.body, "Below your 12345678901234.5% limit. Full around Mar 14 at this pace.");
    const auto with69 =
        make(lowFree(1, LowFreeLimit::percent(123456789012345.5, 1)), forecastFull("2026-03-14", C::high));
    // One more digit makes 69 characters, and the whole forecast sentence is dropped instead of
    // being cut short.
    EXPECT_EQ(with69.body, "Below your 123456789012345.5% limit");
}

TEST(NotificationText, GrowthNoticesSayHowMuchSinceWhenAndWhere) {
    // Three hours before the fixed noon, on the same day, which gives "in the last 3 hours".
    const Date since = at("2026-03-05 09:00:00");
    const auto grown = make({WatchEventKind::growth, 6'200'000'000, since, std::nullopt}, std::nullopt,
                            std::string(kUserHome) + "/Library/Caches/x");
    EXPECT_EQ(grown, (NotificationText{"Disk grew 6.2 GB in the last 3 hours", "Mostly ~/Library/Caches/x"}));
    // Without a start the title simply ends after the amount, with no span phrase.
    EXPECT_EQ(make({WatchEventKind::growth, 6'200'000'000, std::nullopt, std::nullopt}),
              (NotificationText{"Disk grew 6.2 GB", "Open to see where"}));
}

TEST(NotificationText, PercentAndJSON) {
    EXPECT_EQ(NotificationText::percent(5), "5%");
    EXPECT_EQ(NotificationText::percent(7.5), "7.5%");
    const NotificationText text{"Scan complete", "1 file"};
    EXPECT_EQ(NotificationText::fromJSON(text.toJSON()), text);
    EXPECT_EQ(text.toJSON(), (nlohmann::json{{"title", "Scan complete"}, {"body", "1 file"}}));
    // A missing body and a body that is a number both throw, so damaged JSON cannot become a
    // half-filled text.
    EXPECT_THROW(NotificationText::fromJSON({{"title", "x"}}), std::exception);
    EXPECT_THROW(NotificationText::fromJSON({{"title", "x"}, {"body", 3}}), std::exception);
}

TEST(WatchRuleCopy, SubjectsSayWhatTheSourceHolds) {
    // Known sources get their own spelling and noun, and a plus sign becomes "and". A name the
    // copy does not know, such as Mystery, falls back to the name followed by "caches"; Docker
    // alone stands without a noun.
    const std::pair<std::string, std::string> cases[] = {
        {"Docker", "Docker"},
        {"Ollama", "Ollama models"},
        {"HuggingFace", "Hugging Face models"},
        {"LMStudio", "LM Studio models"},
        {"DockerModels", "Docker models"},
        {"ClaudeCode", "Claude Code leftovers"},
        {"Codex", "Codex leftovers"},
        {"Cursor", "Cursor leftovers"},
        {"VSCode", "VS Code leftovers"},
        {"GeminiCLI", "Gemini CLI leftovers"},
        {"Xcode", "Xcode caches"},
        {"Cargo+Go", "Cargo and Go caches"},
        {"Gradle+Maven", "Gradle and Maven caches"},
        {"IDECache", "IDE caches"},
        {"Mystery", "Mystery caches"},
    };
    for (const auto& [source, subject] : cases) EXPECT_EQ(WatchRuleCopy::subject(source), subject);
}

TEST(WatchRuleCopy, RuleNoticesAndBatches) {
    // The title names the last field, 30 GB, and not the 20 GB in the second. 31.2 GB loses its
    // decimal while 5.4 GB below keeps it.
    EXPECT_EQ(WatchRuleCopy::notification({"Docker", 20 * GB, 31'200'000'000, 1, 30 * GB}, true),
              (NotificationText{"Docker passed 30 GB", "31 GB now, plan ready"}));
    EXPECT_EQ(WatchRuleCopy::notification({"Node", 5 * GB, 5'400'000'000, 0, 5 * GB}, false),
              (NotificationText{"Node caches passed 5 GB", "5.4 GB now"}));

    const std::vector<WatchRuleNotice> four{{"Docker", 30 * GB, 35 * GB, 0, 30 * GB},
                                            {"Node", 5 * GB, 6 * GB, 0, 5 * GB},
                                            {"Xcode", 30 * GB, 48 * GB, 1, 40 * GB},
                                            {"Ollama", 10 * GB, 15 * GB, 0, 10 * GB}};
    // The two tools furthest over are named and the rest counted. Xcode leads whether its 48 GB is
    // held against 30 or 40. Docker and Ollama are both 5 GB over, so Docker's earlier place
    // decides, and Node is only 1 GB over.
    EXPECT_EQ(WatchRuleCopy::batch(four),
              (NotificationText{"4 tools passed their limits", "Xcode 48 GB, Docker 35 GB +2 more"}));
    // Equal excess keeps the given order.
    EXPECT_EQ(WatchRuleCopy::batch({four[1], four[0], four[3]}).body, "Docker 35 GB, Ollama 15 GB +1 more");
    EXPECT_EQ(WatchRuleCopy::batch({four[1], four[3]}),
              (NotificationText{"2 tools passed their limits", "Ollama 15 GB, Node 6 GB"}));
}

TEST(WatchRuleCopy, LinesAndLabels) {
    EXPECT_EQ(WatchRuleCopy::confirmLine(4'200'000'000), "+4.2 GB to confirm in Dev Caches");
    EXPECT_EQ(WatchRuleCopy::confirmLine(-3), "+0 B to confirm in Dev Caches");
    EXPECT_EQ(WatchRuleCopy::headerLabel(std::nullopt), "Alert");
    // A limit of zero is still a limit and is printed; only a missing one gives the bare label.
    EXPECT_EQ(WatchRuleCopy::headerLabel(0), "Alert over 0 B");
    EXPECT_EQ(WatchRuleCopy::headerLabel(30 * GB), "Alert over 30 GB");

    const WatchRuleStatus docker{"Docker", 30 * GB, 35 * GB, std::nullopt, std::nullopt};
    const WatchRuleStatus node{"Node", 5 * GB, 6 * GB, std::nullopt, std::nullopt};
    const WatchRuleStatus unmeasured{"Xcode", 5 * GB, std::nullopt, std::nullopt, std::nullopt};
    EXPECT_EQ(WatchRuleCopy::menuLine({}), std::nullopt);
    // The first status is the one the line describes. If it has no measured size there is no line
    // at all, even though a measured one follows.
    EXPECT_EQ(WatchRuleCopy::menuLine({unmeasured, docker}), std::nullopt);
    EXPECT_EQ(WatchRuleCopy::menuLine({docker}), "Docker 35 GB, over 30 GB");
    // The statuses after the first are only counted, so the unmeasured one is included in "+2
    // more".
    EXPECT_EQ(WatchRuleCopy::menuLine({docker, node, unmeasured}), "Docker 35 GB, over 30 GB +2 more");
}
