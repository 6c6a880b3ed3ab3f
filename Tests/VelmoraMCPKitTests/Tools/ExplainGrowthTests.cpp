// explain_growth over events, attributions and saved explanations written by
// the core stores: the stored, computed, low-free and no-scan answers, and
// the day mode over dated scan rows.
#include <gtest/gtest.h>

#include "DevCaches/DevCacheStore.hpp"
#include "GrowthRows.hpp"
#include "IndexRows.hpp"
#include "Investigation/GrowthExplanationDocument.hpp"

namespace velmora {
namespace {

using test::GB;

constexpr long long explainNow = 1772668800;  // the fixture's clock: 2026-03-05T00:00:00Z
const std::string closing =
    "Velmora never deletes from MCP. To plan a reclaim, call preview_reclaim with the selectors shown on reclaimable "
    "rows; the user reclaims from the Velmora app.";

// Sets up a volume that grew from 100 GB to 131 GB between 22:00 and 23:50, which is 31 GB and
// just above the 30 GB threshold used by growth().
struct Explain : test::ToolFixture {
    Explain() {
        auto& w = writer();
        baseline = test::storeSample(w, test::dateAt(explainNow - 7200), 100 * GB);
        latest = test::storeSample(w, test::dateAt(explainNow - 600), 131 * GB);
    }

    // Opens a growth event at 23:00 and returns its id. With the default arguments no attribution
    // is written at all; passing rows, or a state other than partial, stores one that is dated
    // five minutes before the clock.
    std::int64_t growth(std::vector<GrowthAttributionRow> rows = {},
                        AttributionState state = AttributionState::partial) {
        const auto id = test::openEvent(writer(), WatchEventKind::growth, test::dateAt(explainNow - 3600), baseline, latest,
                                        31 * GB, 30 * GB);
        if (!rows.empty() || state != AttributionState::partial) {
            // The rows are moved only here, after rows.empty() has been evaluated. The total is
            // the event's 31 GB whatever the rows add up to.
            DiskWatchStore::setGrowthAttribution(
                writer(), id, GrowthAttribution(state, std::move(rows), 31 * GB, test::dateAt(explainNow - 300)));
        }
        return id;
    }

    // Live size and growth are the same number, as for a folder that did not exist before. For a
    // negative delta the live size is negative too, which these tests do not look at.
    GrowthAttributionRow row(const std::string& path, std::int64_t delta) {
        GrowthAttributionRow r;
        r.path = path;
        r.deltaBytes = delta;
        r.liveBytes = delta;
        r.source = AttributionSource::hotFolder;
        return r;
    }

