/*
 * Checks the stored JSON form of a growth attribution and its way back. An attribution is built in
 * memory, written with jsonString() and read again with decode(), and the tests compare exact
 * text, key order and field values. Writing drops fractions of a second, so a round trip equals
 * the original after its dates are floored. Reading is tested by damaging one good text a single
 * key at a time. The last test covers the enum texts that this format depends on.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "DiskWatch/GrowthAttribution.hpp"
#include "DiskWatch/GrowthEvent.hpp"

using namespace velmora;

namespace {

// The .999 shows how a date is shortened: cut off it gives 03:04:05Z, rounded it would give
// 03:04:06Z.
const Date kComputed =
    Date{std::chrono::seconds{1'735'787'045}} + std::chrono::milliseconds(999);  // 2025-01-02T03:04:05.999Z

// Live bytes are delta + 10 against 10 indexed, so live minus indexed equals the delta. A delta of
// 7 gives 17 live.
GrowthAttributionRow row(std::string path, std::int64_t delta, AttributionSource source) {
    return GrowthAttributionRow{std::move(path), delta,  delta + 10,   10,
                                std::nullopt,    source, std::nullopt, false};
}

// The keys of an object in the order the stored text writes them.
std::vector<std::string> keysInText(const std::string& text) {
    // ordered_json keeps the keys in the order of the text. Plain nlohmann::json sorts them
    // itself, so a wrongly ordered text would still pass.
    auto object = nlohmann::ordered_json::parse(text);
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
    return keys;
}

TEST(GrowthAttribution, WithoutOptionalFieldsItStoresExactlyFiveSortedKeys) {
    GrowthAttribution attribution(AttributionState::unavailable, {}, 31, kComputed);
    // The sum comes from the rows, so without rows it is 0 even though the event's delta is 31.
    EXPECT_EQ(attribution.attributedBytes, 0);
    auto text = attribution.jsonString();
    ASSERT_TRUE(text);
    EXPECT_EQ(
        *text,
        "{\"attributedBytes\":0,\"computedAt\":\"2025-01-02T03:04:05Z\",\"eventDeltaBytes\":31,\"rows\":[],"
        "\"state\":\"unavailable\"}");
}

TEST(GrowthAttribution, EveryObjectIsWrittenWithSortedKeysAndReadsBack) {
    JournalReplayReport report;
    report.eventsSeen = 4;
    // Above the largest signed 64-bit value, so the id survives only if it is written and read as
    // unsigned.
    report.lastEventId = (std::uint64_t{1} << 63) + 1;
    report.historyDone = true;
    report.mustScanPaths = {"/home/u/a"};
    auto withSignature = row("/home/u/.cache", 7, AttributionSource::journal);
    withSignature.signature = "Caches";
    withSignature.events = 12;
    withSignature.truncated = true;
    GrowthAttribution attribution(AttributionState::complete,
                                  {withSignature, row("/home/u/Downloads", 5, AttributionSource::hotFolder)},
                                  12, kComputed, report, std::nullopt, 0, std::string("scan-9"),
                                  kComputed - std::chrono::hours(2));
    // 7 + 5 from the two rows.
    EXPECT_EQ(attribution.attributedBytes, 12);
    auto text = attribution.jsonString();
    ASSERT_TRUE(text);
    EXPECT_EQ(keysInText(*text),
              (std::vector<std::string>{"attributedBytes", "computedAt", "eventDeltaBytes", "indexScanId",
                                        "indexedAt", "journal", "localSnapshotCount", "rows", "state"}));
    // Ordered again, because dump() of a nested object must give back its keys as they were
    // stored.
    auto parsed = nlohmann::ordered_json::parse(*text);
    EXPECT_EQ(keysInText(parsed["rows"][0].dump()),
              (std::vector<std::string>{"deltaBytes", "events", "indexedBytes", "liveBytes", "path",
                                        "signature", "source", "truncated"}));
    // This row has neither signature nor events, and both keys are left out instead of being
    // written as null.
    EXPECT_EQ(
        keysInText(parsed["rows"][1].dump()),
        (std::vector<std::string>{"deltaBytes", "indexedBytes", "liveBytes", "path", "source", "truncated"}));
    EXPECT_EQ(
        keysInText(parsed["journal"].dump()),
        (std::vector<std::string>{"budgetExhausted", "eventsSeen", "failed", "historyDone", "idsWrapped",
                                  "lastEventId", "mustScanPaths", "mustScanSubDirs", "rootChanged"}));
    // Two hours before kComputed is 01:04:05.999, cut to the whole second like computedAt.
    EXPECT_EQ(parsed["indexedAt"], "2025-01-02T01:04:05Z");

    auto decoded = GrowthAttribution::decode(*text);
    ASSERT_TRUE(decoded);
    GrowthAttribution expected = attribution;
    // The text holds no fractions, so the expected copy must lose its 999 ms or the comparison
    // would fail.
    expected.computedAt = std::chrono::floor<std::chrono::seconds>(kComputed);  // whole seconds
    expected.indexedAt = std::chrono::floor<std::chrono::seconds>(*attribution.indexedAt);
    EXPECT_EQ(*decoded, expected);
    EXPECT_FALSE(decoded->discardCursor());
}

TEST(GrowthAttribution, ReadingIsStrict) {
    const std::string good =
        *GrowthAttribution(AttributionState::partial, {row("/home/u/x", 5, AttributionSource::devCache)}, 5,
                           kComputed)
             .jsonString();
    // Parses the good text afresh for each edit, so the changes don't add up and a refusal comes
    // from that one edit.
    auto edited = [&](auto edit) {
        auto object = nlohmann::json::parse(good);
        edit(object);
        return GrowthAttribution::decode(object.dump());
    };
    EXPECT_TRUE(GrowthAttribution::decode(good));
    // A stored sum is taken as it is.
    EXPECT_EQ(edited([](auto& o) { o["attributedBytes"] = 99; })->attributedBytes, 99);
    // Optional row keys may be missing; a missing required key is not.
    EXPECT_FALSE(edited([](auto& o) { o["rows"][0].erase("truncated"); }));
    // An optional key may be absent, but an unknown text in it refuses the whole attribution
    // instead of being dropped.
    EXPECT_FALSE(edited([](auto& o) { o["fallbackReason"] = "gremlins"; }));
    EXPECT_FALSE(edited([](auto& o) { o["rows"][0]["source"] = "guess"; }));
    EXPECT_FALSE(edited([](auto& o) { o["state"] = "done"; }));
    // Numbers must be JSON integers: neither the string "5" nor the fraction 5.5 is converted.
    EXPECT_FALSE(edited([](auto& o) { o["eventDeltaBytes"] = "5"; }));
    EXPECT_FALSE(edited([](auto& o) { o["rows"][0]["deltaBytes"] = 5.5; }));
    // The date lacks the T and the Z of the stored form.
    EXPECT_FALSE(edited([](auto& o) { o["computedAt"] = "2025-01-02 03:04:05"; }));
    // The journal may be absent, but once present it needs its own keys.
    EXPECT_FALSE(edited([](auto& o) { o["journal"] = nlohmann::json::object(); }));
    EXPECT_FALSE(GrowthAttribution::decode("not json"));
    EXPECT_TRUE(edited([](auto& o) { o["fallbackReason"] = "idsWrapped"; })->discardCursor());
    EXPECT_TRUE(edited([](auto& o) { o["fallbackReason"] = "volumeChanged"; })->discardCursor());

    // An event without attribution text has no attribution, and one whose text lacks required
    // keys, such as "{}", gives none either.
    GrowthEvent event;
    EXPECT_FALSE(event.attribution());
    event.attributionJSON = good;
    EXPECT_TRUE(event.attribution());
    event.attributionJSON = "{}";
    EXPECT_FALSE(event.attribution());
}

TEST(GrowthAttribution, EnumTextsRoundTrip) {
    // Stored texts are read back through these functions, so each listed value must map to a text
    // that leads back to itself. A value missing from its list is not checked here.
    for (auto v : allAttributionStates) EXPECT_EQ(attributionStateFromRaw(rawValue(v)), v);
    for (auto v : allAttributionSources) EXPECT_EQ(attributionSourceFromRaw(rawValue(v)), v);
    for (auto v : allAttributionFallbackReasons) EXPECT_EQ(attributionFallbackReasonFromRaw(rawValue(v)), v);
    for (auto v : allWatchEventKinds) EXPECT_EQ(watchEventKindFromRaw(rawValue(v)), v);
    EXPECT_EQ(rawValue(AttributionFallbackReason::noHistoryDone), "noHistoryDone");
    // Case counts: a capital letter makes the text unknown.
    EXPECT_FALSE(watchEventKindFromRaw("Growth"));
}

}  // namespace
