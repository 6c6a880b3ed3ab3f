// The application collector: a home folder scanned by velmora-scan with a
// bundle whose Info.plist Python wrote, the signs of use that keep it, the
// bundles it passes over, the usage-history notes, and the signal rules on
// tables. Every file read stays inside the fixture folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <system_error>

#include "IndexStore/IndexStore.hpp"
#include "Model/ProductConfig.hpp"
#include "Platform/PropertyList.hpp"
#include "TestBuildPaths.hpp"
#include "TestSupport.hpp"
#include "Unused/Collectors/AppCollector.hpp"
#include "Unused/UnusedFormat.hpp"
#include "Unused/UnusedIndex.hpp"
#include "Unused/UnusedRule.hpp"
#include "Unused/UnusedStore.hpp"
#include "UnusedCollectorFixture.hpp"

namespace fs = std::filesystem;

namespace velmora {
namespace {

using K = UnusedSignalKind;
using V = UnusedVerdict;
// Seconds in a day, whole so that limits can be built to the second: the 90 day limit in the
// signal table is 90 * 86,400 = 7,776,000 seconds.
constexpr long long day = 86'400;

// All ages in these tests are measured from this instant, which the context's clock also returns.
// Relative wording such as "5 days ago" therefore stays the same whenever the tests run.
const UnusedDate fixedNow = test::utcNoon(2025, 6, 1);

// A signal reduced to the fields worth comparing as a whole. The date is left out, so a test that
// cares about it has to check `signals[i].date` separately.
struct Shown {
    K kind;
    V verdict;
    std::string detail;
    std::string source;
    bool operator==(const Shown&) const = default;
};

// Keeps the order of the candidate's signals, so comparing the result with a vector pins which
// signal comes first and also fails on one signal too many.
std::vector<Shown> shown(const UnusedCandidate& candidate) {
    std::vector<Shown> out;
    for (const auto& s : candidate.signals) out.push_back({s.kind, s.verdict, s.detail, s.source});
    return out;
}

// The desktop-search records of chosen paths.
class TableSpotlight : public SpotlightReading {
public:
    // Keyed by the exact path string, so entries must be built with `bundle()` to match what the
    // collector asks for.
    std::map<std::string, SpotlightInfo> table;
    std::map<std::string, SpotlightInfo> info(const std::vector<std::string>& paths) const override {
        std::map<std::string, SpotlightInfo> found;
        for (const auto& path : paths) {
            // A path without a record gets no entry at all, not an entry with empty fields. The
            // default context relies on this to leave size, identifier and install date to the
            // other sources.
            if (auto hit = table.find(path); hit != table.end()) found.insert(*hit);
        }
        return found;
    }
};

// A usage history that cannot be read. Holding an exception_ptr keeps the concrete type of the
// error, which the notes depend on: a filesystem_error with EACCES and a plain runtime_error lead
// to different statuses.
class FailingHistory : public ScreenTimeReading {
public:
    explicit FailingHistory(std::exception_ptr error) : error_(std::move(error)) {}
    ScreenTimeUsage appUsage() const override { std::rethrow_exception(error_); }

private:
    std::exception_ptr error_;
};

// A usage history that answers each call with the same records, including the date its coverage
// begins.
class FixedHistory : public ScreenTimeReading {
public:
    explicit FixedHistory(ScreenTimeUsage usage) : usage_(std::move(usage)) {}
    ScreenTimeUsage appUsage() const override { return usage_; }

private:
    ScreenTimeUsage usage_;
};

// Gives each test its own home folder and a file system confined to it. Bundles on disk supply
// identifiers, while their sizes come from the index or desktop search, so a test can vary the two
// independently.
class AppCollectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir_ / "home");
        // Bundles are matched by comparing path strings, so the home path is resolved once here,
        // after the folder exists, and every other path is derived from it.
        home_ = test::realPath(dir_ / "home");
        // Needs `home_` to be resolved already. The one instance is shared by all contexts of a
        // test, so its list of reads covers every collection run so far.
        fileSystem_ = std::make_shared<test::FixtureFileSystem>(home_);
    }

    // Only composes the path and creates nothing, so it also serves for index entries and for
    // programs said to lie inside a bundle.
    std::string bundle(const std::string& name) const { return (home_ / "Applications" / name).string(); }

    // Writes the Info.plist and nothing else. Such a bundle takes almost no space, so it passes
    // the size check only when an index entry or a desktop-search record states a larger size.
    void writeBundle(const std::string& name, const nlohmann::json& info) {
        test::writePlist(fs::path(bundle(name)) / "Contents" / "Info.plist", info);
    }

    // A context over the given index, with the fixture file system and clock,
    // and a desktop search that knows none of the bundles (bundles live where
    // a desktop search does).
    UnusedContext context(std::shared_ptr<const UnusedIndexReading> index) const {
        // Screen Time and running applications are left as the environment's defaults. Tests
        // assign them, or another desktop search, on the returned copy.
        UnusedContext c;
        c.scanId = "s";
        c.index = std::move(index);
        // No process runner is supplied, so the results of these tests come from files, the index
        // and the tables alone.
        c.env.process = nullptr;
        c.env.spotlight = std::make_shared<TableSpotlight>();
        c.env.fileSystem = fileSystem_;
        c.env.clock = std::make_shared<FixedClock>(fixedNow);
        c.env.homeDirectory = home_.string();
        c.env.thresholds = UnusedThresholds::standard();
        return c;
    }

    // A table index listing the bundles under the personal folder, 30 MB each.
    std::shared_ptr<test::TableIndex> tableIndex(const std::vector<std::string>& names) const {
        auto index = std::make_shared<test::TableIndex>();
        // Children are stored under their parent's path, so this key must equal the Applications
        // folder path the collector looks up. The reference stays valid while the loop fills the
        // vector, as nothing else is added to the map.
        auto& children = index->children[(home_ / "Applications").string()];
        // 30,000,000 bytes keeps a listed bundle clear of the size check, so tests using this
        // index fail or pass on the other rules.
        for (const auto& name : names)
            children.push_back(UnusedIndexEntry{bundle(name), 30'000'000, true, {}, {}});
        return index;
    }

    // Declared first and therefore destroyed last, after the file system object that works inside
    // it.
    test::TempDir dir_;
    fs::path home_;
    std::shared_ptr<test::FixtureFileSystem> fileSystem_;
};

