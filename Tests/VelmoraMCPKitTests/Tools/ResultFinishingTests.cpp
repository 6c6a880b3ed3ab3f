/*
 * Checks how ToolRegistry::finish completes a payload, without running a tool. The fixture holds
 * two complete scans, so a test can tell whether the scan age came from an id in the payload or
 * from the newest scan. Finishing then sets the summary and cuts long lists, and the added keys
 * must survive that cut.
 */
#include <gtest/gtest.h>

#include "ToolFixture.hpp"

namespace velmora {
namespace {

using test::ToolFixture;

// Two complete scans: S1 (older) and S2 (newer, the default).
struct TwoScans : ToolFixture {
    TwoScans() {
        auto& w = writer();
        for (const auto& [id, start] : {std::pair{"S1", 1772600000LL}, std::pair{"S2", 1772640000LL}}) {
            ScanSummaryStore::writeScanMetadata(w, id, test::dateAt(start), {home()});
            test::writeRecords(w, id, home(), 0, 1);
            // Completion comes 100 s after the start; for S2 that is 1772640100, the 16:01:40
            // expected as scanned_at below.
            ScanSummaryStore::markScanComplete(w, id, test::dateAt(start + 100));
        }
    }
    JSONValue finish(JSONValue payload) { return ToolRegistry::finish(std::move(payload), "some_tool", context); }
};

TEST(ResultFinishing, TheScanAgeIsThatOfTheScanThePayloadSpeaksAbout) {
    TwoScans f;
    EXPECT_EQ(f.finish(JSONValue{{"scan", {{"scan_id", "S1"}}}})["scan_age"]["scan_id"], "S1");
    // With two ids in one payload, the top-level scan_id wins over the nested one.
    EXPECT_EQ(f.finish(JSONValue{{"scan_id", "S1"}, {"scan", {{"scan_id", "S2"}}}})["scan_age"]["scan_id"], "S1");
    EXPECT_EQ(f.finish(JSONValue{{"default_scan_id", "S1"}})["scan_age"]["scan_id"], "S1");
    const JSONValue plain = f.finish(JSONValue{{"rows", 1}});
    // No id is named, so the newest scan answers. From 16:01:40 to the fixture's midnight is
    // 28,700 s, or 7.97 hours, rounded to 8.0.
    EXPECT_EQ(plain["scan_age"],
              JSON::parse(R"({"scan_id":"S2","scanned_at":"2026-03-04T16:01:40Z","age_hours":8.0})"));
    EXPECT_EQ(plain["summary"], "some_tool");

    // A scan age the tool set itself stays; the summary is always replaced.
    const JSONValue own = f.finish(JSONValue{{"scan_age", "kept"}, {"summary", "old"}, {"scan_id", "S1"}});
    EXPECT_EQ(own["scan_age"], "kept");
    EXPECT_EQ(own["summary"], "some_tool");

    // Anything but an object is returned as it is.
    EXPECT_EQ(f.finish(JSONValue::array({1, 2})), JSONValue::array({1, 2}));
    EXPECT_EQ(f.finish(JSONValue("text")), JSONValue("text"));
}

TEST(ResultFinishing, ALargePayloadIsCutButKeepsItsScanAgeAndSummary) {
    TwoScans f;
    JSONValue items = JSONValue::array();
    for (int i = 0; i < 300; ++i) items.push_back({{"path", "/data/" + std::string(90, 'x') + std::to_string(i)}});
    JSONValue payload{{"scan", {{"scan_id", "S1"}}}, {"items", items}};
    // Makes sure the input really is over the budget; otherwise the checks below would prove
    // nothing about cutting.
    ASSERT_GT(JSON::encodedSize(payload), 30'000u);
    const JSONValue done = f.finish(std::move(payload));
    EXPECT_EQ(done["output_truncated"], true);
    EXPECT_NE(done["truncation_note"].get<std::string>().find("items"), std::string::npos);
    EXPECT_LT(done["items"].size(), 300u);
    EXPECT_EQ(done["scan_age"]["scan_id"], "S1");
    EXPECT_TRUE(done.contains("summary"));
    // Measured after the scan age, summary and truncation note were added, so these count towards
    // the budget too.
    EXPECT_LE(JSON::encodedSize(done), 20'000u);
}

}  // namespace
}  // namespace velmora
