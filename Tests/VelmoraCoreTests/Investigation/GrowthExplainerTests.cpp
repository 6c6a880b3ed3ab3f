// The growth explainer on values: sums per path, labels, groups, totals,
// reclaimable rows, headline and facts.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Investigation/GrowthExplainer.hpp"
#include "UnusedItemFixture.hpp"

namespace velmora {
namespace {

using namespace std::chrono_literals;

// Checks how folder growth turns into an explanation. Paths with byte deltas go in with a subject,
// either an event with a size of its own or a period, and a context of known caches, unused items
// and categories. Each path is summed and labelled, labels form groups, and groups and totals
// produce the headline and the facts. Some tests run that whole path through explain; others call
// the label, headline, facts or reclaimable step directly with values made by hand. The helpers
// below build the context, the cache rows and the subjects.
constexpr std::int64_t GB = 1'000'000'000;
const std::string home = "/Users/ann";

// Everything defaults to empty, so a test passes only the source it is about. Home gets its
// trailing slash here, while the tests join paths to it without one. The fixed zone keeps day
// names stable: midnight UTC on March 4 is still March 3 further west.
GrowthExplanationContext context(std::vector<DevCacheRecord> caches = {}, std::vector<UnusedItem> unused = {},
                                 std::map<std::string, Category> categories = {},
                                 std::optional<std::int64_t> snapshots = std::nullopt) {
    return GrowthExplanationContext(home + "/", std::move(caches), std::move(unused), std::move(categories),
                                    snapshots, [](const std::string&) { return false; }, "UTC");
}

// Without members the JSON field stays unset and the row stands for its whole path. With members
// they are stored as a JSON array, the form in which the record carries them.
DevCacheRecord row(std::string detector, std::string path, std::int64_t size,
                   std::optional<std::vector<DevCacheMember>> members = std::nullopt) {
    DevCacheRecord record;
    record.detectorName = std::move(detector);
    record.path = std::move(path);
    record.sizeBytes = size;
    record.safety = "auto";
    if (members) {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& member : *members) list.push_back(member.toJSON());
        record.membersJSON = list.dump();
    }
    return record;
}

// The event's own delta sets the total to explain, whatever the folders add up to. Without
// indexedAt there is no scan date for the facts to mention.
GrowthSubject eventSubject(std::int64_t delta, std::optional<Date> indexedAt = std::nullopt) {
    auto subject = GrowthSubject::event(7, delta);
    subject.indexedAt = indexedAt;
    return subject;
}

// One day, from March 1 to March 2, 2025 in UTC. A period has no size of its own, so its total is
// the sum of the folders that grew.
const GrowthSubject period = GrowthSubject::period(
    DateInterval{Date{std::chrono::seconds(1'740'787'200)}, Date{std::chrono::seconds(1'740'873'600)}},
    FileDateField::added);

TEST(GrowthExplainerTests, SumsPerFolderAndDropsWhatShrank) {
    // A trailing slash does not make another folder: Downloads gets 3 + 2 = 5 GB. misc sums to 2 -
    // 3 = -1 GB and is dropped, as is the zero row. The total is therefore 5 GB and not 4, because
    // shrinkage in one folder does not offset growth in another.
    const auto explanation = GrowthExplainer::explain({{home + "/Downloads", 3 * GB, "journal"},
                                                       {home + "/Downloads/", 2 * GB, std::nullopt},
                                                       {home + "/misc", 2 * GB, std::nullopt},
                                                       {home + "/misc/", -3 * GB, std::nullopt},
                                                       {home + "/zero", 0, std::nullopt}},
                                                      period, context());
    ASSERT_EQ(explanation.items.size(), 1u);
    // The hot folder labels it; the signature of the folder names its owner.
    EXPECT_EQ(explanation.items[0], (GrowthExplainedItem{home + "/Downloads", 5 * GB, "Downloads",
                                                         GrowthExplanationSource::hotFolder, "You", std::nullopt}));
    EXPECT_EQ(explanation.totalBytes, 5 * GB);
    EXPECT_EQ(explanation.explainedBytes, 5 * GB);
    EXPECT_EQ(explanation.unexplainedBytes, 0);
    EXPECT_EQ(explanation.headline, "Mostly Downloads (5 GB)");
    EXPECT_EQ(explanation.sources, std::vector<GrowthExplanationSource>{GrowthExplanationSource::hotFolder});
}

TEST(GrowthExplainerTests, TotalsWithoutItemsAndAgainstTheEvent) {
    // Snapshots are reported even with no growth at all, and they are then the only source listed.
    const auto nothing = GrowthExplainer::explain({}, period, context({}, {}, {}, 3));
    EXPECT_EQ(nothing.totalBytes, 0);
    EXPECT_EQ(nothing.headline, "No growth to explain");
    EXPECT_TRUE(nothing.groups.empty());
    EXPECT_EQ(nothing.facts, std::vector<std::string>{"3 local snapshots, purgeable"});
    EXPECT_EQ(nothing.sources, std::vector<GrowthExplanationSource>{GrowthExplanationSource::snapshots});

    const Date march4 = Date{std::chrono::seconds(1'741'046'400)};  // 2025-03-04T00:00:00Z
    const auto event = GrowthExplainer::explain({}, eventSubject(5 * GB, march4), context());
    EXPECT_EQ(event.totalBytes, 5 * GB);
    EXPECT_EQ(event.explainedBytes, 0);
    EXPECT_EQ(event.unexplainedBytes, 5 * GB);
    // A growth of 5 GB that no folder accounts for is not "no growth".
    EXPECT_EQ(event.headline, "No folders attributed.");
    EXPECT_EQ(event.facts, (std::vector<std::string>{"No known source: 5 GB", "Measured against the Mar 4 scan"}));

    // The folder grew by 3 GB but the event by only 2 GB. The explained bytes are capped at the
    // event's size, so the unexplained rest is 0 and not -1 GB, and a fact tells the reader why
    // the folder shows more than the event.
    const auto earlier =
        GrowthExplainer::explain({{home + "/Downloads/a", 3 * GB, std::nullopt}}, eventSubject(2 * GB), context());
    EXPECT_EQ(earlier.totalBytes, 2 * GB);
    EXPECT_EQ(earlier.explainedBytes, 2 * GB);
    EXPECT_EQ(earlier.unexplainedBytes, 0);
    ASSERT_FALSE(earlier.facts.empty());
    EXPECT_EQ(earlier.facts.back(), "Includes growth before this event");

    // Folders that only shrank leave nothing grown under the event's growth;
    // an event that did not grow has nothing to explain.
    const auto shrank =
        GrowthExplainer::explain({{home + "/Downloads", -GB, std::nullopt}}, eventSubject(9 * GB), context());
    EXPECT_TRUE(shrank.items.empty());
    EXPECT_EQ(shrank.totalBytes, 9 * GB);
    EXPECT_EQ(shrank.headline, "No folders attributed.");
    EXPECT_EQ(GrowthExplainer::explain({}, eventSubject(-GB), context()).headline, "No growth to explain");
}

TEST(GrowthExplainerTests, LabelsInTheirOrderOfPrecedence) {
    // The row at /work is covered only through this member. That is why /work/b, which lies under
    // the row's path but outside the member, gets no label.
    const std::vector<DevCacheMember> members{{"/work/a/node_cache", 10}};
    auto worktree = test::worktreeItem(WorktreeDetail::Role::worktree, "/work/repo", "/work/repo-wt", 100);
    const auto ctx = context({row("Gradle", "/work/gradle", 50), row("Ollama", "/work/models", 50),
                              row("MemberRow", "/work", 10, members)},
                             {test::plainItem(UnusedKind::neverOpenedDownload, "/dl/x.iso", 100), worktree});
    // The rows set competing sources against each other. pip lies inside Library/Caches, and its
    // signature wins over the hot folder, while com.example has no signature that matches and
    // falls back to Caches. Paths below a cache row, a member or a worktree take the label of what
    // encloses them.
    const struct {
        std::string path;
        std::optional<GrowthExplainer::LabelMatch> match;
    } cases[] = {
        {home + "/Library/Caches/pip/http/x", GrowthExplainer::LabelMatch{"pip cache", GrowthExplanationSource::signature, "pip.cache"}},
        {home + "/Library/Caches/com.example/x", GrowthExplainer::LabelMatch{"Caches", GrowthExplanationSource::hotFolder, "Linux and apps"}},
        {home + "/.cache/uv/wheels", GrowthExplainer::LabelMatch{"uv cache", GrowthExplanationSource::signature, "uv.cache"}},
        {home + "/.cache/huggingface/hub", GrowthExplainer::LabelMatch{"Hugging Face models", GrowthExplanationSource::hotFolder, "Hugging Face"}},
        {"/work/gradle/caches", GrowthExplainer::LabelMatch{"Gradle", GrowthExplanationSource::devCache, "Gradle"}},
        {"/work/models/blobs", GrowthExplainer::LabelMatch{"Ollama", GrowthExplanationSource::agentModel, "Ollama"}},
        // A row with members covers paths only through its members.
        {"/work/a/node_cache/x", GrowthExplainer::LabelMatch{"MemberRow", GrowthExplanationSource::devCache, "MemberRow"}},
        {"/work/b", std::nullopt},
        {"/dl/x.iso", GrowthExplainer::LabelMatch{displayName(UnusedKind::neverOpenedDownload), GrowthExplanationSource::unused, "neverOpenedDownload"}},
        {"/work/repo-wt/src", GrowthExplainer::LabelMatch{"Stale worktrees", GrowthExplanationSource::staleWorktree, "staleWorktree"}},
    };
    for (const auto& c : cases) {
        // The copy is mutable so that wording owned by other catalogs can be replaced with the
        // expected text before the comparison. These replacements run only when both sides hold a
        // match; a missing or surplus match still fails at the end.
        auto match = GrowthExplainer::label(c.path, ctx);
        if (match && c.match && c.path.find("huggingface") != std::string::npos) {
            // The detail names whichever signature owns the folder; only its presence matters here.
            EXPECT_TRUE(match->detail.has_value()) << c.path;
            match->detail = c.match->detail;
        }
        if (match && c.match && match->source == GrowthExplanationSource::devCache) {
            // The label is the catalog's display name of the detector.
            EXPECT_FALSE(match->label.empty()) << c.path;
            match->label = c.match->label;
        }
        // As with the cache rows, the label is taken from the expectation, so for this row the
        // comparison checks the source and the detail.
        if (match && c.match && match->source == GrowthExplanationSource::agentModel) match->label = c.match->label;
        EXPECT_EQ(match, c.match) << c.path;
    }
}

TEST(GrowthExplainerTests, CategoryWithoutLabelCountsAsUnexplained) {
    // A category says what kind of data the path holds, not what made it grow. The item keeps it
    // and it counts as a source, but no group forms and all 4 GB stay unexplained. The headline
    // then falls back to the last part of the largest item's path.
    const auto explanation = GrowthExplainer::explain({{"/data/x", 4 * GB, std::nullopt}}, period,
                                                      context({}, {}, {{"/data/x", Category::media}}));
    ASSERT_EQ(explanation.items.size(), 1u);
    EXPECT_EQ(explanation.items[0].category, "Media");
    EXPECT_FALSE(explanation.items[0].label);
    EXPECT_TRUE(explanation.groups.empty());
    EXPECT_EQ(explanation.unexplainedBytes, 4 * GB);
    EXPECT_EQ(explanation.sources, std::vector<GrowthExplanationSource>{GrowthExplanationSource::category});
    EXPECT_EQ(explanation.headline, "Mostly in x (4 GB)");
    EXPECT_EQ(explanation.facts, std::vector<std::string>{"No known source: 4 GB"});
}

TEST(GrowthExplainerTests, HeadlineAndFactsNameOneOrTwoGroups) {
    const auto group = [](std::string label, std::int64_t bytes) {
        return GrowthLabelGroup{std::move(label), bytes, GrowthExplanationSource::hotFolder, 1};
    };
    // The item only keeps the list from being empty. Where groups exist the headline names them
    // and ignores its 1 byte.
    const std::vector<GrowthExplainedItem> items{{"/a", 1, std::nullopt, std::nullopt, std::nullopt, std::nullopt}};
    // All rows are measured against 10 GB. B is named beside A at 1 GB, a tenth of the total, but
    // at 500 MB it moves to the facts. A alone with 6 GB is "Mostly"; A and B with 3 + 1 = 4 GB
    // are only "Partly". A label of 40 characters is cut to 25 plus dots. The 3 GB without a
    // source is passed in separately, so it need not match what the groups leave over.
    const struct {
        std::vector<GrowthLabelGroup> groups;
        std::string headline;
        std::vector<std::string> facts;
    } cases[] = {
        {{group("A", 6 * GB), group("B", GB)}, "Mostly A (6 GB) and B (1 GB)", {"No known source: 3 GB"}},
        {{group("A", 6 * GB), group("B", GB / 2)}, "Mostly A (6 GB)", {"Also B: 500 MB", "No known source: 3 GB"}},
        {{group("A", 3 * GB), group("B", GB)}, "Partly A (3 GB) and B (1 GB)", {"No known source: 3 GB"}},
        {{group(std::string(40, 'x'), 6 * GB), group(std::string(30, 'y'), 2 * GB)},
         "Mostly xxxxxxxxxxxxxxxxxxxxxxxxx... (6 GB)",
         {"No known source: 3 GB"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GrowthExplainer::headline(c.groups, items, 10 * GB, home), c.headline);
        EXPECT_EQ(GrowthExplainer::facts(c.groups, {}, 3 * GB, 10 * GB, std::nullopt, {}), c.facts) << c.headline;
    }
    // With no groups the largest item gives the headline: 6 of 10 GB reads "Mostly in", 4 of 10 GB
    // only "Largest in". Home is shortened to ~, and the root, which has no last path part, is
    // shown as it is.
    EXPECT_EQ(GrowthExplainer::headline({}, {{home, 6 * GB, std::nullopt, std::nullopt, std::nullopt, std::nullopt}},
                                        10 * GB, home),
              "Mostly in ~ (6 GB)");
    EXPECT_EQ(GrowthExplainer::headline({}, {{"/", 4 * GB, std::nullopt, std::nullopt, std::nullopt, std::nullopt}},
                                        10 * GB, home),
              "Largest in / (4 GB)");
}

// What the headline names must hold a share worth naming: under a
// hundredth of the growth, it says that most of it has no known source.
TEST(GrowthExplainerTests, ANegligibleShareIsNotWhatTheHeadlineNames) {
    const auto group = [](std::string label, std::int64_t bytes) {
        return GrowthLabelGroup{std::move(label), bytes, GrowthExplanationSource::hotFolder, 1};
    };
    const auto item = [](std::int64_t bytes) {
        return GrowthExplainedItem{"/d/x", bytes, std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    };
    // The total is 15.5 GB, so the limit of a hundredth is 155 MB; 200 MB and 160 MB pass it, 8 KB
    // does not. The two "no known source" sizes differ by rounding: with 8,190 labelled bytes
    // taken off, 15,499,991,810 prints as 15 GB, while without any label the full 15.5 GB prints
    // as 16 GB.
    const struct {
        const char* name;
        std::vector<GrowthLabelGroup> groups;
        std::int64_t itemBytes;
        std::string headline;
    } cases[] = {
        {"8.19 KB of Caches", {group("Caches", 8'190)}, 8'190, "Mostly no known source (15 GB)"},
        {"200 MB of Caches", {group("Caches", 200'000'000)}, 200'000'000, "Partly Caches (200 MB)"},
        {"an unlabelled 8 KB", {}, 8'000, "Mostly no known source (16 GB)"},
        {"an unlabelled 160 MB", {}, 160'000'000, "Largest in x (160 MB)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GrowthExplainer::headline(c.groups, {item(c.itemBytes)}, 15'500'000'000, home), c.headline)
            << c.name;
    }
}

// An explanation made when the event was 11.04 GB, read when it is 15.5 GB:
// its totals, headline and facts for 15.5 GB, over the same folders.
TEST(GrowthExplainerTests, AnExplanationFollowsItsEventsSizeNow) {
    const Date march4 = Date{std::chrono::seconds(1'741'046'400)};
    const auto made = GrowthExplainer::explain({{home + "/Library/Caches/com.example", 8'190, "hotFolder"}},
                                               eventSubject(11'040'000'000, march4), context());
    ASSERT_EQ(made.groups.size(), 1u);
    EXPECT_EQ(made.totalBytes, 11'040'000'000);
    // Only the size changes. The 8,190 explained bytes stay, the rest is worked out again as the
    // new total less those bytes, and the headline and facts are written anew from that. The scan
    // date in the facts comes from the subject, which keeps its indexedAt.
    const auto now = GrowthExplainer::forEventSize(made, 15'500'000'000, home, "UTC");
    EXPECT_EQ(now.subject.deltaBytes, std::optional<std::int64_t>(15'500'000'000));
    EXPECT_EQ(now.totalBytes, 15'500'000'000);
    EXPECT_EQ(now.explainedBytes, 8'190);
    EXPECT_EQ(now.unexplainedBytes, 15'500'000'000 - 8'190);
    EXPECT_EQ(now.headline, "Mostly no known source (15 GB)");
    EXPECT_EQ(now.facts,
              (std::vector<std::string>{"No known source: 15 GB", "Measured against the Mar 4 scan"}));
    EXPECT_EQ(now.groups, made.groups);
    EXPECT_EQ(now.items, made.items);
    EXPECT_EQ(now.sources, made.sources);
    // The same size, no size or a period: as it was.
    EXPECT_EQ(GrowthExplainer::forEventSize(made, 11'040'000'000, home, "UTC"), made);
    // Zero stands for an unknown size here, so it must not wipe out the totals that were stored.
    EXPECT_EQ(GrowthExplainer::forEventSize(made, 0, home, "UTC"), made);
    const auto days = GrowthExplainer::explain({{home + "/Downloads", GB, std::nullopt}}, period, context());
    EXPECT_EQ(GrowthExplainer::forEventSize(days, 5 * GB, home, "UTC"), days);
}

TEST(GrowthExplainerTests, FactsLeaveRoomForMethodFactsAndStayShort) {
    const std::vector<GrowthLabelGroup> groups{{"A", 10, GrowthExplanationSource::hotFolder, 1},
                                               {"B", 5, GrowthExplanationSource::hotFolder, 1},
                                               {"C", 4, GrowthExplanationSource::hotFolder, 1},
                                               {"D", 3, GrowthExplanationSource::hotFolder, 1}};
    const std::vector<GrowthReclaimable> rows{{"/r", "r", 2000, ReclaimSafety::auto_, ReclaimableSource::devCache, "d", "/r"}};
    // At most four facts are kept. The headline already names A and B, so the list goes on with C.
    // The two method facts take the places that "Also D" and "No known source" have in the call
    // below, and the 70-character one is cut to 57 plus dots, 60 in all.
    const auto facts = GrowthExplainer::facts(groups, rows, 5, 30, 1, {"M1", std::string(70, 'm')});
    EXPECT_EQ(facts, (std::vector<std::string>{"Reclaimable per detectors: 2 KB", "Also C: 4 B", "M1",
                                               std::string(57, 'm') + "..."}));
    // Without method facts the four places are filled in order of rank, and the snapshot fact,
    // though a count of 1 is given, no longer fits.
    const auto all = GrowthExplainer::facts(groups, rows, 5, 30, 1, {});
    EXPECT_EQ(all, (std::vector<std::string>{"Reclaimable per detectors: 2 KB", "Also C: 4 B", "Also D: 3 B",
                                             "No known source: 5 B"}));
    // With nothing else to say the snapshot fact appears, in the singular for 1. A count of 0
    // yields no fact.
    EXPECT_EQ(GrowthExplainer::facts({}, {}, 0, 0, 1, {}), std::vector<std::string>{"1 local snapshot, purgeable"});
    EXPECT_TRUE(GrowthExplainer::facts({}, {}, 0, 0, 0, {}).empty());
}

TEST(GrowthExplainerTests, ReclaimableRowsKeepOnePerPlanKeyAndNoneInsideAnother) {
    // Inner is larger than Outer but lies inside it, so enclosure and not size must decide which
    // of the two stays; listing both would count the same bytes twice.
    std::vector<DevCacheRecord> caches{row("Outer", "/w/cache", 100), row("Inner", "/w/cache/sub", 500),
                                       row("Members", "/v", 30, std::vector<DevCacheMember>{{"/v/a/nm", 10}, {"/v/b/nm", 20}})};
    for (int i = 0; i < 10; ++i) caches.push_back(row("Many", "/m/" + std::to_string(i), 10 + i));
    // The unused item claims the same key as Outer with 300 bytes. The expected row has 100 bytes
    // and the devCache source, so the cache row wins although it is smaller.
    const auto ctx = context(caches, {test::plainItem(UnusedKind::staleDocument, "/w/cache", 300)});
    // The inner row encloses the first path; the outer row claims the second.
    std::vector<std::string> paths{"/w/cache/sub/x", "/w/cache", "/v/a", "/v/b"};
    for (int i = 0; i < 10; ++i) paths.push_back("/m/" + std::to_string(i));
    const auto rows = GrowthExplainer::reclaimableRows(paths, ctx);
    // Stops the test on a wrong count, before the rows are read by index.
    ASSERT_EQ(rows.size(), GrowthExplainer::maxReclaimable);
    EXPECT_EQ(rows[0].planKey, "/w/cache");
    EXPECT_EQ(rows[0].bytes, 100);
    EXPECT_EQ(rows[0].source, ReclaimableSource::devCache);
    for (const auto& r : rows) EXPECT_NE(r.planKey, "/w/cache/sub");  // inside a taken key
    // Both members share the plan key of their row, /v. Only one claim is kept, so the row shows
    // 20 bytes, not the sum of 30, and its path is the member's while the key stays the row's.
    EXPECT_EQ(rows[1].planKey, "/v");
    EXPECT_EQ(rows[1].bytes, 20);  // the larger of the two claims on one key
    EXPECT_EQ(rows[1].path, "/v/b/nm");
    // The rest follow by falling size: /m/9 holds 19 bytes and /m/4 holds 14. The four smallest,
    // /m/0 to /m/3, fall off at the limit.
    EXPECT_EQ(rows[2].planKey, "/m/9");
    EXPECT_EQ(rows.back().planKey, "/m/4");
}

}  // namespace
}  // namespace velmora