TEST_F(AppCollectorTest, AnAppNotLaunchedForMonthsWithOldSettingsIsProposedUntilSomethingShowsUse) {
    writeBundle("Foo.app", {{"CFBundleIdentifier", "com.example.foo"}, {"CFBundleName", "Foo"}});
    const fs::path binary = fs::path(bundle("Foo.app")) / "Contents" / "MacOS" / "Foo";
    fs::create_directories(binary.parent_path());
    // fallocate reserves real blocks without writing data. The bundle then has an allocated size
    // of at least 25 * 1,048,576 = 26,214,400 bytes, which a sparse file of the same length would
    // not have.
    const auto allocate = test::runProgram("/usr/bin/fallocate", {"-l", "25MiB", binary.string()});
    ASSERT_EQ(allocate.exitCode, 0) << allocate.err;
    const fs::path preferences = home_ / "Library" / "Preferences" / "com.example.foo.plist";
    test::writePlist(preferences, {{"WindowFrame", "0 0 800 600"}});
    // Must follow the write, which would otherwise leave the current time as the modification
    // date. From 13 November 2024 to the fixed clock is 200 days.
    test::setModified(preferences, test::utcNoon(2024, 11, 13));

    const fs::path database = dir_ / "index.sqlite";
    // The order matters: classify works on the rows that the scan stored under the same scan id,
    // and that id must also equal the context's `scanId` for the index to find them.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"scan", home_.string(), "--db", database.string(), "--scan-id", "s"},
             {"classify", "--scan-id", "s", "--db", database.string()}}) {
        const auto result = test::runProgram(VELMORA_SCAN_BINARY, args);
        ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    }
    IndexStore store(database);
    // The launch goes into the same database the index reads. 1 February to 1 June 2025 is 120
    // days, past the 90 day limit, hence the unused verdict below.
    UnusedStore::recordAppLaunch(store, "com.example.foo", bundle("Foo.app"), test::utcNoon(2025, 2, 1));

    // Kept mutable, since the later steps collect again with the same index and only change what
    // surrounds it.
    auto live = context(std::make_shared<UnusedIndex>(store));
    const auto collection = AppCollector().collect(live);
    EXPECT_TRUE(collection.notes.empty());
    ASSERT_EQ(collection.candidates.size(), 1u);
    const auto& foo = collection.candidates[0];
    EXPECT_EQ(foo.path, bundle("Foo.app"));
    EXPECT_EQ(foo.title, "Foo");
    // A lower bound only, because the Info.plist and the folders may add blocks of their own to
    // the 25 MiB file.
    EXPECT_GE(foo.allocSize, 25 * 1024 * 1024);
    EXPECT_EQ(foo.kind, UnusedKind::unlaunchedApp);
    EXPECT_EQ(foo.action, UnusedAction::trash(bundle("Foo.app")));
    EXPECT_EQ(foo.safety, ReclaimSafety::confirm);
    EXPECT_EQ(shown(foo),
              (std::vector<Shown>{
                  {K::appLaunchLog, V::unused, "Last launched Feb 2025", "Velmora launch log"},
                  {K::appStateWritten, V::unused, "Settings untouched since Nov 2024", "Preferences"},
              }));
    EXPECT_EQ(foo.signals[0].date, test::utcNoon(2025, 2, 1));
    EXPECT_EQ(foo.signals[1].date, test::utcNoon(2024, 11, 13));
    // The collector only gathers evidence; whether a candidate is proposed is decided here. Two
    // unused signals with no active one give an item of medium confidence.
    const auto item = UnusedRule::evaluate(foo);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->confidence, UnusedConfidence::medium);

    // A launch agent that starts a program inside the bundle keeps it.
    test::writePlist(home_ / "Library" / "LaunchAgents" / "com.example.foo.helper.plist",
                     {{"Label", "com.example.foo.helper"},
                      {"ProgramArguments", {bundle("Foo.app") + "/Contents/MacOS/Foo", "--background"}}});
    const auto started = AppCollector().collect(live);
    // The bundle is still a candidate: signs of use are added as an active signal at the front,
    // and the rule then declines to propose it.
    ASSERT_EQ(started.candidates.size(), 1u);
    EXPECT_EQ(shown(started.candidates[0])[0],
              (Shown{K::appStartsAtLogin, V::active, "Starts at login", "LaunchAgents"}));
    EXPECT_FALSE(UnusedRule::evaluate(started.candidates[0]));
    // Removed so that the next step sees the running application as the only active evidence.
    fs::remove_all(home_ / "Library" / "LaunchAgents");

    // So does a running application whose bundle path lies inside it.
    live.env.runningApps = {RunningApp{std::nullopt, bundle("Foo.app") + "/Contents/MacOS/Foo"}};
    const auto running = AppCollector().collect(live);
    ASSERT_EQ(running.candidates.size(), 1u);
    EXPECT_EQ(shown(running.candidates[0])[0],
              (Shown{K::appRunning, V::active, "Running now", "NSWorkspace"}));
    // Something running is in use at this moment, so its signal carries the clock's date.
    EXPECT_EQ(running.candidates[0].signals[0].date, fixedNow);
    EXPECT_FALSE(UnusedRule::evaluate(running.candidates[0]));
}

