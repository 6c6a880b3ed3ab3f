/*
 * Checks three helpers that shape a tool's result: cutting a payload to a size budget, describing
 * the age of a scan, and adding shared fields to an output schema. ResultBudget halves arrays
 * until the encoded payload fits, then marks the result and names the paths it cut. The ages are
 * computed against a fixed time passed in by the test, so they do not depend on the clock.
 */
#include <gtest/gtest.h>

#include "Tools/OutputSchema.hpp"
#include "Tools/ResultBudget.hpp"
#include "Tools/ScanAge.hpp"

using namespace velmora;

namespace {

// In compact JSON a row takes width + 2 bytes for its quotes, plus a comma between rows. The
// budgets below are chosen from these sizes.
JSONValue rows(int count, int width) {
    JSONValue list = JSONValue::array();
    for (int i = 0; i < count; ++i) list.push_back(std::string(static_cast<std::size_t>(width), 'r'));
    return list;
}

ScanAge::Date at(std::int64_t seconds) { return ScanAge::Date(std::chrono::seconds(seconds)); }

}  // namespace

TEST(ResultBudget, FittingPayloadIsReturnedUnchanged) {
    JSONValue payload{{"items", rows(10, 10)}};
    const auto size = JSON::encodedSize(payload);
    // The budget is inclusive: a payload of exactly that size is left alone. One byte less is
    // enough to halve the ten rows to five.
    EXPECT_EQ(ResultBudget::fit(payload, size), payload);
    const auto cut = ResultBudget::fit(payload, size - 1);
    EXPECT_EQ(cut["output_truncated"], true);
    EXPECT_EQ(cut["items"].size(), 5u);
    EXPECT_EQ(cut["truncation_note"], "Shortened to fit the response budget: items. Use limit, cursor or filters for the rest.");
}

TEST(ResultBudget, NothingToCutIsStillMarked) {
    const JSONValue payload{{"items", rows(1, 500)}, {"text", std::string(500, 'x')}};
    // An array with one row is not cut further and texts are not shortened, so the result stays
    // above 100 bytes. The marks are still added, with no path named.
    const auto cut = ResultBudget::fit(payload, 100);
    EXPECT_EQ(cut["items"].size(), 1u);
    EXPECT_EQ(cut["truncation_note"], "Shortened to fit the response budget: . Use limit, cursor or filters for the rest.");
}

TEST(ResultBudget, HalvesTheLargestArrayFirstAndNamesEveryCutPath) {
    // Both arrays have 8 rows, but "a" takes 825 bytes and "b.c" 505, so "a" is halved first. That
    // leaves about 935 bytes, still above the 600 of the second call, so "b.c" has to be cut as
    // well.
    JSONValue payload{{"a", rows(8, 100)}, {"b", {{"c", rows(8, 60)}}}};
    // Only "a" needs cutting for a budget just below the full size.
    auto once = ResultBudget::fit(payload, JSON::encodedSize(payload) - 1);
    EXPECT_EQ(once["a"].size(), 4u);
    EXPECT_EQ(once["b"]["c"].size(), 8u);
    // A tight budget cuts both; the note lists the paths sorted.
    auto both = ResultBudget::fit(payload, 600);
    EXPECT_LT(both["a"].size(), 8u);
    EXPECT_LT(both["b"]["c"].size(), 8u);
    EXPECT_EQ(both["truncation_note"], "Shortened to fit the response budget: a, b.c. Use limit, cursor or filters for the rest.");
    // The marks are not counted against the budget, so they are removed before the size is
    // compared.
    both.erase("output_truncated");
    both.erase("truncation_note");
    EXPECT_LE(JSON::encodedSize(both), 600u);
}