    // Day boundaries and printed dates follow the local zone. As a member it is in force before
    // the constructor's body runs.
    test::ScopedTimeZone zone{"UTC"};
    VolumeSample baseline;
    VolumeSample latest;
};

TEST(ExplainGrowthEvent, ASavedExplanationIsUsedAsItIsWhateverTheScan) {
    Explain f;
    // This row disagrees with the explanation saved below, so an answer computed from the rows
    // could not be mistaken for the saved one.
    const auto id = f.growth({f.row("/elsewhere", GB)});
    GrowthExplanation saved;
    saved.headline = "Xcode grew 12 GB";
    saved.facts = {"One", "Two", "Three"};
    // The total equals the event's growth and 12 + 19 = 31, so the saved figures can be used
    // without being adjusted.
    saved.totalBytes = 31 * GB;
    saved.explainedBytes = 12 * GB;
    saved.unexplainedBytes = 19 * GB;
    // Forty items exceed what one answer lists: 15 are returned, while item_count still says 40.
    for (int i = 0; i < 40; ++i) saved.items.push_back(GrowthExplainedItem{"/p" + std::to_string(i), GB, std::nullopt, std::nullopt, std::nullopt, std::nullopt});
    // The source decides the selector: a developer cache is addressed by its group,
    // "dev-cache:Xcode", and any other file by its path, "path:/h/old.dmg".
    saved.reclaimable.push_back(
        GrowthReclaimable{"/h/DerivedData", "Derived data", 5 * GB, ReclaimSafety::auto_, ReclaimableSource::devCache,
                          "Xcode", "/h/DerivedData"});
    saved.reclaimable.push_back(GrowthReclaimable{"/h/old.dmg", "old.dmg", GB, ReclaimSafety::confirm,
                                                  ReclaimableSource::unused, "Installer", "/h/old.dmg"});
    ASSERT_TRUE(GrowthExplanationDocument::store(f.writer(), id, saved));

    const JSONValue p =
        test::payloadOf(f, "explain_growth", JSONValue{{"event_id", id}, {"scan_id", "NO-SUCH-SCAN"}});
    EXPECT_EQ(p["explanation_source"], "stored");
    EXPECT_EQ(p["scan_id"], nullptr);
    EXPECT_EQ(p["state"], "partial");
    EXPECT_EQ(p["headline"], "Xcode grew 12 GB");
    EXPECT_EQ(p["event"]["headline"], "Xcode grew 12 GB");
    // The period runs between the event's two samples, 22:00 to 23:50, and does not begin at 23:00
    // when the event was opened.
    EXPECT_EQ(p["subject"], (JSONValue{{"kind", "growth_event"},
                                       {"event_id", id},
                                       {"event_kind", "growth"},
                                       {"start", "2026-03-04T22:00:00Z"},
                                       {"end", "2026-03-04T23:50:00Z"}}));
    EXPECT_EQ(p["items"].size(), 15u);
    EXPECT_EQ(p["item_count"], 40);
    EXPECT_EQ(p["reclaimable"]["total"]["bytes"], 6 * GB);
    EXPECT_EQ(p["reclaimable"]["items"][0]["preview_selector"], "dev-cache:Xcode");
    EXPECT_EQ(p["reclaimable"]["items"][0]["safety"], "auto");
    EXPECT_EQ(p["reclaimable"]["items"][1]["preview_selector"], "path:/h/old.dmg");
    EXPECT_EQ(p["attribution"]["row_count"], 1);
    EXPECT_EQ(p["note"], "Explanation saved with the event. Attribution is partial: some of the growth is not "
                         "accounted for. " + closing);
    // Only the first two of the three facts reach the summary, and the reclaimable line adds up
    // both rows, 5 + 1 = 6 GB.
    EXPECT_EQ(p["summary"], "Xcode grew 12 GB\nOne\nTwo\nReclaimable: 6.00 GB");
}

// An explanation saved while the event was smaller (11.04 GB, of which
// 8.19 KB in Caches) answers for the event's 31 GB now: one size in every
// figure, the parts adding up to it, and no "Partly Caches" for a share that
// small.
TEST(ExplainGrowthEvent, ASavedExplanationAnswersForTheEventsSizeNow) {
    Explain f;
    const std::string caches = f.home() + "/Library/Caches/com.example";
    const auto id = f.growth({f.row(caches, 8'190)});
    GrowthExplanation saved;
    // The subject records the size the event had when the explanation was saved. It differs from
    // the 31 GB the event has now.
    saved.subject = GrowthSubject::event(id, 11'040'000'000);
    saved.headline = "Partly Caches (8.2 KB)";
    saved.facts = {"No known source: 11 GB"};
    saved.groups = {GrowthLabelGroup{"Caches", 8'190, GrowthExplanationSource::hotFolder, 1}};
    saved.items = {GrowthExplainedItem{caches, 8'190, "Caches", GrowthExplanationSource::hotFolder,
                                       std::nullopt, std::nullopt}};
    saved.totalBytes = 11'040'000'000;
    saved.explainedBytes = 8'190;
    saved.unexplainedBytes = 11'040'000'000 - 8'190;
    ASSERT_TRUE(GrowthExplanationDocument::store(f.writer(), id, saved));

    const JSONValue p = test::payloadOf(f, "explain_growth", JSONValue{{"event_id", id}});
    EXPECT_EQ(p["explanation_source"], "stored");
    EXPECT_EQ(p["event"]["delta"]["bytes"], 31 * GB);
    EXPECT_EQ(p["total"]["bytes"], 31 * GB);
    EXPECT_EQ(p["explained"]["bytes"], 8'190);
    // The explained part is kept and the whole difference goes to the unexplained part:
    // 31,000,000,000 - 8,190 = 30,999,991,810 bytes, which the headline and the fact round to 31
    // GB.
    EXPECT_EQ(p["unexplained"]["bytes"], 31 * GB - 8'190);
    EXPECT_EQ(p["headline"], "Mostly no known source (31 GB)");
    EXPECT_EQ(p["event"]["headline"], p["headline"]);
    EXPECT_EQ(p["facts"], JSONValue::array({"No known source: 31 GB"}));
    // The list of events says the same.
    const JSONValue timeline = test::payloadOf(f, "disk_watch_status");
    ASSERT_FALSE(timeline["open_events"].empty());
    // The status tool has to bring the saved text up to date in the same way, or the two tools
    // would give different headlines for one event.
    EXPECT_EQ(timeline["open_events"].back()["headline"], p["headline"]);
}

TEST(ExplainGrowthEvent, ComputesFromTheAttributionRowsAndTheScanWithoutSavingIt) {
    Explain f;
    const std::string derived = f.home() + "/Library/Developer/Xcode/DerivedData";
    // The scan holds a file below the same folder that the cache row and the attribution row name,
    // which is what lets the growth be labelled and offered as reclaimable.
    test::completeScan(f, "SCAN", {{derived + "/build.o", 5 * GB}});
    DevCacheStore::write(f.writer(), test::cacheRow("SCAN", "Xcode", derived, 5 * GB, "auto"));
    // One row grew, one shrank and 18 stayed the same, 20 in all. That is enough to exceed the 15
    // rows listed and to show that just the first one becomes an explained item.
    std::vector<GrowthAttributionRow> rows{f.row(derived, 5 * GB), f.row(f.home() + "/shrunk", -GB)};
    for (int i = 0; i < 18; ++i) rows.push_back(f.row(f.home() + "/zero" + std::to_string(i), 0));
    const auto id = f.growth(rows, AttributionState::complete);

    // The second call would answer "stored" if the first had saved its result, so asking twice
    // shows that a computed answer leaves the event alone.
    for (int call = 0; call < 2; ++call) {
        const JSONValue p = test::payloadOf(f, "explain_growth", JSONValue{{"event_id", id}});
        EXPECT_EQ(p["explanation_source"], "computed");
        EXPECT_EQ(p["scan_id"], "SCAN");
        EXPECT_EQ(p["note"], "Computed from the event's attribution rows and scan SCAN; reclaimable rows reflect that "
                             "scan. Attribution is complete. " + closing);
        // The total is not the sum of the rows, which would be 5 - 1 = 4 GB.
        EXPECT_EQ(p["total"]["bytes"], 31 * GB);  // the event's growth
        EXPECT_EQ(p["item_count"], 1);             // only the rows that grew are explained
        EXPECT_EQ(p["items"][0]["path"], derived);
        EXPECT_EQ(p["attribution"]["row_count"], 20);
        EXPECT_EQ(p["attribution"]["rows"].size(), 15u);
        // A folder that shrank is not explained, but it stays in the attribution list with its
        // negative size.
        EXPECT_EQ(p["attribution"]["rows"][1]["bytes"], -GB);
        EXPECT_EQ(p["attribution"]["rows"][0]["source"], "hotFolder");
        EXPECT_EQ(p["attribution"]["rows"][0]["lower_bound"], false);
        ASSERT_FALSE(p["reclaimable"]["items"].empty()) << p;
        EXPECT_EQ(p["reclaimable"]["items"][0]["preview_selector"], "dev-cache:Xcode");
    }
    // The stored event is read directly as well, in case something was saved that the tool did not
    // use.
    EXPECT_FALSE(DiskWatchStore::growthEvent(f.writer(), id)->explanationJSON);
    // A named scan that does not exist is an error here.
    EXPECT_EQ(f.failure("explain_growth", JSONValue{{"event_id", id}, {"scan_id", "NOPE"}}),
              "Unknown scan_id NOPE. Call list_scans to see available scans.");
}

TEST(ExplainGrowthEvent, WithoutRowsScanOrGrowthItExplainsWhyNot) {
    Explain f;
    // Rows that did not grow.
    const auto flat = f.growth({f.row("/a", 0), f.row("/b", -5)}, AttributionState::pending);
    JSONValue p = test::payloadOf(f, "explain_growth", JSONValue{{"event_id", flat}});
    EXPECT_EQ(p["explanation_source"], "none");
    EXPECT_EQ(p["note"], "No attribution rows yet. Attribution is still pending. Check again later, or call "
                         "growth_timeline for the days around 2026-03-04T23:00:00Z. " + closing);
    EXPECT_EQ(p["attribution"]["row_count"], 2);
    EXPECT_EQ(p["headline"], nullptr);
    EXPECT_EQ(p["facts"], JSONValue::array());
    EXPECT_EQ(p["summary"], "No explanation yet (pending)");

    // Rows that grew, but no scan to label them.
    const auto grown = f.growth({f.row("/a", GB)});
    p = test::payloadOf(f, "explain_growth", JSONValue{{"event_id", grown}});
    EXPECT_EQ(p["note"], "The attribution rows are listed, but no complete scan exists to label them with detectors. "
                         "Run a scan, then call explain_growth again. " + closing);
    EXPECT_EQ(p["scan_id"], nullptr);

    // A low free space event, even with an explanation saved.
    const auto low = test::openEvent(f.writer(), WatchEventKind::lowFree, test::dateAt(explainNow - 60), f.latest, f.latest,
                                     9 * GB, 20 * GB);
    GrowthExplanation saved;
    saved.headline = "Saved";
    // The saved headline must not surface, because the kind of event is decided before any stored
    // explanation is considered.
    ASSERT_TRUE(GrowthExplanationDocument::store(f.writer(), low, saved));
    p = test::payloadOf(f, "explain_growth", JSONValue{{"event_id", low}});
    EXPECT_EQ(p["explanation_source"], "none");
    EXPECT_EQ(p["event"]["kind"], "lowFree");
    EXPECT_EQ(p["subject"]["event_kind"], "lowFree");
    EXPECT_EQ(p["headline"], nullptr);
    EXPECT_EQ(p["note"], "A low free space event records that free space fell below the limit; it has no growth "
                         "attribution. Use growth_timeline for what arrived recently. " + closing);

    EXPECT_EQ(f.failure("explain_growth", JSONValue{{"event_id", 42}}),
              "No disk watch event 42. Call disk_watch_status for open events or growth_timeline for events in a date "
              "range.");
}

TEST(ExplainGrowthDay, ExplainsTheFilesOfOneLocalDay) {
    Explain f;
    test::Row row{f.home() + "/Downloads/big.iso", 7 * GB, std::string("Other")};
    // One hour into the day, counted from midnight at the end of it: minus 24 hours, plus one.
    row.addedAt = test::dateAt(explainNow - 86400 + 3600);  // 2026-03-04T01:00:00Z
    test::Row other{f.home() + "/Documents/old.txt", GB, std::string("Documents")};
    // Exactly three days before the clock, at the start of 2 March, so its 1 GB must be missing
    // from the day's total of 7 GB.
    other.addedAt = test::dateAt(explainNow - 3 * 86400);
    test::completeScan(f, "SCAN", {row, other});
    const JSONValue p = test::payloadOf(f, "explain_growth", JSONValue{{"day", "2026-03-04"}});
    EXPECT_EQ(p["subject"], (JSONValue{{"kind", "day"},
                                       {"day", "2026-03-04"},
                                       {"start", "2026-03-04T00:00:00Z"},
                                       {"end", "2026-03-05T00:00:00Z"},
                                       {"date_field", "added"}}));
    EXPECT_EQ(p["state"], "complete");
    EXPECT_EQ(p["scan_id"], "SCAN");
    // A day has no event behind it, so both the event and its attribution are null.
    EXPECT_EQ(p["event"], nullptr);
    EXPECT_EQ(p["attribution"], nullptr);
    EXPECT_EQ(p["explanation_source"], "computed");
    EXPECT_EQ(p["total"]["bytes"], 7 * GB);
    EXPECT_EQ(p["note"], "Files dated 2026-03-04 in scan SCAN, folded to folders. " + closing);
    // The field note appears only when modification dates stand in for Date Added, as in the
    // second half of this test.
    EXPECT_FALSE(p.contains("field_note"));
    EXPECT_TRUE(p["headline"].is_string());

    // A fixture with its own home and index. Its scan has no added date on any row, which is what
    // makes the tool fall back to modification dates.
    Explain g;
    test::Row modified{g.home() + "/m.bin", 2 * GB, std::string("Other")};
    modified.modifiedAt = test::dateAt(explainNow - 86400 + 60);
    test::completeScan(g, "OLD", {modified});
    const JSONValue q = test::payloadOf(g, "explain_growth", JSONValue{{"day", "2026-03-04"}});
    EXPECT_EQ(q["subject"]["date_field"], "modified");
    EXPECT_EQ(q["field_note"], "This scan has no Date Added data, so modification dates were used. Rescan to get "
                               "Date Added.");
    EXPECT_EQ(q["total"]["bytes"], 2 * GB);
}

// A folder that grew and whose name is not UTF-8 is reported as its file
// URL, which preview_reclaim takes back for that very folder.
TEST(ExplainGrowthDay, AFolderWhoseNameIsNotUTF8GoesBackToPreviewReclaim) {
    Explain f;
    // The byte E9 opens a three-byte sequence in UTF-8, so alone before a slash it is invalid.
    // JSON text cannot carry such a name as it stands.
    const std::string folder = f.home() + "/Downloads/caf\xE9";
    test::Row row{folder + "/big.iso", 7 * GB, std::string("Other")};
    row.addedAt = test::dateAt(explainNow - 86400 + 3600);
    // The folder is listed as a row next to the file it contains. The growth is folded to it, so
    // the one item reported below is the folder and not big.iso.
    test::completeScan(f, "SCAN", {{folder, 0, std::nullopt, std::nullopt, true}, row});
    const JSONValue p = test::payloadOf(f, "explain_growth", JSONValue{{"day", "2026-03-04"}});
    ASSERT_EQ(p["items"].size(), 1u) << p.dump();
    const std::string reported = p["items"][0]["path"].get<std::string>();
    // The offending byte is percent-encoded and the path turned into a file URL, which is plain
    // ASCII and loses nothing.
    EXPECT_EQ(reported, "file://" + f.home() + "/Downloads/caf%E9");
    // The reported text goes back unchanged behind the "path:" prefix. A plan with one item and
    // the same path shows that the URL was decoded to the same bytes as in the index.
    const JSONValue plan = test::payloadOf(f, "preview_reclaim",
                                           JSONValue{{"selectors", JSONValue::array({"path:" + reported})}});
    ASSERT_TRUE(plan.contains("item_count")) << plan.dump();
    ASSERT_EQ(plan["item_count"], 1) << plan.dump();
    EXPECT_EQ(plan["items"][0]["path"], reported);
}

}  // namespace
}  // namespace velmora
