/*
 * Checks the get_date_range_breakdown tool and the date reading and writing beneath it. Most tests
 * store a scan of a few files in a ToolFixture, call the tool with JSON arguments and compare the
 * payload or the error text. The tool splits the scan's bytes into in range, outside and undated,
 * then lists categories, largest files, top folders and histogram buckets. Local dates depend on
 * ICU's process-wide default zone, which the fixture sets to Paris before a test and restores
 * afterwards, so expected times carry +01:00 in winter and +02:00 in summer.
 */
#include <gtest/gtest.h>

#include <memory>

#include <unicode/timezone.h>

#include "../Tools/SchemaCheck.hpp"
#include "IndexRows.hpp"
#include "Model/StoredDateCodec.hpp"
#include "Tools/DateRangeTool.hpp"
#include "Tools/LocalDateText.hpp"

namespace velmora {
namespace {

using test::Row;
using test::ToolFixture;

// The process's time zone is Paris while a test runs (ICU's default zone,
// which TZ sets in a real process).
class DateRange : public ::testing::Test {
protected:
    // createDefault returns a copy that the caller owns, so the old zone outlives the switch.
    // adoptDefault takes ownership of the Paris zone, which must therefore not be deleted here.
    void SetUp() override {
        saved_.reset(icu::TimeZone::createDefault());
        icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone("Europe/Paris"));
    }
    // setDefault copies the zone it is given, so saved_ still owns and frees its own object.
    void TearDown() override { icu::TimeZone::setDefault(*saved_); }

    // Reads the text as UTC. The optional is dereferenced unchecked, so the text must be in a form
    // that StoredDateCodec can parse.
    static Date at(const std::string& utcText) { return *StoredDateCodec::date(utcText); }