TEST_F(AppCollectorTest, PassesOverSystemAppsItselfUnreadableInfoAndSmallBundles) {
    writeBundle("Safari.app", {{"CFBundleIdentifier", "com.apple.Safari"}});
    // Shares the letters "com.apple" with system identifiers but not the dot after them. It must
    // survive, which shows that the check is on the prefix "com.apple." and not on the bare
    // letters.
    writeBundle("Applez.app", {{"CFBundleIdentifier", "com.applez.Tool"}});
    writeBundle("Velmora.app", {{"CFBundleIdentifier", ProductConfig::bundleIdentifier()}});
    writeBundle("NoId.app", {{"CFBundleName", "NoId"}});
    // A well-formed property list whose root is an array, so there is no dictionary to look the
    // identifier up in.
    writeBundle("List.app", nlohmann::json::array({"com.example.list"}));
    // Has a valid identifier, so its size in the index is the one reason left to pass it over.
    writeBundle("Small.app", {{"CFBundleIdentifier", "com.example.small"}});
    // A property list one byte over the limit: blank lines before its element.
    std::string huge = test::plistBytes({{"CFBundleIdentifier", "com.example.huge"}}, test::PlistFormat::xml);
    // Padding with newlines keeps the XML valid while setting the exact length: limit + 1 - size
    // characters are added to size characters, giving limit + 1. The document must start out no
    // longer than that, as the subtraction is unsigned.
    huge.insert(huge.find("<plist"), PropertyList::standardLimit + 1 - huge.size(), '\n');
    ASSERT_EQ(huge.size(), PropertyList::standardLimit + 1);
    test::writeFile(fs::path(bundle("Huge.app")) / "Contents" / "Info.plist", huge);
    // The padded list still parses when given whole, so the missing candidate is owed to the read
    // limit and not to malformed content.
    ASSERT_EQ(PropertyList::parse(huge).root()["CFBundleIdentifier"].text(), "com.example.huge");
    // A truncated binary list.
    const std::string binary = test::plistBytes({{"CFBundleIdentifier", "com.example.cut"}});
    // A binary property list ends in a 32 byte trailer that locates its objects. Losing the last
    // 12 bytes damages the trailer, so the list cannot be read.
    test::writeFile(fs::path(bundle("Cut.app")) / "Contents" / "Info.plist",
                    binary.substr(0, binary.size() - 12));

    auto index = tableIndex(
        {"Applez.app", "Cut.app", "Huge.app", "List.app", "NoId.app", "Safari.app", "Velmora.app"});
    // One byte short of 20,000,000, to probe the size check from just below.
    index->children[(home_ / "Applications").string()].push_back(
        UnusedIndexEntry{bundle("Small.app"), 19'999'999, true, {}, {}});
    // Large enough to pass on size, but its name does not end in .app, so it must not be taken for
    // a bundle.
    index->children[(home_ / "Applications").string()].push_back(
        UnusedIndexEntry{(home_ / "Applications" / "Utilities").string(), 90'000'000, true, {}, {}});
    const auto collection = AppCollector().collect(context(index));
    ASSERT_EQ(collection.candidates.size(), 1u);
    EXPECT_EQ(collection.candidates[0].path, bundle("Applez.app"));
    EXPECT_TRUE(collection.notes.empty());

    // The oversized Info.plist was asked for with the limit, never whole.
    bool askedHuge = false;
    for (const auto& read : fileSystem_->reads()) {
        // Other bundles' reads are recorded too and are skipped; the limit is checked for this
        // path alone.
        if (read.path != bundle("Huge.app") + "/Contents/Info.plist") continue;
        askedHuge = true;
        EXPECT_EQ(read.limit, PropertyList::standardLimit);
    }
    // Without this flag the loop would also succeed if the file had never been asked for.
    EXPECT_TRUE(askedHuge);
}

