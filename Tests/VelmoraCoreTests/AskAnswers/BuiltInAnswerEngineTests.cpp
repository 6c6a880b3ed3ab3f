/*
 * Checks the built-in answers against a real scan of a small home folder: their titles, the order
 * of their blocks and the figures in them. Each fixture test starts from a new folder and index,
 * may then write dates, application rows or an unused report straight into the store, and asks
 * through answer(), which builds a new engine over that store. Tests compare the kinds of blocks
 * first where the shape matters, then read single blocks by type. The last test needs no index and
 * calls the engine's filter on a summary made by hand.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Apps/AppRollupStore.hpp"
#include "AskAnswers/BuiltInAnswerEngine.hpp"
#include "DevCaches/DevCacheStore.hpp"
#include "IndexStore/IndexStore.hpp"
#include "IndexStore/IndexStoreError.hpp"
#include "Model/StoredDateCodec.hpp"
#include "PlantedNames.hpp"
#include "ScanFixture.hpp"
#include "TestSupport.hpp"
#include "Unused/UnusedStore.hpp"
#include "UnusedItemFixture.hpp"

namespace velmora {
namespace {

Date rightNow() { return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now()); }

using Kind = AnswerBlock::Kind;

// Reduces an answer to the order of its block kinds, so that a test can settle the shape before it
// reads a block by type.
std::vector<Kind> kinds(const BuiltInAnswer& answer) {
    std::vector<Kind> out;
    for (const auto& block : answer.blocks) out.push_back(block.kind());
    return out;
}

// A scanned home folder with three developer caches (npm and pip rebuildable,
// gradle to review), two applications and a few documents and media files.
class BuiltInAnswers : public ::testing::Test {
protected:
    static constexpr const char* scanId = "SCAN-1";
    test::TempDir dir;
    // Resolved through dir, because home itself is created only in SetUp. The index file lies
    // beside home rather than in it, so the scan doesn't count it.
    std::string home = test::realPath(dir.path()) + "/home";
    std::shared_ptr<IndexStore> store = std::make_shared<IndexStore>(dir / "index.sqlite");
    Calendar calendar{"UTC", 2};

    void SetUp() override {
        test::writeFixtureHome(home);
        // Written before the scan so that it is indexed. It isn't media, so the question about
        // media files in Downloads still ends in a notice.
        test::writeFile(std::filesystem::path(home) / "Downloads/setup.bin", std::string(20'000, 'd'));
        test::workflowScan(*store, scanId, home);
    }

    // Every call makes a new query and engine, so an answer reflects whatever the test wrote just
    // before. Tests of day boundaries pass a fixed time in place of the real clock.
    BuiltInAnswer answer(const AskIntent& intent, Date now = rightNow(), bool openedDates = true) const {
        return BuiltInAnswerEngine(IndexQuery(store, scanId, home), now, calendar, openedDates).answer(intent);
    }

    // Every record of the scan modified at `modified` and added at `added`
    // (none when absent).
    void dateRecords(Date modified, std::optional<Date> added) const {
        // Folders are dated along with files, since the update selects by scan alone. Dates go
        // through StoredDateCodec so that they have the stored text form. A second call overwrites
        // the first.
        store->write([&](SQLiteDatabase& db) {
            db.run("UPDATE scan_records SET modifiedAt = ?, addedAt = ? WHERE scanId = ?",
                   StoredDateCodec::text(modified),
                   added ? std::optional<std::string>(StoredDateCodec::text(*added)) : std::nullopt,
                   std::string(scanId));
        });
    }

    // Every fifth item is an application: 35 items give 7 applications (0, 5, up to 30) and 28
    // documents. Sizes rise by one byte from 1000, so no two items tie. The paths lie directly in
    // home, so none of them is a download.
    void writeUnused(int items) const {
        UnusedReport report;
        report.summary.scanId = scanId;
        for (int i = 0; i < items; ++i) {
            const auto kind = i % 5 == 0 ? UnusedKind::unlaunchedApp : UnusedKind::staleDocument;
            report.items.push_back(test::plainItem(kind, home + "/item" + std::to_string(100 + i), 1000 + i));
            report.summary.totalBytes += 1000 + i;
        }
        // The summary is filled in by hand and must agree with the items, because the tests
        // compare the answers' totals with it.
        report.summary.itemCount = items;
        UnusedStore::writeUnusedReport(*store, report);
    }
};

// A title keeps what was typed, such as "NPM" or "xcode", even though detectors match in any case.
// A full application name gives "and its data", while a part of one, or a name that matches
// nothing, is quoted. An empty result still has a title, with a notice where the list would be; a
// path check keeps its verdict and adds the notice.
TEST_F(BuiltInAnswers, TitlesAndBlocksOfTheIndexAnswers) {
    const struct {
        AskIntent intent;
        std::string title;
        std::vector<Kind> blocks;
    } cases[] = {
        {AskIntent::largestFiles(std::nullopt, std::nullopt), "Largest files", {Kind::stats, Kind::files}},
        {AskIntent::largestFiles(Category::media, "~/Downloads"), "Largest media files in ~/Downloads",
         {Kind::stats, Kind::notice}},
        {AskIntent::largestFiles(std::nullopt, "/opt/elsewhere"), "Largest files in /opt/elsewhere",
         {Kind::stats, Kind::notice}},
        {AskIntent::largestFolders(std::nullopt), "Largest in ~", {Kind::folders}},
        {AskIntent::largestFolders("~/Nowhere"), "Largest in ~/Nowhere", {Kind::notice}},
        {AskIntent::app("Editor"), "Editor and its data", {Kind::app}},
        {AskIntent::app("e"), "Apps matching \u201Ce\u201D", {Kind::app}},
        {AskIntent::app("Photoshop"), "Apps matching \u201CPhotoshop\u201D", {Kind::notice}},
        {AskIntent::devCaches("xcode"), "xcode caches", {Kind::stats, Kind::notice}},
        {AskIntent::devCaches("NPM"), "NPM caches", {Kind::stats, Kind::devCaches}},
        {AskIntent::devCaches(std::nullopt), "Developer caches", {Kind::stats, Kind::devCaches}},
        {AskIntent::pathCheck("~/.npm/_cacache"), "~/.npm/_cacache", {Kind::verdict}},
        {AskIntent::pathCheck("~/not/here"), "~/not/here", {Kind::verdict, Kind::notice}},
        {AskIntent::oldFiles(1), "Largest files not modified in a year", {Kind::stats, Kind::notice}},
        {AskIntent::oldFiles(3), "Largest files not modified in 3 years", {Kind::stats, Kind::notice}},
        {AskIntent::overview(), "What uses the space", {Kind::stats, Kind::categories, Kind::folders}},
        {AskIntent::categories(), "Space by kind", {Kind::categories}},
        {AskIntent::biggestApps(), "Apps by total size", {Kind::apps}},
        {AskIntent::safelyReclaimable(), "Reclaimable by detector rules", {Kind::stats, Kind::devCaches}},
    };
    // Expectations rather than assertions, so one wrong row doesn't hide the rest; describe()
    // names the row that failed.
    for (const auto& c : cases) {
        const BuiltInAnswer a = answer(c.intent);
        EXPECT_EQ(a.intent, c.intent);
        EXPECT_EQ(a.title, c.title) << describe(c.intent);
        EXPECT_EQ(kinds(a), c.blocks) << describe(c.intent);
    }
}

// An application's name as its desktop file gives it, and a name typed that
// matches nothing, are quoted in the title in their visible form.
TEST_F(BuiltInAnswers, TitlesQuoteApplicationNamesInTheirVisibleForm) {
    // All names are stored before the first question, so each one has to be found among all the
    // others.
    for (const auto& app : test::applicationNames()) {
        AppRollupStore::write(*store, AppRollup{std::nullopt, scanId, app.id, app.name, 1000, "{}"});
    }
    // The question carries the raw name and the title must carry its shown form, so matching and
    // display are checked together.
    for (const auto& app : test::applicationNames()) {
        EXPECT_EQ(answer(AskIntent::app(app.name)).title, app.shown + " and its data") << app.shown;
    }
    // These names are not stored, so the title quotes the typed text itself, which has to be made
    // visible in the same way.
    for (const auto& planted : test::plantedNames()) {
        EXPECT_EQ(answer(AskIntent::app(planted.name)).title,
                  "Apps matching \u201C" + planted.shown + "\u201D");
    }
}

// "Files" counts files, as the Storage Map does: not the folders the scan
// also records.
TEST_F(BuiltInAnswers, TheOverviewCountsFilesNotFolders) {
    // Kept in a variable because the references below point into its blocks and would outlive a
    // temporary.
    const auto overview = answer(AskIntent::overview());
    const auto& stats = *overview.blocks[0].as<std::vector<AnswerStat>>();
    ASSERT_EQ(stats[1].label, "Files");
    // Counted directly in the table, independently of the engine. COUNT yields one row even when
    // nothing matches, so a single step is enough.
    const auto files = store->read([](SQLiteDatabase& db) {
        auto st = db.prepare("SELECT COUNT(*) FROM scan_records WHERE scanId = ? AND isDirectory = 0");
        st.bind(1, std::string(scanId));
        st.step();
        return st.columnInt64(0);
    });
    EXPECT_EQ(stats[1].count, files);
    // The folder listing in the third block must give the same number, or one answer would show
    // two different file counts.
    EXPECT_EQ(stats[1].count, overview.blocks[2].as<FolderListing>()->rootFileCount);
}

// Follows figures from the fixture's files into the blocks. Media files come largest first, so the
// song precedes the picture.
TEST_F(BuiltInAnswers, FiguresComeFromTheIndex) {
    const auto files = answer(AskIntent::largestFiles(Category::media, std::nullopt));
    const auto& stats = *files.blocks[0].as<std::vector<AnswerStat>>();
    EXPECT_EQ(stats[0].label, "Matching");
    EXPECT_EQ(stats[1].count, 2);  // song.mp3 and beach.jpg
    EXPECT_EQ(files.blocks[1].as<FileSearchResult>()->files.front().path, home + "/Music/song.mp3");

    const auto npm = answer(AskIntent::devCaches("NPM"));
    const auto* summary = npm.blocks[1].as<DevCacheSummary>();
    // An assertion, because the next lines read the first location and must not run on an empty
    // list.
    ASSERT_EQ(summary->locations.size(), 1u);
    EXPECT_EQ(summary->totalBytes, summary->locations[0].bytes);
    // npm is rebuildable, so all its bytes belong to the automatic tier.
    EXPECT_EQ(summary->autoTierBytes, summary->totalBytes);

    const auto reclaim = answer(AskIntent::safelyReclaimable());
    const auto& reclaimStats = *reclaim.blocks[0].as<std::vector<AnswerStat>>();
    ASSERT_EQ(reclaimStats.size(), 2u);  // no unused run yet
    EXPECT_EQ(reclaimStats[1].label, "Caches to review");
    EXPECT_GT(*reclaimStats[1].bytes, 0);  // gradle
    // Gradle's bytes appear just in the review figure above; the listed locations must all be of
    // the automatic tier.
    for (const auto& row : reclaim.blocks[1].as<DevCacheSummary>()->locations) EXPECT_EQ(row.safety, ReclaimSafety::auto_);

    const auto verdict = answer(AskIntent::pathCheck("~/.gradle/caches"));
    EXPECT_EQ(verdict.blocks[0].as<PathVerdict>()->level, PathVerdict::Level::review);
    EXPECT_EQ(verdict.blocks[0].as<PathVerdict>()->source, "gradle detector");
}

// 2026-03-05T15:00:00Z; the records are dated 2026-03-05T10:00:00Z.
const Date fixedNow = Date{std::chrono::seconds{1'772'722'800}};
// Must stay below fixedNow, since constants in one source file are initialised in order. Five
// hours back is still the same UTC day.
const Date earlierToday = fixedNow - std::chrono::hours(5);

// A day starts at midnight in the calendar's zone, here UTC, so at 15:00 "today" covers the
// fifteen hours so far, and its end lies one second past now.
TEST_F(BuiltInAnswers, ChangesCoverTheLastDaysUpToNow) {
    dateRecords(earlierToday, earlierToday);
    const auto today = answer(AskIntent::changes(1, FileDateField::modified), fixedNow);
    EXPECT_EQ(today.title, "Modified today");
    ASSERT_EQ(kinds(today), std::vector<Kind>{Kind::range});
    const auto* range = today.blocks[0].as<RangeSummary>();
    EXPECT_EQ(range->start, std::chrono::floor<std::chrono::days>(fixedNow));
    EXPECT_EQ(range->end, fixedNow + std::chrono::seconds(1));
    // Every record has the same date, so this is the number of files in the whole scan. Adding a
    // file to the fixture home changes it here and below.
    EXPECT_EQ(range->inRangeFileCount, 12);

    const auto week = answer(AskIntent::changes(7, FileDateField::added), fixedNow);
    EXPECT_EQ(week.title, "Added in the last 7 days");
    ASSERT_EQ(kinds(week), std::vector<Kind>{Kind::range});
    // Today is one of the seven days, so the start is six days before today's midnight: 27
    // February for 5 March.
    EXPECT_EQ(week.blocks[0].as<RangeSummary>()->start,
              std::chrono::floor<std::chrono::days>(fixedNow) - std::chrono::days(6));
    EXPECT_EQ(week.blocks[0].as<RangeSummary>()->inRangeFileCount, 12);

    // Yesterday's files are not today's.
    dateRecords(earlierToday - std::chrono::hours(24), earlierToday);
    // Modified on 4 March at 10:00, before the range starts. The added date is still today, so a
    // count of 0 also shows that the modified date is the one used.
    EXPECT_EQ(answer(AskIntent::changes(1, FileDateField::modified), fixedNow)
                  .blocks[0]
                  .as<RangeSummary>()
                  ->inRangeFileCount,
              0);
}

// A scan without any Date Added answers with the rescan notice before the range.
TEST_F(BuiltInAnswers, AddedChangesOfAScanWithoutAddedDatesAskForARescan) {
    dateRecords(earlierToday, std::nullopt);
    const auto week = answer(AskIntent::changes(7, FileDateField::added), fixedNow);
    // The outer parentheses keep the macro from splitting its arguments at the comma within the
    // braces.
    ASSERT_EQ(kinds(week), (std::vector<Kind>{Kind::notice, Kind::range}));
    EXPECT_EQ(*week.blocks[0].as<AnswerNotice>(), AnswerNotice::needsRescanForDates);
    EXPECT_EQ(week.blocks[1].as<RangeSummary>()->inRangeFileCount, 0);
    // Modification dates need no Date Added.
    EXPECT_EQ(kinds(answer(AskIntent::changes(7, FileDateField::modified), fixedNow)),
              std::vector<Kind>{Kind::range});
}

TEST_F(BuiltInAnswers, UnusedIntentsWaitForAnUnusedRun) {
    for (const auto& intent : {AskIntent::downloadsNeverOpened(), AskIntent::unusedApps(), AskIntent::unusedOverview()}) {
        const auto a = answer(intent);
        // Compares the whole block list: before an unused run there is the notice alone, without
        // zero figures that could pass for a result.
        EXPECT_EQ(a.blocks, std::vector<AnswerBlock>{AnswerBlock::notice(AnswerNotice::unusedNotRun)}) << a.title;
    }
    writeUnused(35);
    const auto all = answer(AskIntent::unusedOverview());
    EXPECT_EQ(all.title, "Unused, by size");
    const auto& stats = *all.blocks[0].as<std::vector<AnswerStat>>();
    EXPECT_EQ(stats[1].count, 35);
    std::int64_t total = 0;
    // The sizes 1000 to 1034 add up to 35,595 bytes.
    for (int i = 0; i < 35; ++i) total += 1000 + i;
    EXPECT_EQ(stats[0].bytes, total);
    // The list stops at 20 rows, while the count and bytes above still cover all 35 items.
    EXPECT_EQ(all.blocks[1].as<std::vector<UnusedAnswerRow>>()->size(), 20u);

    const auto apps = answer(AskIntent::unusedApps());
    EXPECT_EQ(apps.title, "Apps not launched");
    EXPECT_EQ(apps.blocks[0].as<std::vector<AnswerStat>>()->at(1).count, 7);
    // The run exists but holds no downloads, so the figures are followed by a notice instead of a
    // list.
    EXPECT_EQ(kinds(answer(AskIntent::downloadsNeverOpened())), (std::vector<Kind>{Kind::stats, Kind::notice}));

    const auto reclaim = answer(AskIntent::safelyReclaimable());
    const auto& reclaimStats = *reclaim.blocks[0].as<std::vector<AnswerStat>>();
    // The unused figure is added only once a run is stored; without one the same answer has two
    // figures.
    ASSERT_EQ(reclaimStats.size(), 3u);
    EXPECT_EQ(reclaimStats[2].label, "Unused (two signals)");
    EXPECT_EQ(reclaimStats[2].bytes, total);
}

// Where the system keeps no record of when files were opened, no download can
// ever be listed as never opened: the answer says why, before and after an
// unused run, and the other unused answers are unchanged.
TEST_F(BuiltInAnswers, NeverOpenedDownloadsWithoutOpenedDatesSayWhy) {
    const auto noDates = std::vector<AnswerBlock>{AnswerBlock::notice(AnswerNotice::noOpenedDates)};
    // No run is stored yet, but the missing opened dates take precedence over the notice that asks
    // for one.
    const auto before = answer(AskIntent::downloadsNeverOpened(), rightNow(), false);
    EXPECT_EQ(before.title, "Downloads never opened");
    EXPECT_EQ(before.blocks, noDates);
    writeUnused(35);
    EXPECT_EQ(answer(AskIntent::downloadsNeverOpened(), rightNow(), false).blocks, noDates);
    EXPECT_EQ(kinds(answer(AskIntent::unusedApps(), rightNow(), false)), (std::vector<Kind>{Kind::stats, Kind::unused}));
    EXPECT_EQ(AnswerNotices::text(AnswerNotice::noOpenedDates),
              "This computer keeps no record of when files were opened, so no download can be listed as never "
              "opened.");
}

// A failed read must reach the caller as an IndexStoreError and not look like an empty result.
// Dropping the table affects this test alone, as each test has its own index.
TEST_F(BuiltInAnswers, AFailingReadThrowsAndGivesNoAnswer) {
    store->write([](SQLiteDatabase& db) { db.execute("DROP TABLE scan_records"); });
    for (const auto& intent : {AskIntent::overview(), AskIntent::largestFiles(std::nullopt, std::nullopt),
                               AskIntent::changes(7, FileDateField::added)}) {
        EXPECT_THROW(answer(intent), IndexStoreError) << describe(intent);
    }
}

// Xcode has 20 locations of 300 bytes, 6000 in all, and the ten with an odd index are automatic,
// which gives 3000. The list is cut to 15 locations, worth 4500 bytes, so the totals must not be
// summed from the shortened list.
TEST(BuiltInAnswerEngine, FilterNarrowsToOneDetectorIgnoringCase) {
    DevCacheSummary summary{9000, 5000, {{"Xcode", 6000, 20}, {"Node", 3000, 1}}, {}};
    for (int i = 0; i < 20; ++i)
        summary.locations.push_back({"Xcode", "/dd/" + std::to_string(i), 300, i % 2 ? ReclaimSafety::auto_ : ReclaimSafety::confirm});
    summary.locations.push_back({"Node", "/n", 3000, ReclaimSafety::auto_});
    const auto narrowed = BuiltInAnswerEngine::filter(summary, "xcode");
    EXPECT_EQ(narrowed.totalBytes, 6000);
    EXPECT_EQ(narrowed.autoTierBytes, 3000);
    EXPECT_EQ(narrowed.locations.size(), 15u);
    ASSERT_EQ(narrowed.byDetector.size(), 1u);
    EXPECT_EQ(narrowed.byDetector[0].detector, "Xcode");
    EXPECT_EQ(BuiltInAnswerEngine::filter(summary, "NOD").byDetector.size(), 1u);
    EXPECT_EQ(BuiltInAnswerEngine::filter(summary, "ode").byDetector.size(), 2u);  // part of both names
}

}  // namespace
}  // namespace velmora
