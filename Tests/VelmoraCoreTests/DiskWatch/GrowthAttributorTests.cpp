// The growth attributor with a fake sizer, lookup and replay: the cut and the
// grading, the fallbacks and their reasons, the buckets, the fallback places,
// the start point and the cursor policy.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DiskWatch/DiskWatchStore.hpp"
#include "DiskWatch/GrowthAttributor.hpp"
#include "IndexStore/IndexStore.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

using test::TempDir;

// The attributor's clock is fixed to this moment, so computedAt can be compared exactly.
const Date kNow = Date{std::chrono::seconds{1'800'000'000}};
const std::string kHome = "/home/u";

// Live sizes by path; anything else is missing.
class FakeSizer : public BoundedSizing {
public:
    std::map<std::string, std::int64_t> sizes;
    // Mutable because size() is const. Keeps each path with its exclusions in the order of the
    // calls, which lets a test check what was measured and what was left out.
    mutable std::vector<std::pair<std::string, std::set<std::string>>> calls;
    // Records the call, then returns the scripted size less that of each excluded folder it knows.
    // With 1'000 for Caches and 700 for Caches/x, Caches without x gives 300. It doesn't check
    // that an excluded folder lies inside the path, so scripted sizes must be nested sensibly. An
    // unknown path gives a default result.
    BoundedSizeResult size(const std::string& path, Date, const std::set<std::string>& excluding) const override {
        calls.emplace_back(path, excluding);
        const auto found = sizes.find(path);
        if (found == sizes.end()) return {};
        std::int64_t bytes = found->second;
        for (const auto& e : excluding) {
            if (auto inner = sizes.find(e); inner != sizes.end()) bytes -= inner->second;
        }
        return {bytes, 1, false, true};
    }
};

// Hands over scripted events and returns a scripted report.
class FakeJournal : public FSEventsJournalReading {
public:
    std::vector<FSEvent> events;
    // Returned as it stands and not worked out from the events, so a test must keep eventsSeen and
    // the flags in line with its script itself.
    JournalReplayReport report;
    // The roots of the latest replay. They show which folders the attributor chose when the caller
    // named none.
    std::vector<std::string> roots;
    // Ignores the start id and the budget: every scripted event goes to the handler in order
    // before the report is returned. A budget that ran out has to be scripted through the report's
    // flags.
    JournalReplayReport replay(const std::vector<std::string>& r, std::uint64_t, const JournalBudget&,
                               const Handler& handler) override {
        roots = r;
        for (const auto& e : events) handler(e);
        return report;
    }
};

// A history read to its end with no trouble flagged. Tests set single flags on top of it to reach
// a certain fallback.
JournalReplayReport doneReport(long long seen) {
    JournalReplayReport r;
    r.eventsSeen = seen;
    r.historyDone = true;
    return r;
}

// The file flag matters: it lets the attributor drop the file's name and count the event for the
// folder around it.
FSEvent fileEvent(const std::string& path) {
    return FSEvent{path, FSEventFlags::itemIsFile, 1};
}

// Holds the fakes and the indexed sizes for one attributor. Journal and sizer are shared, so a
// test can change their scripts after make() and the next attribute() call sees the change.
struct Rig {
    std::shared_ptr<FakeJournal> journal = std::make_shared<FakeJournal>();
    std::shared_ptr<FakeSizer> sizer = std::make_shared<FakeSizer>();
    std::map<std::string, std::int64_t> indexed;

    // The lookup captures this and reads indexed at each call, so the attributor must not outlive
    // its Rig. A path missing from indexed gives no size at all, which differs from an indexed
    // size of 0.
    GrowthAttributor make(std::optional<GrowthAttributor::Places> places = std::nullopt) {
        auto lookup = [this](const std::string& p) -> std::optional<std::int64_t> {
            auto found = indexed.find(p);
            if (found == indexed.end()) return std::nullopt;
            return found->second;
        };
        // The scan is dated one hour before the clock, and its id must turn up in the results as
        // indexScanId.
        return GrowthAttributor(journal, sizer, lookup, kHome, GrowthAttributor::Budgets{}, [] { return kNow; },
                                "scan-1", kNow - std::chrono::hours(1),
                                places ? places : GrowthAttributor::Places::macOS(kHome));
    }
};

// The volume matches the "V" the tests pass as the current one, so this start qualifies for a
// replay.
const GrowthAttributor::JournalStart kStart{100, "V"};

TEST(GrowthAttributorTests, cutsAtTheCoverageShareAndGradesACompleteHistory) {
    Rig s;
    // Indexed at 0, so each folder's live size is its growth: 600, 300 and 100, together 1'000.
    for (const auto& [folder, bytes] : std::map<std::string, std::int64_t>{
             {"/home/u/a", 600}, {"/home/u/b", 300}, {"/home/u/c", 100}}) {
        s.sizer->sizes[folder] = bytes;
        s.indexed[folder] = 0;
        s.journal->events.push_back(fileEvent(folder + "/f"));
    }
    s.journal->report = doneReport(3);
    const auto attributor = s.make();
    // Rows are taken from the largest down until they cover enough of the event. Of 1'000 bytes,
    // 600 is not enough but 900 is, so c is cut off.
    auto result = attributor.attribute(1'000, kStart, "V", {kHome}, {}, 2);
    EXPECT_EQ(result.state, AttributionState::complete);
    ASSERT_EQ(result.rows.size(), 2u);
    EXPECT_EQ(result.rows[0].path, "/home/u/a");
    EXPECT_EQ(result.rows[0].events, 1);
    EXPECT_EQ(result.rows[0].source, AttributionSource::journal);
    EXPECT_EQ(result.rows[1].deltaBytes, 300);
    EXPECT_EQ(result.attributedBytes, 900);
    EXPECT_FALSE(result.fallbackReason.has_value());
    // A replay that worked keeps its report as well, not just one that led to a fallback.
    EXPECT_EQ(result.journal, s.journal->report);
    EXPECT_EQ(result.localSnapshotCount, 2);
    EXPECT_EQ(result.indexScanId, "scan-1");
    EXPECT_EQ(result.computedAt, kNow);

    // With an event delta of 0 there is no share to reach, so nothing is cut and all three rows
    // stay.
    result = attributor.attribute(0, kStart, "V", {kHome}, {}, std::nullopt);
    EXPECT_EQ(result.rows.size(), 3u);
    EXPECT_EQ(result.state, AttributionState::complete);

    // A history whose budget ran out is only partial.
    s.journal->report.historyDone = false;
    // The events and rows are unchanged. The flags alone lower the grade, and no fallback takes
    // place.
    s.journal->report.budgetExhausted = true;
    EXPECT_EQ(s.make().attribute(1'000, kStart, "V", {kHome}, {}, std::nullopt).state, AttributionState::partial);
    // Rows that explain less than the share are partial too.
    s.journal->report = doneReport(3);
    // The three rows explain 1'000 of 10'000 bytes, a tenth, so even a finished history is not
    // graded complete.
    EXPECT_EQ(s.make().attribute(10'000, kStart, "V", {kHome}, {}, std::nullopt).state, AttributionState::partial);
}

TEST(GrowthAttributorTests, fallsBackWithTheReasonAndKeepsTheReport) {
    Rig s;
    // The one fallback place with both a live and an indexed size. Its growth is 500 - 100 = 400,
    // and the other places give no row.
    s.sizer->sizes["/home/u/Downloads"] = 500;
    s.indexed["/home/u/Downloads"] = 100;

    // No start: no replay, hot folders only.
    auto result = s.make().attribute(1'000, std::nullopt, "V", {}, {}, std::nullopt);
    EXPECT_EQ(result.fallbackReason, AttributionFallbackReason::noCursor);
    // No replay ran, so there is no report to keep. The cases below do replay and must keep
    // theirs.
    EXPECT_FALSE(result.journal.has_value());
    ASSERT_EQ(result.rows.size(), 1u);
    EXPECT_EQ(result.rows[0].source, AttributionSource::hotFolder);
    EXPECT_EQ(result.rows[0].deltaBytes, 400);
    EXPECT_EQ(result.state, AttributionState::partial);

    // Nothing grew: unavailable without rows.
    Rig empty;
    // An empty Rig knows no sizes, so no fallback place yields a row and the state drops from
    // partial to unavailable.
    result = empty.make().attribute(1'000, std::nullopt, "V", {}, {}, std::nullopt);
    EXPECT_EQ(result.state, AttributionState::unavailable);
    EXPECT_TRUE(result.rows.empty());

    // The start was noted on volume W but the current one is V. Event ids belong to their volume,
    // so the start can't be used and the stored cursor should go.
    result = s.make().attribute(1'000, GrowthAttributor::JournalStart{1, "W"}, "V", {}, {}, std::nullopt);
    EXPECT_EQ(result.fallbackReason, AttributionFallbackReason::volumeChanged);
    EXPECT_TRUE(result.discardCursor());

    // Report flags, checked in order.
    struct Case {
        std::string name;
        JournalReplayReport report;
        AttributionFallbackReason reason;
    };
    // Starts from a clean finished report, so a case differs from a good history just by the flags
    // it sets.
    auto with = [](auto change) {
        auto r = doneReport(1);
        change(r);
        return r;
    };
    // The first three cases also set the flag that the next one tests, which pins the order:
    // failed wins over wrapped ids, wrapped ids over a forced rescan, and that over a changed
    // root. Reordering the checks would change the reason given.
    const Case cases[] = {
        {"failed", with([](auto& r) { r.failed = true; r.idsWrapped = true; }), AttributionFallbackReason::journalFailed},
        {"wrapped", with([](auto& r) { r.idsWrapped = true; r.mustScanSubDirs = true; }), AttributionFallbackReason::idsWrapped},
        {"must scan", with([](auto& r) { r.mustScanSubDirs = true; r.rootChanged = true; }), AttributionFallbackReason::mustScanSubDirs},
        {"root changed", with([](auto& r) { r.rootChanged = true; }), AttributionFallbackReason::rootChanged},
        {"not done", with([](auto& r) { r.historyDone = false; }), AttributionFallbackReason::noHistoryDone},
    };
    for (const auto& c : cases) {
        s.journal->report = c.report;
        // The journal does name a grown folder here, so the reason must come from the report's
        // flags and not from a lack of events.
        s.journal->events = {fileEvent("/home/u/Downloads/x.dmg")};
        result = s.make().attribute(1'000, kStart, "V", {}, {}, std::nullopt);
        EXPECT_EQ(result.fallbackReason, c.reason) << c.name;
        // The report stays with the result, so the cause of the fallback can still be read from
        // it.
        EXPECT_EQ(result.journal, c.report) << c.name;
        EXPECT_EQ(result.state, AttributionState::partial) << c.name;
    }
    // Without roots the Mac replays home and the applications folder.
    EXPECT_EQ(s.journal->roots, (std::vector<std::string>{"/home/u", "/Applications"}));
}

TEST(GrowthAttributorTests, eventsOnlyInExcludedFoldersOrOnHomeGiveJournalEmpty) {
    TempDir dir;
    const std::string home = (dir / "home").string();
    const std::string outsideData = (dir / "data").string();
    // Must be set before the places are built, both below and inside the attributor, since the
    // position of the trash folder depends on it.
    test::ScopedEnv data("XDG_DATA_HOME", outsideData);
    Rig s;
    s.journal->report = doneReport(4);
    // Three events lie in excluded folders and the fourth is on home itself, which is too broad to
    // name as a place that grew.
    s.journal->events = {fileEvent(home + "/.Trash/a"), fileEvent(home + "/.velmora/index.sqlite"),
                         fileEvent(outsideData + "/Trash/files/b"), FSEvent{home, FSEventFlags::itemIsDir, 2}};
    const auto places = GrowthAttributor::Places::system(home);
    const GrowthAttributor attributor(s.journal, s.sizer, [](const std::string&) { return std::optional<std::int64_t>(0); },
                                      home, GrowthAttributor::Budgets{}, [] { return kNow; });
    const auto result = attributor.attribute(1'000, kStart, "V", {}, {}, std::nullopt);
    // The report counts four events, yet the reason is journalEmpty: what matters is whether a
    // usable folder is left, not how many events were seen.
    EXPECT_EQ(result.fallbackReason, AttributionFallbackReason::journalEmpty);
    EXPECT_EQ(result.state, AttributionState::partial);
    EXPECT_TRUE(result.rows.empty());
    EXPECT_EQ(result.journal, s.journal->report);
    // Linux has no applications folder: the replay covers home alone.
    EXPECT_EQ(s.journal->roots, std::vector<std::string>{home});
    // The trash follows XDG_DATA_HOME even when that lies outside home.
    EXPECT_EQ(places.excluded.back(), outsideData + "/Trash");
}

TEST(GrowthAttributorTests, bucketsEventsByFolder) {
    // Exclusion goes by whole path pieces: /home/u/.velmora is left out together with its
    // contents, while /home/u/.velmoraX is another folder and is kept.
    const std::vector<std::string> excluded = {"/home/u/.velmora", "/home/u/.Trash"};
    struct Case {
        std::string path;
        bool isFile;
        std::optional<std::string> bucket;
    };
    // Below home up to four pieces are kept, under /Applications one piece after it, and elsewhere
    // three pieces in all. So /home/u/a/b/c/d/e/f.txt becomes /home/u/a/b/c/d, and
    // /usr/local/lib/a/b becomes /usr/local/lib. A file directly in home or in the root keeps its
    // own name, because neither home nor / can be a bucket. Doubled and trailing slashes don't
    // count as pieces.
    const Case cases[] = {
        {"/home/u/a/b/c/d/e/f.txt", true, "/home/u/a/b/c/d"},
        {"/home/u/a", false, "/home/u/a"},
        {"/home/u/Downloads/x.dmg", true, "/home/u/Downloads"},
        {"/home/u/notes.txt", true, "/home/u/notes.txt"},
        {"/home/u", false, std::nullopt},
        {"/home/u/", false, std::nullopt},
        {"/home/u/.Trash/x", true, std::nullopt},
        {"/home/u/.velmora", false, std::nullopt},
        {"/home/u/.velmoraX/x", true, "/home/u/.velmoraX"},
        {"/Applications/Name.app/Contents/x", true, "/Applications/Name.app"},
        {"/usr/local/lib/x", true, "/usr/local/lib"},
        {"/usr/local/lib/a/b", false, "/usr/local/lib"},
        {"/x", true, "/x"},
        {"/", false, std::nullopt},
        // A file's name drops out only when it would be among the kept pieces.
        {"/home/u/a/b/c/d/f.txt", true, "/home/u/a/b/c/d"},
        {"/home/u/a/b/c/f.txt", true, "/home/u/a/b/c"},
        {"/home/u/a/b/c/d/e/f", false, "/home/u/a/b/c/d"},
        {"/home/u//a///b/", false, "/home/u/a/b"},
        {"/usr/lib/f", true, "/usr/lib"},
        {"/Applications/x", true, "/Applications"},
        {"/Applications/A.app/", false, "/Applications/A.app"},
    };
    for (const auto& c : cases) {
        // Home is passed with a trailing slash, which must not change any bucket.
        EXPECT_EQ(GrowthAttributor::bucket(c.path, c.isFile, "/home/u/", excluded), c.bucket) << c.path;
    }
}

TEST(GrowthAttributorTests, nestedCandidatesAreMeasuredApartAndLookedUpOnce) {
    Rig s;
    // The live size of Caches includes the 700 of x, and the indexed 600 likewise includes 500 for
    // x. Unless x is taken out of both, its growth would be counted twice.
    s.sizer->sizes = {{"/home/u/Library/Caches", 1'000}, {"/home/u/Library/Caches/x", 700}};
    s.indexed = {{"/home/u/Library/Caches", 600}, {"/home/u/Library/Caches/x", 500}};
    s.journal->report = doneReport(3);
    // Each event counts for the innermost folder: two for x and one for Caches, as the rows below
    // expect.
    s.journal->events = {fileEvent("/home/u/Library/Caches/x/1"), fileEvent("/home/u/Library/Caches/x/2"),
                         fileEvent("/home/u/Library/Caches/f")};
    // A delta of 0 turns the cut off, so both rows are sure to appear.
    const auto result = s.make().attribute(0, kStart, "V", {kHome}, {}, std::nullopt);
    ASSERT_EQ(result.rows.size(), 2u);
    // x grew by 200; the outer folder without x: 300 live against 100 indexed.
    EXPECT_EQ(result.rows[1], (GrowthAttributionRow{"/home/u/Library/Caches/x", 200, 700, 500, std::nullopt,
                                                    AttributionSource::journal, 2, false}));
    EXPECT_EQ(result.rows[0], (GrowthAttributionRow{"/home/u/Library/Caches", 200, 300, 100, std::nullopt,
                                                    AttributionSource::journal, 1, false}));
    // Equal growth: ordered by path. The outer folder was measured without x.
    EXPECT_EQ(s.sizer->calls[1].second, std::set<std::string>{"/home/u/Library/Caches/x"});

    // A candidate without an indexed size is never measured.
    Rig unknown;
    // The sizer knows Downloads but the index does not. Without a "before" figure no growth can be
    // worked out, so measuring would be wasted work.
    unknown.sizer->sizes = {{"/home/u/Downloads", 10}};
    unknown.journal->report = doneReport(1);
    unknown.journal->events = {fileEvent("/home/u/Downloads/x")};
    const auto none = unknown.make().attribute(0, kStart, "V", {kHome}, {}, std::nullopt);
    EXPECT_TRUE(std::none_of(unknown.sizer->calls.begin(), unknown.sizer->calls.end(),
                             [](const auto& call) { return call.first == "/home/u/Downloads"; }));
    // The journal named just this one folder, and with it gone the result falls back as if no
    // event had been usable.
    EXPECT_EQ(none.fallbackReason, AttributionFallbackReason::journalEmpty);
    EXPECT_EQ(none.state, AttributionState::partial);
}

TEST(GrowthAttributorTests, fallbackPlacesInOrderWithoutDuplicates) {
    TempDir dir;
    const std::string home = dir.path().string();
    // B is created before A, so the expected order A, B must come from sorting and not from the
    // order of creation.
    std::filesystem::create_directories(dir / "Pictures/B.photoslibrary");
    std::filesystem::create_directories(dir / "Pictures/A.photoslibrary");
    std::filesystem::create_directories(dir / "Pictures/.hidden.photoslibrary");
    // Lacks the .photoslibrary ending and must not match the pattern.
    std::filesystem::create_directories(dir / "Pictures/other");
    const auto places = GrowthAttributor::Places::macOS(home);
    // The trailing slashes test that paths are compared in one form: "Downloads/" is the same
    // place as the hot folder Downloads. The cache path inside .Trash is excluded and adds
    // nothing.
    const auto candidates = GrowthAttributor::hotFolders(
        home + "/", {home + "/Downloads/", home + "/.npm", home + "/.Trash/x"}, places);
    std::vector<std::string> paths;
    for (const auto& c : candidates) paths.push_back(c.path);
    // The Pictures pattern is one of the 14 home entries and is replaced by its three matches. The
    // applications folder and .npm come on top, 18 in all.
    ASSERT_EQ(candidates.size(), 14u - 1u + 3u + 1u + 1u);
    // The libraries take the place of the pattern within the list, so the entries around them keep
    // their order.
    EXPECT_EQ(paths[9], home + "/Pictures/.hidden.photoslibrary");
    EXPECT_EQ(paths[10], home + "/Pictures/A.photoslibrary");
    EXPECT_EQ(paths[11], home + "/Pictures/B.photoslibrary");
    EXPECT_EQ(paths[paths.size() - 2], "/Applications");
    // Dev cache paths come last, after the applications folder.
    EXPECT_EQ(candidates.back().path, home + "/.npm");
    EXPECT_EQ(candidates.back().source, AttributionSource::devCache);
    // The Downloads cache path was already a hot folder and keeps that source.
    EXPECT_EQ(candidates[3].path, home + "/Downloads");
    EXPECT_EQ(candidates[3].source, AttributionSource::hotFolder);

    // Without a Pictures folder the pattern gives nothing.
    TempDir bare;
    EXPECT_EQ(GrowthAttributor::hotFolders(bare.path().string(), {}, GrowthAttributor::Places::macOS(bare.path().string())).size(),
              14u - 1u + 1u);
    // This system adds its own places and has no applications folder.
    const auto linux = GrowthAttributor::hotFolders(bare.path().string(), {}, GrowthAttributor::Places::system(bare.path().string()));
    EXPECT_EQ(linux.size(), 13u + 7u);
    EXPECT_EQ(linux[linux.size() - 2].path, bare.path().string() + "/Videos");
    // Docker Desktop for Linux keeps its machine and disk image in the home folder.
    EXPECT_EQ(linux.back().path, bare.path().string() + "/.docker/desktop");
}

TEST(GrowthAttributorTests, journalStartPrefersAQualifyingBaseline) {
    // Baseline and cursor carry different ids, 500 and 900, so the result shows which of them was
    // used.
    VolumeSample baseline;
    baseline.volumeUUID = "V";
    baseline.fsEventId = 500;
    const WatchCursor cursor{"V", 900, kNow};
    EXPECT_EQ(GrowthAttributor::journalStart(baseline, cursor, "V"), (GrowthAttributor::JournalStart{500, "V"}));
    // Without an event id the baseline can't start a replay, and the cursor steps in.
    baseline.fsEventId.reset();
    EXPECT_EQ(GrowthAttributor::journalStart(baseline, cursor, "V"), (GrowthAttributor::JournalStart{900, "V"}));
    baseline.fsEventId = 500;
    // The id is there again, but it belongs to another volume, so the cursor is used once more.
    baseline.volumeUUID = "W";
    EXPECT_EQ(GrowthAttributor::journalStart(baseline, cursor, "V"), (GrowthAttributor::JournalStart{900, "V"}));
    // Neither one is on volume V. No start is returned, which attribute() answers with the
    // noCursor fallback.
    EXPECT_EQ(GrowthAttributor::journalStart(baseline, WatchCursor{"W", 900, kNow}, "V"), std::nullopt);
    EXPECT_EQ(GrowthAttributor::journalStart(std::nullopt, std::nullopt, "V"), std::nullopt);
}

TEST(GrowthAttributorTests, cursorPolicyDeletesOnlyForAChangedVolumeOrWrappedIds) {
    TempDir dir;
    const auto path = dir / "index.sqlite";
    IndexStore store{path};
    // The last entry stands for an attribution without a fallback, which must leave the cursor
    // alone.
    const std::optional<AttributionFallbackReason> reasons[] = {
        AttributionFallbackReason::volumeChanged, AttributionFallbackReason::idsWrapped,
        AttributionFallbackReason::noCursor, AttributionFallbackReason::journalFailed, std::nullopt};
    for (const auto& reason : reasons) {
        // Written anew in each round, because the round before may have deleted it.
        DiskWatchStore::setWatchCursor(store, "V", 42, kNow);
        GrowthAttribution attribution(AttributionState::partial, {}, 1, kNow, std::nullopt, reason);
        // These two reasons mean that the stored event id no longer fits the journal. After the
        // others it can still serve as a start.
        const bool deletes = reason == AttributionFallbackReason::volumeChanged ||
                             reason == AttributionFallbackReason::idsWrapped;
        // The return value tells whether the cursor was deleted, and the row count below confirms
        // it in the database.
        EXPECT_EQ(GrowthAttributor::applyAttributionCursorPolicy(store, attribution, "V"), deletes);
        // Reads the table with the sqlite3 program, independently of the store's own code. The
        // program must be installed for this test.
        const auto rows = test::runProgram("sqlite3", {path.string(), "SELECT count(*) FROM watch_cursors"});
        EXPECT_EQ(rows.out, deletes ? "0\n" : "1\n");
    }
}

}  // namespace
}  // namespace velmora