TEST_F(AppCollectorTest, AFolderTheIndexKnowsNoBundleOfIsListedOnDisk) {
    writeBundle("Listed.app", {{"CFBundleIdentifier", "com.example.listed"}});
    writeBundle("Sized.app", {{"CFBundleIdentifier", "com.example.plist-id"}});
    fs::create_directories(home_ / "Applications" / "Utilities" / "Deep.app");
    auto index = std::make_shared<test::TableIndex>();
    // The folder does have an entry in the index, but it is a plain file. The disk listing must
    // therefore depend on finding no bundle among the children, not on the children being empty.
    index->children[(home_ / "Applications").string()] = {
        UnusedIndexEntry{(home_ / "Applications" / "notes.txt").string(), 50'000'000, false, {}, {}}};
    auto c = context(index);
    auto spotlight = std::make_shared<TableSpotlight>();
    SpotlightInfo sized;
    // The index has no size for this bundle, so these 40,000,000 bytes are what lifts it over the
    // size check and become its `allocSize`.
    sized.physicalSize = 40'000'000;
    // Deliberately unlike the identifier written to Info.plist, so that the running application
    // below can match only one of the two.
    sized.bundleId = "com.example.spotlight-id";
    spotlight->table[bundle("Sized.app")] = sized;
    c.env.spotlight = spotlight;
    const auto collection = AppCollector().collect(c);
    // Listed bundles have size 0: only the one desktop search sizes passes.
    ASSERT_EQ(collection.candidates.size(), 1u);
    EXPECT_EQ(collection.candidates[0].path, bundle("Sized.app"));
    EXPECT_EQ(collection.candidates[0].allocSize, 40'000'000);

    // The desktop-search identifier wins over Info.plist's.
    c.env.runningApps = {RunningApp{"com.example.spotlight-id", std::nullopt}};
    EXPECT_EQ(AppCollector().collect(c).candidates[0].signals[0].kind, K::appRunning);
}

