// The shared growth payloads (the event object, the thinning of samples) and
// the argument checks of explain_growth.
#include <gtest/gtest.h>

#include "GrowthRows.hpp"
#include "IndexRows.hpp"
#include "Investigation/GrowthExplanationDocument.hpp"
#include "Tools/GrowthTools.hpp"

namespace velmora {
namespace {

using test::GB;
using test::dateAt;

// Builds an open growth event with no end, no baseline and no explanation. Each test then sets
// just the fields it is about.
GrowthEvent growthEvent() {
    GrowthEvent e;
    e.id = 7;
    e.volumeUUID = "V";
    e.kind = WatchEventKind::growth;
    e.openedAt = dateAt(1772668800);  // 2026-03-05T00:00:00Z
    e.deltaBytes = 31 * GB;
    e.thresholdBytes = 30 * GB;
    e.attributionState = AttributionState::partial;
    return e;
}

// Encodes a real explanation, so the text has the form the decoder expects. The optional is
// dereferenced unchecked, which relies on encoding to succeed for these small documents.
std::string savedExplanation(const std::string& headline) {
    GrowthExplanation explanation;
    explanation.headline = headline;
    explanation.totalBytes = 5;
    return *GrowthExplanationDocument::encode(explanation);
}

TEST(GrowthPayload, AGrowthEventShowsItsGrowthAndSinceOnlyWithABaseline) {
    test::ScopedTimeZone zone("UTC");
    GrowthEvent open = growthEvent();
    // The whole object is compared, so an extra member such as "since" or "headline" would fail
    // here too.
    EXPECT_EQ(GrowthTools::eventJSON(open, true),
              (JSONValue{{"id", 7},
                         {"kind", "growth"},
                         {"opened_at", "2026-03-05T00:00:00Z"},
                         {"closed_at", nullptr},
                         {"open", true},
                         {"attribution_state", "partial"},
                         {"delta", {{"bytes", 31 * GB}, {"human", "31.00 GB"}}},
                         {"threshold", {{"bytes", 30 * GB}, {"human", "30.00 GB"}}}}));

    GrowthEvent closed = growthEvent();
    closed.closedAt = dateAt(1772672400);
    VolumeSample baseline;
    // Exactly one day before the event opened; a baseline is what makes "since" appear.
    baseline.takenAt = dateAt(1772582400);
    closed.baseline = baseline;
    const JSONValue json = GrowthTools::eventJSON(closed, true);
    EXPECT_EQ(json["closed_at"], "2026-03-05T01:00:00Z");
    EXPECT_EQ(json["open"], false);
    EXPECT_EQ(json["since"], "2026-03-04T00:00:00Z");

    // In another zone the dates carry its offset.
    test::ScopedTimeZone paris("Europe/Paris");
    EXPECT_EQ(GrowthTools::eventJSON(closed, true)["opened_at"], "2026-03-05T01:00:00+01:00");
}

TEST(GrowthPayload, ALowFreeEventShowsFreeSpaceAndItsLimitOnly) {
    test::ScopedTimeZone zone("UTC");
    GrowthEvent low = growthEvent();
    // The kind changes the meaning of the same two fields: deltaBytes is now the free space and
    // thresholdBytes the limit, so they are printed under other names.
    low.kind = WatchEventKind::lowFree;
    low.deltaBytes = 12 * GB;
    low.thresholdBytes = 20 * GB;
    VolumeSample baseline;
    // A baseline is set on purpose, to show that "since" is left out because of the kind and not
    // for want of a baseline.
    low.baseline = baseline;
    const JSONValue json = GrowthTools::eventJSON(low, true);
    EXPECT_EQ(json["kind"], "lowFree");
    EXPECT_EQ(json["free"]["bytes"], 12 * GB);
    EXPECT_EQ(json["limit"]["bytes"], 20 * GB);
    for (const char* key : {"delta", "threshold", "since", "headline"}) EXPECT_FALSE(json.contains(key)) << key;
}

// The headline is read on its own, apart from the rest of the stored text. Wrong types, broken
// JSON and an array in place of an object all leave the member out and raise no error.
TEST(GrowthPayload, TheHeadlineComesOnlyFromANonEmptyStoredText) {
    test::ScopedTimeZone zone("UTC");
    const struct {
        std::optional<std::string> saved;
        std::optional<std::string> headline;
    } cases[] = {
        {std::nullopt, std::nullopt},
        {savedExplanation("Xcode grew 12 GB"), "Xcode grew 12 GB"},
        {savedExplanation(""), std::nullopt},
        {R"({"headline": 42})", std::nullopt},
        {"not json", std::nullopt},
        {R"(["headline"])", std::nullopt},
        // Saved by an older build: the rest no longer reads, the headline still does.
        {R"({"headline": "Downloads grew", "facts": 3})", "Downloads grew"},
    };
    for (const auto& c : cases) {
        GrowthEvent e = growthEvent();
        e.explanationJSON = c.saved;
        const JSONValue json = GrowthTools::eventJSON(e, true);
        if (c.headline) {
            EXPECT_EQ(json["headline"], *c.headline) << c.saved.value_or("(none)");
        } else {
            EXPECT_FALSE(json.contains("headline")) << c.saved.value_or("(none)");
        }
        // The second argument switches the headline off, even for a text that has a valid one.
        EXPECT_FALSE(GrowthTools::eventJSON(e, false).contains("headline"));
    }
    // Reading the full explanation is stricter: the same text that still yields a headline is
    // refused here, because its facts are a number and not a list.
    EXPECT_FALSE(GrowthTools::decodeExplanation(std::string(R"({"headline": "Downloads grew", "facts": 3})")));
    EXPECT_TRUE(GrowthTools::decodeExplanation(savedExplanation("Xcode grew 12 GB")));
}

TEST(GrowthPayload, ThinningKeepsTheEndsAndSpreadsEvenly) {
    std::vector<VolumeSample> samples(1000);
    // Ids equal to the positions show which samples were kept.
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i].id = static_cast<std::int64_t>(i);
    const auto thinned = GrowthTools::thin(samples, 240);
    ASSERT_EQ(thinned.size(), 240u);
    EXPECT_EQ(*thinned.front().id, 0);
    EXPECT_EQ(*thinned.back().id, 999);
    for (std::size_t i = 0; i < thinned.size(); ++i) {
        // 999 / 239 is about 4.18, so the kept positions begin 0, 4, 8, 13. Each is computed from
        // the index anew rather than by adding rounded steps, so the error does not build up and
        // the last is exactly 999.
        EXPECT_EQ(*thinned[i].id, std::llround(999.0 / 239.0 * static_cast<double>(i))) << i;
    }
    // As many samples as the limit allows are returned as they are.
    const std::vector<VolumeSample> few(samples.begin(), samples.begin() + 240);
    EXPECT_EQ(GrowthTools::thin(few, 240), few);
    // A limit below two cannot hold both ends, and the spacing would divide by limit - 1, so the
    // samples come back unthinned.
    EXPECT_EQ(GrowthTools::thin(samples, 1), samples);
    EXPECT_EQ(GrowthTools::thin(samples, 0), samples);
}

TEST(ExplainGrowth, RefusesArgumentsThatNameNoSingleSubject) {
    test::ToolFixture f;
    // An event_id of null counts as not given. Nothing is coerced: 2.5 is not rounded and "7" is
    // not parsed. 2147483648 is one above the upper bound, 2026-02-30 has the right form but does
    // not exist, and 2026-3-5 lacks its leading zeros.
    const struct {
        JSONValue arguments;
        std::string message;
    } cases[] = {
        {JSONValue{{"event_id", 3}, {"day", ""}}, "Pass either event_id or day, not both"},
        {JSONValue{{"event_id", 3}, {"day", "2026-03-05"}}, "Pass either event_id or day, not both"},
        {JSONValue{{"day", ""}}, "Pass event_id or day (YYYY-MM-DD)"},
        {JSONValue{{"day", "  "}}, "Pass event_id or day (YYYY-MM-DD)"},
        {JSONValue::object(), "Pass event_id or day (YYYY-MM-DD)"},
        {JSONValue{{"event_id", nullptr}}, "Pass event_id or day (YYYY-MM-DD)"},
        {JSONValue{{"day", "2026-02-30"}}, "day must be a real calendar date in the form YYYY-MM-DD"},
        {JSONValue{{"day", "2026-3-5"}}, "day must be a real calendar date in the form YYYY-MM-DD"},
        {JSONValue{{"day", 20260305}}, "day must be a string"},
        {JSONValue{{"event_id", 0}}, "event_id must be an integer between 1 and 2147483647"},
        {JSONValue{{"event_id", 2.5}}, "event_id must be an integer between 1 and 2147483647"},
        {JSONValue{{"event_id", "7"}}, "event_id must be an integer between 1 and 2147483647"},
        {JSONValue{{"event_id", 2147483648LL}}, "event_id must be an integer between 1 and 2147483647"},
    };
    for (const auto& c : cases) EXPECT_EQ(test::invalidParams(f, "explain_growth", c.arguments), c.message) << c.arguments;
}

TEST(ExplainGrowth, ADayWithBlanksAroundItIsTrimmedBeforeItIsRead) {
    test::ScopedTimeZone zone("UTC");
    test::ToolFixture f;
    // A day is explained from a scan, so one has to exist even though only the subject is checked.
    test::completeScan(f, "SCAN", {{f.home() + "/a.txt", 10}});
    // The first case has a blank before the date and a tab after it. In the second a null event_id
    // stands beside a day and must not count as passing both.
    for (const JSONValue& arguments : {JSONValue{{"day", " 2026-03-05\t"}}, JSONValue{{"event_id", nullptr}, {"day", "2026-03-05"}}}) {
        const JSONValue p = test::payloadOf(f, "explain_growth", arguments);
        EXPECT_EQ(p["subject"]["day"], "2026-03-05");
        EXPECT_EQ(p["subject"]["start"], "2026-03-05T00:00:00Z");
        // The end of the day is the next local midnight.
        EXPECT_EQ(p["subject"]["end"], "2026-03-06T00:00:00Z");
    }
}

}  // namespace
}  // namespace velmora
