/*
 * Rule settings and rule state are saved to a defaults file in a temporary folder and loaded
 * again. Some tests read the raw file with the jq program, so that the stored format is checked
 * apart from the code that wrote it. Others plant stored text by hand to see what loading does
 * with odd or broken values. Rules and state are each kept as one JSON text inside the JSON file,
 * while the weekly flag is a value of its own. Limits pass through the same clamping whether they
 * are loaded, built or edited.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "DiskWatch/WatchRuleSettings.hpp"
#include "DiskWatch/WatchRuleState.hpp"
#include "DiskWatchFixtures.hpp"
#include "TestSupport.hpp"

using namespace velmora;
using namespace velmora::test;

namespace {

using RuleKeys = WatchRuleSettings::Keys;

// Gives each test a defaults file of its own. The folder comes first so that it outlives the
// defaults object.
struct RuleDefaults {
    TempDir dir;
    UserDefaults defaults{dir / "velmora/defaults.json"};

    // Needs jq on the machine. With -r a text is printed without its quotes, and jq ends its
    // output with a line break, which is why the expected texts end in one.
    std::string jq(const std::string& filter) {
        auto result = runProgram("jq", {"-r", filter, defaults.file().string()});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        return result.out;
    }
};

// Flattens the rules to pairs in their stored order, which lets the tests compare content and
// order at once.
std::vector<std::pair<std::string, std::int64_t>> rulesOf(const WatchRuleSettings& settings) {
    std::vector<std::pair<std::string, std::int64_t>> result;
    for (const auto& rule : settings.rules()) result.emplace_back(rule.source(), rule.limitBytes());
    return result;
}

}  // namespace

TEST(WatchRuleSettings, SavedRulesAreOneJSONTextWithSortedKeysAndWholeGigabytes) {
    RuleDefaults d;
    WatchRuleSettings settings;
    settings.setLimit(20 * GB, "Docker");
    settings.setWeeklySummary(true);
    settings.save(d.defaults);
    // The key contains dots, so the filter quotes it; unquoted, jq would look for nested objects.
    // The type is a string because the list is stored as text.
    EXPECT_EQ(d.jq(".\"velmora.watch.rules\" | type"), "string\n");
    EXPECT_EQ(d.jq(".\"velmora.watch.rules\""), "[{\"limitGB\":20,\"source\":\"Docker\"}]\n");
    EXPECT_EQ(d.jq(".\"velmora.watch.weekly\""), "true\n");
    EXPECT_EQ(WatchRuleSettings::load(d.defaults), settings);

    // An empty list is written as an empty array, not removed.
    WatchRuleSettings().save(d.defaults);
    EXPECT_EQ(d.jq(".\"velmora.watch.rules\""), "[]\n");
    EXPECT_EQ(d.jq(".\"velmora.watch.weekly\""), "false\n");
}

TEST(WatchRuleSettings, StoredLimitsLoadClampedAndBadEntriesDropped) {
    RuleDefaults d;
    // 0.4 rises to the minimum of 1 GB, 1.5 rounds up to 2, and 2500 and 1e300 stop at 2000. Zero
    // and negative limits are dropped here instead of being raised to 1 GB, and so is the empty
    // name. Of the two Docker entries the first one stays.
    const std::string stored = R"([
        {"source":"A","limitGB":0.4}, {"source":"B","limitGB":1.5}, {"source":"C","limitGB":2500},
        {"source":"D","limitGB":1e300}, {"source":"E","limitGB":0}, {"source":"F","limitGB":-3},
        {"source":"","limitGB":5}, {"source":"Docker","limitGB":10}, {"source":"Docker","limitGB":30}])";
    d.defaults.set(RuleKeys::rules, stored);
    EXPECT_EQ(rulesOf(WatchRuleSettings::load(d.defaults)),
              (std::vector<std::pair<std::string, std::int64_t>>{
                  {"A", 1 * GB}, {"B", 2 * GB}, {"C", 2000 * GB}, {"D", 2000 * GB}, {"Docker", 10 * GB}}));
}

TEST(WatchRuleSettings, UnreadableRulesReadAsNoneButTheWeeklyFlagIsStillRead) {
    // These are faults of form, not of range: a single entry that does not decode voids the whole
    // list, so Docker's good entry is lost along with Xcode's.
    const nlohmann::json unreadable[] = {
        "not json",
        R"({"source":"Docker","limitGB":20})",                            // not an array
        R"([{"source":"Docker","limitGB":20},{"source":"Xcode"}])",       // one entry lacks its limit
        R"([{"source":"Docker","limitGB":"20"}])",                        // a limit that is a text
        R"([{"source":7,"limitGB":20}])",                                 // a source that is a number
        nlohmann::json::array({{{"source", "Docker"}, {"limitGB", 20}}}),  // an array value, not a text
    };
    for (const auto& value : unreadable) {
        RuleDefaults d;
        d.defaults.set(RuleKeys::rules, value);
        // The flag is stored as a text here and still has to read as true, even though the rules
        // beside it fail.
        d.defaults.set(RuleKeys::weeklySummary, "YES");
        const auto settings = WatchRuleSettings::load(d.defaults);
        EXPECT_TRUE(settings.rules().empty()) << value.dump();
        EXPECT_TRUE(settings.weeklySummary()) << value.dump();
    }
    RuleDefaults empty;
    // Nothing stored at all is the same as the defaults.
    EXPECT_EQ(WatchRuleSettings::load(empty.defaults), WatchRuleSettings::defaults());
}

TEST(WatchRuleSettings, LimitsAreClampedToWholeGigabytesWithinTheRange) {
    struct Case {
        double bytes;
        std::int64_t limit;
    };
    // Limits round to the nearest GB with halves going up: 2.5 GB becomes 3, and one byte less
    // becomes 2. Multiplying 1e308 by 10 overflows to infinity, which ends at the upper or lower
    // bound according to its sign.
    const Case cases[] = {
        {2'500'000'000, 3 * GB},   {2'499'999'999, 2 * GB}, {0, 1 * GB},
        {-5e18, 1 * GB},           {9.2e18, 2000 * GB},     {1e308 * 10, 2000 * GB},
        {-1e308 * 10, 1 * GB},     {1'499'999'999, 1 * GB}, {2'000'500'000'000, 2000 * GB},
    };
    for (const auto& c : cases) EXPECT_EQ(WatchRuleSettings::clampLimit(c.bytes), c.limit) << c.bytes;
    // The extremes of the integer type must be clamped without overflowing on the way.
    EXPECT_EQ(WatchRuleSettings::clampLimit(std::numeric_limits<std::int64_t>::max()), 2000 * GB);
    EXPECT_EQ(WatchRuleSettings::clampLimit(std::numeric_limits<std::int64_t>::min()), 1 * GB);
    // The constructor clamps too, so a rule cannot hold a limit outside the range.
    EXPECT_EQ(WatchRule("Docker", 2'500'000'000).limitBytes(), 3 * GB);
}

TEST(WatchRuleSettings, EditsKeepOneRulePerSourceInTheOrderAdded) {
    // Docker appears twice; the first limit, 10 GB, is kept.
    WatchRuleSettings settings({WatchRule("Docker", 10 * GB), WatchRule("Xcode", 5 * GB),
                                WatchRule("Docker", 30 * GB)},
                               false);
    EXPECT_EQ(rulesOf(settings), (std::vector<std::pair<std::string, std::int64_t>>{{"Docker", 10 * GB},
                                                                                    {"Xcode", 5 * GB}}));
    // An existing source changes in place, so Xcode stays second, with 2.5 GB rounded to 3.
    settings.setLimit(2'500'000'000, "Xcode");
    // A new source goes to the end. A limit of 0 set by an edit becomes 1 GB, where a stored 0
    // would drop the rule.
    settings.setLimit(0, "Node");
    EXPECT_EQ(rulesOf(settings), (std::vector<std::pair<std::string, std::int64_t>>{
                                     {"Docker", 10 * GB}, {"Xcode", 3 * GB}, {"Node", 1 * GB}}));
    EXPECT_EQ(settings.sources(), (std::set<std::string>{"Docker", "Node", "Xcode"}));

    const auto before = settings;
    // Removing a source that has no rule leaves the settings equal to what they were.
    settings.remove("Ollama");
    EXPECT_EQ(settings, before);
    EXPECT_EQ(settings.limit("Ollama"), std::nullopt);
    settings.remove("Docker");
    EXPECT_EQ(settings.limit("Docker"), std::nullopt);
    EXPECT_EQ(settings.limit("Node"), 1 * GB);
}

TEST(WatchRuleSettings, SuggestedLimitsClimbTheLadderAboveTheCurrentSize) {
    using Limits = std::vector<std::int64_t>;
    // The current size is not offered itself: at 20 GB the ladder starts with 30.
    EXPECT_EQ(WatchRuleSettings::suggestedLimits(20 * GB, 4), (Limits{30 * GB, 50 * GB, 75 * GB, 100 * GB}));
    EXPECT_EQ(WatchRuleSettings::suggestedLimits(0, 1), (Limits{1 * GB}));
    // One rung is left above 1000 GB, so the list is shorter than the four asked for; at 2000 GB
    // it is empty.
    EXPECT_EQ(WatchRuleSettings::suggestedLimits(1000 * GB, 4), (Limits{2000 * GB}));
    EXPECT_EQ(WatchRuleSettings::suggestedLimits(2000 * GB, 4), Limits{});
    EXPECT_EQ(WatchRuleSettings::suggestedLimits(-1, 0), Limits{});
}

// The detectors this system runs: no Xcode on Linux.
TEST(WatchRuleSettings, SourcesAreTheCatalogsNamesInDisplayOrder) {
    EXPECT_EQ(WatchRuleSettings::availableSources(),
              (std::vector<std::string>{"Cargo+Go", "ClaudeCode", "Codex", "Cursor", "Docker", "DockerModels",
                                        "GeminiCLI", "Gradle+Maven", "Homebrew", "HuggingFace", "IDECache",
                                        "LMStudio", "Node", "Ollama", "VSCode"}));
    EXPECT_EQ(WatchRuleSettings::displayName("Cargo+Go"), "Cargo and Go");
    // A name the catalog does not know is shown as it stands.
    EXPECT_EQ(WatchRuleSettings::displayName("Unknown"), "Unknown");
}

namespace {

// Between them the two sources cover both forms: Docker has every notice field filled, while
// Ollama has none and is marked for scans only.
WatchRuleState sampleState() {
    WatchRuleState state;
    WatchRuleState::Source docker{31 * GB, minute(10), WatchRuleState::Origin::scan, 20 * GB, 1, 31 * GB,
                                  minute(5),   false};
    // Half a second past the minute: dates keep their fraction.
    WatchRuleState::Source ollama{4 * GB, minute(20) + std::chrono::milliseconds(500), WatchRuleState::Origin::live,
                                  std::nullopt, std::nullopt, std::nullopt, std::nullopt, true};
    state.sources = {{"Docker", docker}, {"Ollama", ollama}};
    state.weekStartedAt = minute(0);
    state.weekBaseline = {{"Docker", 25 * GB}};
    state.weekBaselineAt = {{"Docker", minute(1)}};
    return state;
}

}  // namespace

TEST(WatchRuleState, RoundTripsThroughOneSortedJSONTextWithDatesInSeconds) {
    RuleDefaults d;
    const auto state = sampleState();
    state.save(d.defaults);
    EXPECT_EQ(d.jq(".\"velmora.watch.ruleState\" | type"), "string\n");
    const std::string text = d.jq(".\"velmora.watch.ruleState\"");
    const std::int64_t start = 1772323200;  // 2026-03-01 00:00 UTC
    // Doubled braces are fmt's way of writing a single one; the plain pairs take the times below
    // in turn. Docker's last notice at minute 5 is start + 300, and Ollama's measurement at minute
    // 20 is start + 1200, followed by the literal .5 for its half second.
    EXPECT_EQ(text, fmt::format(R"({{"sources":{{"Docker":{{"currentBytes":31000000000,"lastNotifiedAt":{},)"
                                R"("measuredAt":{},"notifiedBytes":31000000000,"notifiedLevel":1,)"
                                R"("notifiedLimitBytes":20000000000,"origin":"scan","scanOnly":false}},)"
                                R"("Ollama":{{"currentBytes":4000000000,"measuredAt":{}.5,"origin":"live",)"
                                R"("scanOnly":true}}}},"weekBaseline":{{"Docker":25000000000}},)"
                                R"("weekBaselineAt":{{"Docker":{}}},"weekStartedAt":{}}})"
                                "\n",
                                start + 300, start + 600, start + 1200, start + 60, start));
    EXPECT_EQ(WatchRuleState::load(d.defaults), state);

    // No week and no notices: those keys are left out; the maps are always written.
    WatchRuleState bare;
    // The empty braces leave all four notice fields unset, and their keys must then be missing
    // from the text instead of being written as null.
    bare.sources["Node"] = {0, minute(0), WatchRuleState::Origin::scan, {}, {}, {}, {}, false};
    bare.save(d.defaults);
    EXPECT_EQ(d.jq(".\"velmora.watch.ruleState\""),
              fmt::format(R"({{"sources":{{"Node":{{"currentBytes":0,"measuredAt":{},"origin":"scan",)"
                          R"("scanOnly":false}}}},"weekBaseline":{{}},"weekBaselineAt":{{}}}})"
                          "\n",
                          start));
    EXPECT_EQ(WatchRuleState::load(d.defaults), bare);
}

TEST(WatchRuleState, AStateThatDoesNotDecodeLoadsEmptyAndIsReplacedByTheNextSave) {
    // This source decodes by itself, so where it is used below the failure comes from the key
    // added after it.
    const std::string source = R"("Docker":{"currentBytes":5,"measuredAt":1,"origin":"scan","scanOnly":false})";
    // One fault anywhere empties the whole state. Among them are a byte count with a fraction, one
    // too large for a signed 64-bit integer, a time beyond what a date can hold, and an array
    // where a map belongs.
    const std::string unreadable[] = {
        R"({"sources":{"Docker":{"currentBytes":5,"measuredAt":1,"origin":"scan"}}})",  // no scanOnly
        R"({"sources":{"Docker":{"currentBytes":5,"measuredAt":1,"origin":"disk","scanOnly":false}}})",
        R"({"sources":{"Docker":{"currentBytes":5.5,"measuredAt":1,"origin":"scan","scanOnly":false}}})",
        R"({"sources":{"Docker":{"currentBytes":5,"measuredAt":"today","origin":"scan","scanOnly":false}}})",
        R"({"sources":{"Docker":{"currentBytes":5,"measuredAt":1e300,"origin":"scan","scanOnly":false}}})",
        R"({"sources":{"Docker":{"currentBytes":18446744073709551615,"measuredAt":1,"origin":"scan","scanOnly":false}}})",
        "{\"sources\":{" + source + "},\"weekBaseline\":[]}",
        "{\"sources\":{" + source + "},\"weekStartedAt\":\"2026\"}",
        "[1,2]",
        "{not json",
    };
    for (const auto& text : unreadable) {
        RuleDefaults d;
        d.defaults.set(WatchRuleState::key, text);
        EXPECT_EQ(WatchRuleState::load(d.defaults), WatchRuleState{}) << text;
        const auto state = sampleState();
        // A stored text that cannot be read must not stop the next save from replacing it.
        state.save(d.defaults);
        EXPECT_EQ(WatchRuleState::load(d.defaults), state) << text;
    }
}

TEST(WatchRuleState, MissingMapsAndNoticeKeysReadAsEmpty) {
    RuleDefaults d;
    // An explicit null counts the same as a missing key. The maps and the week's start are left
    // out altogether.
    d.defaults.set(WatchRuleState::key,
                   R"({"sources":{"Docker":{"currentBytes":5,"measuredAt":1.25,"origin":"live","scanOnly":true,)"
                   R"("notifiedLevel":null}}})");
    const auto state = WatchRuleState::load(d.defaults);
    ASSERT_EQ(state.sources.size(), 1u);
    const auto& docker = state.sources.at("Docker");
    EXPECT_EQ(docker.currentBytes, 5);
    // 1.25 seconds are 1,250,000 microseconds, so the fraction is kept on loading.
    EXPECT_EQ(docker.measuredAt, Date{std::chrono::microseconds{1'250'000}});
    EXPECT_EQ(docker.origin, WatchRuleState::Origin::live);
    EXPECT_TRUE(docker.scanOnly);
    EXPECT_EQ(docker.notifiedLevel, std::nullopt);
    EXPECT_TRUE(state.weekBaseline.empty());
    EXPECT_TRUE(state.weekBaselineAt.empty());
    EXPECT_EQ(state.weekStartedAt, std::nullopt);
}

TEST(WatchRuleState, ANameThatIsNotUTF8LeavesTheStoredStateAsItWas) {
    RuleDefaults d;
    const auto state = sampleState();
    state.save(d.defaults);
    WatchRuleState bad = state;
    // The byte 0xff cannot occur in UTF-8, so this name cannot be written as JSON text.
    bad.sources["bad\xff"] = bad.sources.at("Docker");
    // The save has to give up without throwing and before it touches the stored value.
    bad.save(d.defaults);
    EXPECT_EQ(WatchRuleState::load(d.defaults), state);

    WatchRuleSettings rules;
    rules.setLimit(20 * GB, "Docker");
    rules.save(d.defaults);
    WatchRuleSettings badRules = rules;
    badRules.setLimit(5 * GB, "bad\xff");
    badRules.setWeeklySummary(true);
    badRules.save(d.defaults);
    const auto loaded = WatchRuleSettings::load(d.defaults);
    // The rules text is not replaced, so the earlier Docker rule is still the one loaded.
    EXPECT_EQ(rulesOf(loaded), rulesOf(rules));
    EXPECT_TRUE(loaded.weeklySummary());  // the flag is written in any case
}