TEST_F(AppCollectorTest, UsageHistoryFailuresBecomeNotesInTheWordsOfTheSystem) {
    writeBundle("Foo.app", {{"CFBundleIdentifier", "com.example.foo"}});
    auto c = context(tableIndex({"Foo.app"}));
    // EACCES is the detail that turns an error into `permissionDenied`; the runtime_error below
    // carries no error code and ends up as `failed`.
    const auto denied = std::make_exception_ptr(std::filesystem::filesystem_error(
        "open", "knowledgeC.db", std::error_code(EACCES, std::generic_category())));
    const auto broken = std::make_exception_ptr(std::runtime_error("no such table: ZOBJECT"));
    // Each error is paired with both sets of words, because the advice differs: Full Disk Access
    // is mentioned in the macOS text only.
    const struct {
        std::exception_ptr error;
        const PlatformWords& words;
        UnusedSourceNote note;
    } cases[] = {
        {denied,
         PlatformWords::macOS(),
         {"Screen Time", UnusedSourceNote::Status::permissionDenied,
          "Screen Time history needs Full Disk Access, so app usage relies on Spotlight and the Velmora "
          "launch log."}},
        {denied,
         PlatformWords::system(),
         {"Screen Time", UnusedSourceNote::Status::permissionDenied,
          "Screen Time history cannot be read, so app usage relies on Desktop search and the Velmora launch "
          "log."}},
        {broken,
         PlatformWords::macOS(),
         {"Screen Time", UnusedSourceNote::Status::failed,
          "Screen Time history (knowledgeC.db) could not be read on this macOS version."}},
        {broken,
         PlatformWords::system(),
         {"Screen Time", UnusedSourceNote::Status::failed,
          "Screen Time history (knowledgeC.db) could not be read on this Linux version."}},
    };
    // The context is reused and only its history is replaced, so the four runs differ in nothing
    // but the error and the words.
    for (const auto& test : cases) {
        c.env.screenTime = std::make_shared<FailingHistory>(test.error);
        const auto collection = AppCollector(test.words).collect(c);
        EXPECT_EQ(collection.notes, std::vector<UnusedSourceNote>{test.note});
        // An unreadable history costs its own signal and nothing more: the bundle remains a
        // candidate, here without evidence either way.
        ASSERT_EQ(collection.candidates.size(), 1u);
        EXPECT_TRUE(collection.candidates[0].signals.empty());
    }

    // Without any bundle nothing is read: no candidates, no notes.
    fs::remove_all(home_ / "Applications");
    // The folder is gone from disk and the index is empty, so neither way of finding bundles
    // yields one. The denied history would produce a note if it were consulted.
    auto empty = context(std::make_shared<test::TableIndex>());
    empty.env.screenTime = std::make_shared<FailingHistory>(denied);
    EXPECT_EQ(AppCollector().collect(empty), UnusedCollection{});
}