    std::unique_ptr<icu::TimeZone> saved_;
};

TEST_F(DateRange, LocalDatesCarryTheZonesOffset) {
    const auto paris = std::unique_ptr<icu::TimeZone>(icu::TimeZone::createTimeZone("Europe/Paris"));
    const auto utc = std::unique_ptr<icu::TimeZone>(icu::TimeZone::createTimeZone("UTC"));
    const auto york = std::unique_ptr<icu::TimeZone>(icu::TimeZone::createTimeZone("America/New_York"));
    const auto kolkata = std::unique_ptr<icu::TimeZone>(icu::TimeZone::createTimeZone("Asia/Kolkata"));
    // 23:00 UTC in January is midnight of the next day in Paris, so an offset that is printed but
    // not applied would show the wrong date.
    const auto winter = std::chrono::floor<std::chrono::seconds>(at("2026-01-30 23:00:00"));
    const auto summer = std::chrono::floor<std::chrono::seconds>(at("2026-07-01 10:20:30.900"));
    EXPECT_EQ(LocalDateText::iso(winter, *paris), "2026-01-31T00:00:00+01:00");
    EXPECT_EQ(LocalDateText::iso(summer, *paris), "2026-07-01T12:20:30+02:00");
    // A zero offset is written as Z, not as +00:00.
    EXPECT_EQ(LocalDateText::iso(summer, *utc), "2026-07-01T10:20:30Z");
    EXPECT_EQ(LocalDateText::iso(winter, *york), "2026-01-30T18:00:00-05:00");
    EXPECT_EQ(LocalDateText::iso(winter, *kolkata), "2026-01-31T04:30:00+05:30");
    // Without a zone argument the default one, Paris, is used. Half a second before the epoch must
    // round down to 00:59:59; truncating toward zero would give 01:00:00.
    EXPECT_EQ(LocalDateText::iso(at("1969-12-31 23:59:59.500")), "1970-01-01T00:59:59+01:00");
}

TEST_F(DateRange, ParseDateAcceptsExactlyFiveForms) {
    struct Case {
        const char* text;
        const char* utc;  // nullptr: refused
    };
    // Forms without a zone are read in the default zone, so one local midnight is 23:00 UTC in
    // winter and 22:00 UTC in summer. Blanks and tabs around the text are dropped, but other
    // trailing characters make it invalid, as do days that the calendar lacks.
    const Case cases[] = {
        {"2026-01-31T09:30:00Z", "2026-01-31 09:30:00.000"},
        {"2026-01-31T09:30:00+01:00", "2026-01-31 08:30:00.000"},
        {"2026-01-31T09:30:00-02:30", "2026-01-31 12:00:00.000"},
        {"2026-01-31T09:30:00.250Z", "2026-01-31 09:30:00.250"},
        {"2026-01-31", "2026-01-30 23:00:00.000"},  // local midnight in Paris
        {"2026-07-01", "2026-06-30 22:00:00.000"},
        {"2026-01-31T10:00:05", "2026-01-31 09:00:05.000"},
        {" \t2026-01-31T10:00 \t", "2026-01-31 09:00:00.000"},
        {"2024-02-29", "2024-02-28 23:00:00.000"},
        {"31/01/2026", nullptr},
        {"2026-01-31T09:30:00", "2026-01-31 08:30:00.000"},
        {"2026-01-31T09:30:00.5", nullptr},  // a fraction needs its zone
        {"2026-01-31T09:30Z", nullptr},
        {"2026-01-31 09:30:00Z", nullptr},
        {"2026-02-30", nullptr},
        {"2025-02-29", nullptr},
        {"2026-13-01", nullptr},
        {"2026-01-31T24:00:00Z", nullptr},
        {"2026-01-31T09:30:00+0100", nullptr},
        {"2026-01-31Tx", nullptr},
        {"2026-01-3", nullptr},
        {"2026-01-31junk", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        const auto parsed = DateRangeTool::parseDate(c.text);
        if (!c.utc) {
            EXPECT_FALSE(parsed) << c.text;
            continue;
        }
        // The assertion ends the test on a refused text, so the next line never dereferences an
        // empty optional.
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(StoredDateCodec::text(*parsed), c.utc) << c.text;
    }
}

TEST_F(DateRange, TheRangeArgumentsAndTheirErrorsInOrder) {
    ToolFixture f;
    test::completeScan(f, "C", {{f.home() + "/a", 10, std::string("Media"), std::nullopt, false, at("2026-02-01 00:00:00")}});
    const auto error = [&](const JSONValue& arguments) { return test::invalidParams(f, "get_date_range_breakdown", arguments); };
    EXPECT_EQ(error(JSONValue{{"last_days", 7}, {"start", "2026-01-01"}}), "Pass either last_days or start/end, not both");
    // Types are checked before the conflict between last_days and end, so a numeric end is
    // reported first.
    EXPECT_EQ(error(JSONValue{{"last_days", 7}, {"end", 5}}), "end must be a string");
    // Both bounds are inclusive; 0 and 36501 are the nearest values outside them.
    EXPECT_EQ(error(JSONValue{{"last_days", 0}}), "last_days must be an integer between 1 and 36500");
    EXPECT_EQ(error(JSONValue{{"last_days", 36501}}), "last_days must be an integer between 1 and 36500");
    EXPECT_EQ(error(JSONValue{{"end", "2026-01-01"}}), "Pass start (and optionally end) or last_days");
    EXPECT_EQ(error(JSONValue::object()), "Pass start (and optionally end) or last_days");
    // With two unreadable dates, start is the one named.
    EXPECT_EQ(error(JSONValue{{"start", "31/01/2026"}, {"end", "nope"}}),
              "start is not an ISO 8601 date or date-time: 31/01/2026");
    EXPECT_EQ(error(JSONValue{{"start", "2026-01-01"}, {"end", "nope"}}), "end is not an ISO 8601 date or date-time: nope");
    // The end is exclusive, so equal dates would make an empty range.
    EXPECT_EQ(error(JSONValue{{"start", "2026-01-01"}, {"end", "2026-01-01"}}), "end must be after start");
    // This call and the next two carry two bad arguments each, which pins the order of the checks:
    // field, limit, root_path, then scan_id.
    EXPECT_EQ(error(JSONValue{{"start", "2026-01-01"}, {"field", "created"}, {"limit", 0}}),
              "field must be \"added\" or \"modified\"");
    EXPECT_EQ(error(JSONValue{{"start", "2026-01-01"}, {"limit", 0}, {"root_path", "Library"}}),
              "limit must be an integer between 1 and 50");
    EXPECT_EQ(error(JSONValue{{"start", "2026-01-01"}, {"root_path", "Library"}, {"scan_id", 4}}),
              "root_path must be an absolute or ~-prefixed path");
    EXPECT_EQ(error(JSONValue{{"start", "2026-01-01"}, {"scan_id", 4}}), "scan_id must be a string");

    // last_days null is no last_days.
    const JSONValue p = test::payloadOf(f, "get_date_range_breakdown",
                                        JSONValue{{"last_days", nullptr}, {"start", "2026-01-31"}, {"field", "MODIFIED"}});
    // With no end argument the interval closes at 00:00 UTC on 5 March, which is 01:00 in Paris,
    // and not at a local midnight.
    EXPECT_EQ(p["interval"], (JSONValue{{"start", "2026-01-31T00:00:00+01:00"},
                                        {"end", "2026-03-05T01:00:00+01:00"},
                                        {"end_is_exclusive", true}}));
    // The field name is matched without regard to case and returned in lower case.
    EXPECT_EQ(p["field"], "modified");
    EXPECT_TRUE(p["root_path"].is_null());
    EXPECT_FALSE(p.contains("note"));

    const JSONValue home = test::payloadOf(f, "get_date_range_breakdown",
                                           JSONValue{{"start", "2026-01-31"}, {"root_path", "~/Library/"}});
    // The tilde becomes the fixture's home folder and the trailing slash is dropped.
    EXPECT_EQ(home["root_path"], f.home() + "/Library");
}

TEST_F(DateRange, GranularityFollowsTheLengthOfTheRangeInSeconds) {
    ToolFixture f;
    test::completeScan(f, "C", {{f.home() + "/a", 10, std::string("Media"), std::nullopt, false, at("2026-02-01 00:00:00")}});
    const auto granularity = [&](const JSONValue& arguments) {
        return test::payloadOf(f, "get_date_range_breakdown", arguments)["histogram"]["granularity"].get<std::string>();
    };
    // The limits are inclusive: 45 days still give day buckets and 210 still give weeks, and one
    // day more moves to the next size.
    EXPECT_EQ(granularity(JSONValue{{"last_days", 45}}), "day");
    EXPECT_EQ(granularity(JSONValue{{"last_days", 46}}), "week");
    EXPECT_EQ(granularity(JSONValue{{"last_days", 210}}), "week");
    EXPECT_EQ(granularity(JSONValue{{"last_days", 211}}), "month");
    // 45 local days across the spring clock change are one hour short of 45 days of seconds.
    EXPECT_EQ(granularity(JSONValue{{"start", "2026-03-01"}, {"end", "2026-04-15"}}), "day");
    // 45 local days across the autumn change are one hour longer: weeks.
    EXPECT_EQ(granularity(JSONValue{{"start", "2026-10-01"}, {"end", "2026-11-15"}}), "week");
}

TEST_F(DateRange, SidesCategoriesFilesFoldersAndTheHistogram) {
    ToolFixture f;
    const std::string h = f.home();
    // The sizes sum to 2000 bytes: 1300 in range (a, b, c and loose), 500 outside and 200 without
    // a date.
    test::completeScan(f, "C",
                       {
                           {h + "/Movies/a.mov", 600, std::string("Media"), std::nullopt, false, at("2026-02-04 10:00:00")},
                           {h + "/Movies/b.mov", 300, std::string("Media"), std::nullopt, false, at("2026-02-05 10:00:00")},
                           {h + "/Docs/c.pdf", 300, std::string("Documents"), std::nullopt, false, at("2026-02-10 10:00:00")},
                           {h + "/Docs/old.pdf", 500, std::string("Documents"), std::nullopt, false, at("2025-06-01 10:00:00")},
                           {h + "/loose", 100, std::nullopt, std::nullopt, false, at("2026-02-06 10:00:00")},
                           {h + "/nodate", 200, std::string("Other"), std::nullopt, false, std::nullopt},
                       });
    // From Wednesday 4 February, 46 days: week buckets, and the week that holds 4 February is kept whole.
    const JSONValue p = test::payloadOf(f, "get_date_range_breakdown",
                                        JSONValue{{"start", "2026-02-04"}, {"end", "2026-03-22"}, {"limit", 2}});
    // An empty string from schemaProblem means that the payload fits the tool's declared output
    // schema.
    EXPECT_EQ(test::schemaProblem(DateRangeTool::staticDefinition().json(false)["outputSchema"], p), "");
    EXPECT_EQ(p["field"], "added");
    EXPECT_EQ(p["total"], (JSONValue{{"bytes", 2000}, {"human", "2.00 KB"}, {"file_count", 6}}));
    EXPECT_EQ(p["in_range"]["bytes"], 1300);
    EXPECT_EQ(p["in_range"]["file_count"], 4);
    EXPECT_EQ(p["in_range"]["share_percent"], 65.0);
    // Percentages are shares of the 1300 bytes in range, so 900 gives 69.2 and 300 gives 23.1.
    // They do not reach 100 because the 100 bytes of loose, which has no category, count in the
    // base but have no row.
    EXPECT_EQ(p["in_range"]["by_category"], JSON::parse(R"([
        {"category":"Media","display_name":"Media","file_count":2,"percent":69.2,"bytes":900,"human":"900 B"},
        {"category":"Documents","display_name":"Documents","file_count":1,"percent":23.1,"bytes":300,"human":"300 B"}])"))
        << p["in_range"]["by_category"].dump();
    EXPECT_EQ(p["outside"]["bytes"], 500);
    // The three sides are shares of the whole scan, undated files included, so 65, 25 and 10 add
    // up to 100.
    EXPECT_EQ(p["outside"]["share_percent"], 25.0);
    EXPECT_EQ(p["undated"]["bytes"], 200);
    EXPECT_EQ(p["undated"]["share_percent"], 10.0);

    // The limit shortens the lists but not the sums: in_range above still counts four files.
    ASSERT_EQ(p["largest_in_range"].size(), 2u);
    EXPECT_EQ(p["largest_in_range"][0], (JSONValue{{"path", h + "/Movies/a.mov"},
                                                   {"date", "2026-02-04T11:00:00+01:00"},
                                                   {"category", "Media"},
                                                   {"bytes", 600},
                                                   {"human", "600 B"}}));
    // Asked again without the limit, because loose is the smallest of the four files in range and
    // two rows would not reach it. The flag makes the test fail if its row is absent, since the
    // loop alone would then check nothing.
    const JSONValue all = test::payloadOf(f, "get_date_range_breakdown", JSONValue{{"start", "2026-02-04"}, {"end", "2026-03-22"}});
    bool sawLoose = false;
    for (const auto& file : all["largest_in_range"]) {
        if (file["path"] == h + "/loose") {
            sawLoose = true;
            EXPECT_TRUE(file["category"].is_null());
        }
    }
    EXPECT_TRUE(sawLoose);

    ASSERT_EQ(p["top_folders"].size(), 2u);
    EXPECT_EQ(p["top_folders"][0], (JSONValue{{"path", h + "/Movies"},
                                              {"in_range_bytes", 900},
                                              {"in_range_human", "900 B"},
                                              {"in_range_file_count", 2},
                                              {"outside_bytes", 0},
                                              {"outside_human", "0 B"}}));
    EXPECT_EQ(p["top_folders"][1]["path"], h + "/Docs");
    // This is old.pdf: a folder listed for its files in range also reports what it holds outside
    // the range.
    EXPECT_EQ(p["top_folders"][1]["outside_bytes"], 500);

    // The old file's week lies before the window.
    EXPECT_EQ(p["histogram"]["granularity"], "week");
    const JSONValue& buckets = p["histogram"]["buckets"];
    // The range touches about seven weeks, but weeks without files get no bucket.
    ASSERT_EQ(buckets.size(), 2u) << buckets.dump();
    EXPECT_EQ(buckets[0]["bytes"], 1000);  // a, b and loose, in the week that holds 4 February
    EXPECT_EQ(buckets[0]["file_count"], 3);
    EXPECT_EQ(buckets[1]["bytes"], 300);
    const std::string firstWeek = buckets[0]["start"].get<std::string>();
    // A week may begin on Sunday the 1st or Monday the 2nd, depending on the calendar's first
    // weekday, so both are accepted. Either one lies before the start of the range, because the
    // first week is not cut.
    EXPECT_TRUE(firstWeek == "2026-02-01T00:00:00+01:00" || firstWeek == "2026-02-02T00:00:00+01:00") << firstWeek;
}

TEST_F(DateRange, AScanWithoutDateAddedFallsBackToModifiedAndSaysSo) {
    ToolFixture f;
    // The last two values of the row are the date added, absent here, and the modification date.
    test::completeScan(f, "C", {{f.home() + "/a", 10, std::string("Media"), std::nullopt, false, std::nullopt,
                                 at("2026-02-10 00:00:00")}});
    const JSONValue p = test::payloadOf(f, "get_date_range_breakdown", JSONValue{{"start", "2026-02-01"}});
    EXPECT_EQ(p["field"], "modified");
    EXPECT_EQ(p["note"],
              "This scan has no Date Added data (it predates that column), so modification dates were used instead. "
              "Rescan to get Date Added.");
    EXPECT_EQ(p["in_range"]["bytes"], 10);
    // The same scan with modified asked for outright: nothing was replaced, so no note is due.
    const JSONValue asked =
        test::payloadOf(f, "get_date_range_breakdown", JSONValue{{"start", "2026-02-01"}, {"field", "modified"}});
    EXPECT_FALSE(asked.contains("note"));
}

TEST_F(DateRange, ARootPathIsAFolderNotAPattern) {
    ToolFixture f;
    const std::string h = f.home();
    const Date added = at("2026-02-10 00:00:00");
    // The percent sign and underscore are SQL LIKE wildcards, so a root used as a pattern would
    // also take in aXbYc and total 1100. A bare prefix without the closing slash would take in
    // a%b_cd and total 5100. The last row is the folder itself, which must not count as a file.
    test::completeScan(f, "C",
                       {{h + "/a%b_c/inside.bin", 100, std::string("Other"), std::nullopt, false, added},
                        {h + "/aXbYc/sibling.bin", 1000, std::string("Other"), std::nullopt, false, added},
                        {h + "/a%b_cd/near.bin", 5000, std::string("Other"), std::nullopt, false, added},
                        {h + "/a%b_c", 0, std::string("Other"), std::nullopt, true, added}});
    const JSONValue p = test::payloadOf(f, "get_date_range_breakdown",
                                        JSONValue{{"start", "2026-02-01"}, {"root_path", h + "/a%b_c/"}});
    EXPECT_EQ(p["root_path"], h + "/a%b_c");
    EXPECT_EQ(p["total"]["bytes"], 100);
    EXPECT_EQ(p["in_range"]["file_count"], 1);
    ASSERT_EQ(p["largest_in_range"].size(), 1u);
    EXPECT_EQ(p["largest_in_range"][0]["path"], h + "/a%b_c/inside.bin");
}

TEST_F(DateRange, EverythingUndatedOrEmpty) {
    ToolFixture f;
    // A modification date equal to distantPast() stands for no date, so the file counts as undated
    // and not as outside the range.
    test::completeScan(f, "C", {{f.home() + "/a", 10, std::string("Media"), std::nullopt, false, std::nullopt,
                                 distantPast()}});
    const JSONValue p = test::payloadOf(f, "get_date_range_breakdown", JSONValue{{"last_days", 30}, {"field", "modified"}});
    EXPECT_EQ(p["in_range"]["share_percent"], 0);
    EXPECT_EQ(p["outside"]["share_percent"], 0);
    EXPECT_EQ(p["undated"]["share_percent"], 100.0);
    // With no dated file the buckets are an empty array, not null.
    EXPECT_EQ(p["histogram"]["buckets"], JSONValue::array());

    ToolFixture g;
    // One dated file of zero bytes makes the total zero, so each share would be 0/0; the tool must
    // report 0 instead.
    test::completeScan(g, "E", {{g.home() + "/z", 0, std::string("Media"), std::nullopt, false, at("2026-02-10 00:00:00")}});
    const JSONValue zero = test::payloadOf(g, "get_date_range_breakdown", JSONValue{{"last_days", 60}});
    EXPECT_EQ(zero["in_range"]["share_percent"], 0);
    for (const auto& row : zero["in_range"]["by_category"]) EXPECT_EQ(row["percent"], 0);
}

}  // namespace
}  // namespace velmora
