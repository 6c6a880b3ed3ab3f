/*
 * Seeds one index from a fixture home, then calls the storage, category, app, cache and date-range
 * tools on it and checks the text in each answer's summary. Each call reads the same fixture, so
 * the expected counts, such as 2 apps and 3 cache locations, hold only for that seed. Sizes are
 * left out of the checks: fixed words around them are matched by prefix, suffix or search.
 */
#include <gtest/gtest.h>

#include "IndexRows.hpp"
#include "ScanFixture.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

using test::ToolFixture;

// The first line of a finished payload's summary, and the whole text.
std::string headline(const JSONValue& payload) {
    // A summary without a line break is its own headline: find gives npos, and substr then takes
    // the whole text.
    const std::string text = payload["summary"].get<std::string>();
    return text.substr(0, text.find('\n'));
}

TEST(RealSummaries, EveryIndexToolSummarisesItsOwnAnswer) {
    ToolFixture f;
    test::writeFixtureHome(f.homeFolder.path());
    test::workflowScan(f.writer(), "COMPLETE", f.homeFolder.path());

    const JSONValue scans = test::payloadOf(f, "list_scans");
    EXPECT_EQ(headline(scans), "Scans: 1 scan in the index");
    EXPECT_NE(scans["summary"].get<std::string>().find("\nDefault: COMPLETE, "), std::string::npos) << scans["summary"];

    const JSONValue overview = test::payloadOf(f, "get_storage_overview");
    EXPECT_TRUE(headline(overview).starts_with("Disk: ")) << overview["summary"];
    EXPECT_NE(overview["summary"].get<std::string>().find("Safe to reclaim without a prompt: "), std::string::npos);
    // The fence must stand alone on its line, so a language word after the backticks would fail
    // here.
    EXPECT_NE(overview["summary"].get<std::string>().find("\n```\n"), std::string::npos);

    const JSONValue media = test::payloadOf(f, "get_category_details", JSONValue{{"category", "Media"}});
    EXPECT_TRUE(headline(media).starts_with("Media: ")) << media["summary"];
    EXPECT_NE(media["summary"].get<std::string>().find("song.mp3"), std::string::npos) << media["summary"];

    const JSONValue apps = test::payloadOf(f, "list_apps");
    EXPECT_EQ(headline(apps), "Apps: 2 apps with data on disk");
    EXPECT_NE(apps["summary"].get<std::string>().find("Largest: \"Editor\", "), std::string::npos) << apps["summary"];

    const JSONValue editor = test::payloadOf(f, "get_app_details", JSONValue{{"bundle_id", "org.fixture.Editor"}});
    EXPECT_TRUE(headline(editor).starts_with("\"Editor\": ")) << editor["summary"];
    EXPECT_NE(editor["summary"].get<std::string>().find("App id \"org.fixture.Editor\""), std::string::npos);

    const JSONValue caches = test::payloadOf(f, "list_dev_caches");
    EXPECT_TRUE(headline(caches).ends_with(" in 3 locations")) << caches["summary"];
    EXPECT_NE(caches["summary"].get<std::string>().find("Safe without a prompt (auto): "), std::string::npos);
    EXPECT_NE(caches["summary"].get<std::string>().find("Needs a look first: confirm "), std::string::npos);

    // 30000 days is about 82 years, wide enough to take in old file dates. Both openings pass
    // because the wording depends on which date the answer is built from.
    const JSONValue range = test::payloadOf(f, "get_date_range_breakdown", JSONValue{{"last_days", 30000}});
    EXPECT_TRUE(headline(range).starts_with("Added ") || headline(range).starts_with("Changed ")) << range["summary"];
    EXPECT_NE(range["summary"].get<std::string>().find(" files"), std::string::npos);
}

}  // namespace
}  // namespace velmora