TEST_F(AppCollectorTest, EachSourceOfEvidenceGivesItsSignal) {
    writeBundle("Foo.app", {{"CFBundleIdentifier", "com.example.foo"}});
    const auto ago = [](double days) {
        // Fractions of a day are accepted and cut to whole seconds; `ago(90)` is exactly 7,776,000
        // seconds before the clock.
        return fixedNow - std::chrono::seconds(static_cast<long long>(days * day));
    };
    // A log holding one launch, with tracking starting at that launch. The record is keyed by
    // bundle identifier, so it matches only the Foo.app written above.
    const auto record = [&](UnusedDate last) {
        AppLaunchLog log;
        log.records["com.example.foo"] = AppLaunchRecord{"com.example.foo", std::nullopt, last, last, 1};
        log.trackingSince = last;
        return log;
    };
    // One source of evidence per case. An absent usage or install date leaves that source out, and
    // an empty `expected` means a candidate without signals.
    struct Case {
        const char* name;
        AppLaunchLog launches;
        std::optional<ScreenTimeUsage> usage;
        std::optional<UnusedDate> added;
        std::vector<Shown> expected;
    };
    // One second older than the limit. With `ago(90)` it forms a pair showing that a launch
    // exactly 90 days old still counts as active.
    const auto overTheLimit = fixedNow - std::chrono::seconds(90 * day + 1);
    // Absence counts as evidence only where something was watching. Tracking begun 100 days ago
    // speaks against an app it never saw, while 10 days is too short. History that covers one day
    // already yields a signal, but history with no start date yields none.
    const std::vector<Case> cases = {
        {"launched exactly at the limit",
         record(ago(90)),
         std::nullopt,
         std::nullopt,
         {{K::appLaunchLog, V::active, "Launched 3 mo ago", "Velmora launch log"}}},
        {"launched a second before",
         record(overTheLimit),
         std::nullopt,
         std::nullopt,
         {{K::appLaunchLog, V::unused, "Last launched " + UnusedFormat::monthYear(overTheLimit),
           "Velmora launch log"}}},
        {"never launched since an old start of tracking",
         AppLaunchLog{{}, ago(100)},
         std::nullopt,
         std::nullopt,
         {{K::appLaunchLog, V::unused,
           "Not launched since tracking began " + UnusedFormat::monthYear(ago(100)), "Velmora launch log"}}},
        {"tracking began lately", AppLaunchLog{{}, ago(10)}, std::nullopt, std::nullopt, {}},
        {"history: used long ago",
         {},
         ScreenTimeUsage{{{"com.example.foo", ago(200)}}, ago(400)},
         std::nullopt,
         {{K::screenTimeUsage, V::unused, "Screen Time: last used " + UnusedFormat::monthYear(ago(200)),
           "knowledgeC.db"}}},
        {"history: used lately",
         {},
         ScreenTimeUsage{{{"com.example.foo", ago(5)}}, ago(400)},
         std::nullopt,
         {{K::screenTimeUsage, V::active, "Screen Time: used 5 days ago", "knowledgeC.db"}}},
        {"history since yesterday without the app",
         {},
         ScreenTimeUsage{{}, ago(1)},
         std::nullopt,
         {{K::screenTimeUsage, V::unused, "Screen Time: no use since " + UnusedFormat::day(ago(1), fixedNow),
           "knowledgeC.db"}}},
        {"history without coverage", {}, ScreenTimeUsage{}, std::nullopt, {}},
        {"installed lately",
         {},
         std::nullopt,
         ago(10),
         {{K::appInstallDate, V::active, "Installed 10 days ago", "Date Added"}}},
        {"installed long ago",
         {},
         std::nullopt,
         ago(40),
         {{K::appInstallDate, V::context, "Installed " + UnusedFormat::monthYear(ago(40)), "Date Added"}}},
    };
    for (const auto& test : cases) {
        auto index = tableIndex({"Foo.app"});
        index->launches = test.launches;
        auto c = context(index);
        if (test.usage) c.env.screenTime = std::make_shared<FixedHistory>(*test.usage);
        // The record carries an install date but no size or identifier, so those still come from
        // the index and Info.plist and the candidate remains.
        if (test.added) {
            auto spotlight = std::make_shared<TableSpotlight>();
            SpotlightInfo info;
            info.dateAdded = test.added;
            spotlight->table[bundle("Foo.app")] = info;
            c.env.spotlight = spotlight;
        }
        const auto collection = AppCollector().collect(c);
        ASSERT_EQ(collection.candidates.size(), 1u) << test.name;
        // Compares whole vectors, so a source that adds an unexpected signal fails the case as
        // well.
        EXPECT_EQ(shown(collection.candidates[0]), test.expected) << test.name;
    }

    // Saved state newer than the settings file: the newer date counts.
    const fs::path settings = home_ / "Library" / "Preferences" / "com.example.foo.plist";
    const fs::path state = home_ / "Library" / "Saved Application State" / "com.example.foo.savedState";
    // The content is not a property list and need not be: this signal rests on modification dates
    // alone.
    test::writeFile(settings, "x");
    test::writeFile(state / "windows.plist", "x");
    test::setModified(settings, ago(300));
    test::setModified(state / "windows.plist", ago(2));
    // Dated last, because creating windows.plist changes the folder's own time. With the folder at
    // 300 days and the file inside at 2, "2 days ago" can only come from looking at the folder's
    // contents.
    test::setModified(state, ago(300));
    const auto collection = AppCollector().collect(context(tableIndex({"Foo.app"})));
    EXPECT_EQ(
        shown(collection.candidates.at(0)),
        (std::vector<Shown>{{K::appStateWritten, V::active, "Settings saved 2 days ago", "Preferences"}}));
}