TEST(ResultBudget, ArraysInsideArraysAreNeverCandidates) {
    JSONValue items = JSONValue::array();
    // One entry takes about 1160 bytes. Four exceed 3000 and two fit, so halving the outer array
    // is enough, and the entries that remain keep their 50 inner rows.
    for (int i = 0; i < 4; ++i) items.push_back(JSONValue{{"inner", rows(50, 20)}});
    const auto cut = ResultBudget::fit(JSONValue{{"items", items}}, 3000);
    EXPECT_EQ(cut["items"].size(), 2u);
    EXPECT_EQ(cut["items"][0]["inner"].size(), 50u);
}

TEST(ResultBudget, FiveRowsCutTwiceKeepTwoThenOne) {
    // Half of five rounds down to two, which takes 217 bytes and fits 300. For 150 those two are
    // halved again, leaving one row with 114 bytes.
    JSONValue payload{{"items", rows(5, 100)}};
    auto cut = ResultBudget::fit(payload, 300);
    EXPECT_EQ(cut["items"].size(), 2u);
    cut = ResultBudget::fit(payload, 150);
    EXPECT_EQ(cut["items"].size(), 1u);
    // A top-level array is cut but cannot carry the marks.
    const auto top = ResultBudget::fit(rows(8, 100), 500);
    EXPECT_TRUE(top.is_array());
    EXPECT_EQ(top.size(), 4u);
}

TEST(ScanAge, BlocksForEachKindOfScan) {
    const auto now = at(1772668800);
    EXPECT_EQ(ScanAge::json(std::nullopt, now), JSON::parse(R"({"scan_id":null,"scanned_at":null,"age_hours":null})"));
    // The scan has two times, 9 hours and 90 minutes ago. The second one, its end, decides, which
    // gives 1.5 hours.
    const auto done = ScanAge::json(ScanAge::Scan{"s1", now - std::chrono::hours(9), now - std::chrono::minutes(90)}, now);
    EXPECT_EQ(done, JSON::parse(R"({"scan_id":"s1","scanned_at":"2026-03-04T22:30:00Z","age_hours":1.5})"));
    EXPECT_TRUE(done["age_hours"].is_number_float());
    const auto future = ScanAge::json(ScanAge::Scan{"s2", std::nullopt, now + std::chrono::hours(2)}, now);
    // A scan time two hours ahead of now gives an age of 0, not -2.
    EXPECT_EQ(future["age_hours"], 0.0);
    // Without an end time the first time is used instead.
    const auto created = ScanAge::json(ScanAge::Scan{"s3", now - std::chrono::hours(3), std::nullopt}, now);
    EXPECT_EQ(created["scanned_at"], "2026-03-04T21:00:00Z");
    EXPECT_EQ(created["age_hours"], 3.0);
    // The age is a floating-point value, but a whole one is written without a fraction.
    EXPECT_EQ(JSON::compactString(created["age_hours"]), "3");
    const auto old = ScanAge::json(ScanAge::Scan{"s4", std::nullopt, std::nullopt}, now);
    EXPECT_EQ(old["note"], "This scan predates recorded scan dates; treat it as old and suggest a rescan.");
    EXPECT_TRUE(old["age_hours"].is_null());
}

TEST(OutputSchema, ScanAgeAndSummaryAreAddedOnceAndRequired) {
    const auto base = OutputSchema::object(JSONValue{{"items", OutputSchema::array()}}, {"items"});
    const auto full = OutputSchema::withSummary(OutputSchema::withScanAge(base));
    EXPECT_EQ(full["required"], JSON::strings({"items", "scan_age", "summary"}));
    EXPECT_EQ(full["properties"]["scan_age"], OutputSchema::scanAge());
    // Adding the field again must change nothing; a repeated name in the required list would show
    // up here.
    EXPECT_EQ(OutputSchema::withScanAge(full), full);
    // A schema that is not an object is passed through unchanged.
    EXPECT_EQ(OutputSchema::withScanAge(JSONValue("x")), JSONValue("x"));
    EXPECT_EQ(OutputSchema::object(JSONValue::object(), {})["required"], JSONValue::array());
    EXPECT_EQ(OutputSchema::withSummary(JSONValue{{"type", "object"}})["required"], JSON::strings({"summary"}));
}