// Flatpak applications of either installation are listed, never proposed:
// nothing records when they were last opened, and the run says so.
TEST_F(AppCollectorTest, FlatpakApplicationsAreListedButNoneIsProposed) {
    PlatformPathRules rules = PlatformPathRules::system();
    // Moves the system-wide installation into the home folder, so Flatpak applications on the
    // machine cannot affect the result.
    rules.flatpakSystemInstallation = (home_ / "system").string();
    const auto places = FlatpakInstallations::make(rules, home_.string(), (home_ / ".local/share").string());
    AppCollector collector;
    collector.setFlatpakInstallations(places);
    // Neither entry counts as an application: "tools" is not a dotted application id and
    // ".removed" is a hidden folder. The collection must stay empty, without even the note.
    fs::create_directories(home_ / "system/app/tools");
    fs::create_directories(home_ / ".local/share/flatpak/app/.removed");
    EXPECT_EQ(collector.collect(context(std::make_shared<test::TableIndex>())), UnusedCollection{});

    // An empty folder with an application id as its name is enough to bring up the note.
    fs::create_directories(home_ / ".local/share/flatpak/app/org.example.Tiny");
    const UnusedCollection flatpakOnly{{}, {AppCollector::flatpakNote()}, std::nullopt};
    EXPECT_EQ(collector.collect(context(std::make_shared<test::TableIndex>())), flatpakOnly);
    EXPECT_EQ(
        AppCollector::flatpakNote().message,
        "Linux keeps no record of when a Flatpak app was last opened, so none of them is marked as unused.");
    EXPECT_EQ(AppCollector::flatpakNote().status, UnusedSourceNote::Status::unavailable);

    // Beside a bundle, which is still weighed, the note comes last.
    writeBundle("Foo.app", {{"CFBundleIdentifier", "com.example.foo"}});
    // Clears the user's installation, so the note now has to come from the system-wide one.
    fs::remove_all(home_ / ".local/share/flatpak");
    fs::create_directories(home_ / "system/app/org.example.Maps");
    const auto both = collector.collect(context(tableIndex({"Foo.app"})));
    ASSERT_EQ(both.candidates.size(), 1u);
    EXPECT_EQ(both.candidates[0].path, bundle("Foo.app"));
    // Must stop the test when there are no notes, since `back()` on an empty vector is undefined.
    ASSERT_FALSE(both.notes.empty());
    EXPECT_EQ(both.notes.back(), AppCollector::flatpakNote());
}

// Runs on the environment the program builds for itself, in place of the hand-made context, with
// an empty home folder and an empty index.
TEST(AppCollectorOnThisSystem, FindsNothingWithoutApplicationsFolders) {
    test::TempDir dir;
    // Set before the environment is built below, so that the environment takes the temporary
    // folder as its home.
    test::ScopedEnv home("HOME", test::realPath(dir.path()));
    UnusedContext context;
    context.scanId = "s";
    context.index = std::make_shared<test::TableIndex>();
    context.env = UnusedEnvironment::system(UnusedThresholds::standard());
    // The machine's own Flatpak applications stay out of the test.
    PlatformPathRules rules = PlatformPathRules::system();
    rules.flatpakSystemInstallation = test::realPath(dir.path()) + "/system";
    AppCollector collector;
    collector.setFlatpakInstallations(
        FlatpakInstallations::make(rules, context.home(), context.home() + "/data"));
    EXPECT_EQ(collector.collect(context), UnusedCollection{});
}

}  // namespace
}  // namespace velmora
