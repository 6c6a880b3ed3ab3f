// The device backup collector on backup folders whose Info.plist files Python
// wrote: old and superseded backups, the last connection recorded in the
// device preferences, refused folders, oversized and broken property lists.
// The collector reads through a file system confined to the fixture.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "Platform/PropertyList.hpp"
#include "TestSupport.hpp"
#include "Unused/Collectors/IOSBackupCollector.hpp"
#include "Unused/UnusedFormat.hpp"
#include "Unused/UnusedRule.hpp"
#include "UnusedCollectorFixture.hpp"

namespace fs = std::filesystem;
using nlohmann::json;

namespace velmora {
namespace {

using K = UnusedSignalKind;
using V = UnusedVerdict;
// Every age in this file is counted back from this noon, so dates at 12:00 UTC lie whole days
// away: 2024-04-27 is exactly 400 days earlier.
const UnusedDate backupNow = test::utcNoon(2025, 6, 1);

// The part of a signal that the tests compare as a whole. Date and source are left out and checked
// one by one where they matter.
struct BackupShown {
    K kind;
    V verdict;
    std::string detail;
    bool strong;
    bool operator==(const BackupShown&) const = default;
};

// The order of the signals is kept, so comparing the result also checks the order in which the
// collector adds them.
std::vector<BackupShown> backupShown(const UnusedCandidate& candidate) {
    std::vector<BackupShown> out;
    for (const auto& s : candidate.signals) out.push_back({s.kind, s.verdict, s.detail, s.isStrong});
    return out;
}

// Every backup made from this has the same target identifier and so counts as the same device.
// Identifier and serial number contain small letters on purpose, because a test below looks them
// up in capitals. The date is stored as a property-list date, not as text.
json workPhone(const std::string& date) {
    return {{"Target Identifier", "00008030-abc"},
            {"Device Name", "Work iPhone"},
            {"Product Name", "iPhone 15 Pro"},
            {"Serial Number", "f2lxyz"},
            {"Last Backup Date", test::plistDate(date)}};
}

// Tests write backups and device preferences below home_, then run the collector on a context that
// reads through fileSystem_ and index_. Both are shared with the context, so a test can refuse
// paths or add index entries between two runs.
class IOSBackupCollectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir_ / "home");
        home_ = test::realPath(dir_ / "home");
        // Only the path is worked out here. The folder appears with the first backup, and the test
        // for a missing folder relies on that.
        root_ = home_ / "Library" / "Application Support" / "MobileSync" / "Backup";
        fileSystem_ = std::make_shared<test::FixtureFileSystem>(home_);
        index_ = std::make_shared<test::TableIndex>();
    }

    // The returned folder path serves as the candidate's path, as the key in collectByPath() and
    // as the key in the index table.
    std::string backup(const std::string& name, const json& info) {
        test::writePlist(root_ / name / "Info.plist", info);
        return (root_ / name).string();
    }

    // All calls write the same file, so each run of the collector sees one device table.
    void connections(const json& devices) {
        test::writePlist(home_ / "Library" / "Preferences" / "com.apple.iPod.plist", {{"Devices", devices}});
    }

    UnusedContext context() const {
        UnusedContext c;
        c.scanId = "s";
        c.index = index_;
        c.env.fileSystem = fileSystem_;
        c.env.clock = std::make_shared<FixedClock>(backupNow);
        c.env.homeDirectory = home_.string();
        c.env.thresholds = UnusedThresholds::standard();
        return c;
    }

    // Gives direct access to a backup by its folder, whatever the collector's order. Notes are
    // dropped, so tests that check notes call the collector themselves.
    std::map<std::string, UnusedCandidate> collectByPath() const {
        std::map<std::string, UnusedCandidate> byPath;
        // std::move only casts here. The map entry builds its key from the path before its value
        // takes over the candidate, so the key is not read from a moved-from string.
        for (auto& candidate : IOSBackupCollector().collect(context()).candidates)
            byPath.emplace(candidate.path, std::move(candidate));
        return byPath;
    }

    test::TempDir dir_;
    fs::path home_;
    fs::path root_;
    std::shared_ptr<test::FixtureFileSystem> fileSystem_;
    std::shared_ptr<test::TableIndex> index_;
};

// The backups are 800 and 400 days old at backupNow. Both count as unused, but only the older
// one's date is strong.
TEST_F(IOSBackupCollectorTest, AnOldSupersededBackupAndANewerOneThatNeedsItsLastConnection) {
    const auto older = backup("00008030-OLD", workPhone("2023-03-24T12:00:00Z"));
    const auto newer = backup("00008030-NEW", workPhone("2024-04-27T12:00:00Z"));
    // Plain files beside the backups must not become candidates, hence exactly two results.
    test::writeFile(root_ / ".DS_Store", "x");
    test::writeFile(root_ / "notes.txt", "x");
    test::writeFile(root_ / "00008030-NEW" / "Manifest.db", std::string(8192, 'm'));
    // The index claims 7,000,000,000 bytes for a folder that holds little more than an Info.plist,
    // so the size expected below can only come from the index.
    index_->entries[older] = UnusedIndexEntry{older, 7'000'000'000, true, {}, {}};

    auto found = collectByPath();
    ASSERT_EQ(found.size(), 2u);
    const auto& old = found.at(older);
    EXPECT_EQ(old.title, "Work iPhone iPhone 15 Pro, Mar 2023");
    EXPECT_EQ(old.kind, UnusedKind::oldIOSBackup);
    EXPECT_EQ(old.allocSize, 7'000'000'000);
    EXPECT_EQ(old.action, UnusedAction::trash(older));
    EXPECT_EQ(old.safety, ReclaimSafety::destructive);
    EXPECT_EQ(backupShown(old),
              (std::vector<BackupShown>{{K::backupDate, V::unused, "Backed up Mar 2023", true},
                                  {K::backupSuperseded, V::unused, "Newer backup Apr 2024", true}}));
    EXPECT_EQ(old.signals[0].source, "Info.plist");
    // The superseded signal carries the date of the newer backup, not that of the backup it
    // belongs to.
    EXPECT_EQ(old.signals[1].date, test::utcNoon(2024, 4, 27));
    EXPECT_EQ(old.signals[1].source, "MobileSync");
    EXPECT_TRUE(UnusedRule::evaluate(old));

    const auto& recent = found.at(newer);
    EXPECT_EQ(recent.title, "Work iPhone iPhone 15 Pro, Apr 2024");
    EXPECT_EQ(backupShown(recent), (std::vector<BackupShown>{{K::backupDate, V::unused, "Backed up Apr 2024", false}}));
    EXPECT_GE(recent.allocSize, 8192);  // measured on disk: the index has no entry
    // A single signal that is not strong makes no item. The connection date added below is the
    // second one it needs.
    EXPECT_FALSE(UnusedRule::evaluate(recent));

    // The device preferences name the device by its key or by its serial.
    const json connected = test::plistDate("2024-04-27T12:00:00Z");
    // The tables match by key, by an ID that differs in case, and by serial number. In the third,
    // the entry with the matching ID has the text "yesterday" where a date belongs, so the date
    // must come from the entry found by serial number.
    for (const auto& devices :
         {json{{"00008030-abc", {{"Connected", connected}}}},
          json{{"other", {{"ID", "00008030-ABC"}, {"Connected", connected}}}},
          json{{"other", {{"Serial Number", "F2LXYZ"}, {"Connected", connected}}},
               {"00008030-ABC-no-date", {{"ID", "00008030-abc"}, {"Connected", "yesterday"}}}}}) {
        connections(devices);
        // Assigning to found destroys the candidates that old and recent refer to, so neither may
        // be used from here on.
        found = collectByPath();
        const auto& now = found.at(newer);
        EXPECT_EQ(backupShown(now).back(),
                  (BackupShown{K::deviceLastConnected, V::unused, "Device last connected Apr 2024", false}))
            << devices.dump();
        EXPECT_EQ(now.signals.back().source, "com.apple.iPod.plist");
        EXPECT_TRUE(UnusedRule::evaluate(now)) << devices.dump();
    }

    // An entry without a connection date adds no key at all.
    connections({{"00008030-abc", {{"ID", "00008030-abc"}, {"Serial Number", "f2lxyz"}}}});
    EXPECT_EQ(collectByPath().at(newer).signals.size(), 1u);
}

TEST_F(IOSBackupCollectorTest, RecentBackupsOfOneDeviceAndTheirConnections) {
    // Whole days before backupNow, so the wording "11 days ago" is exact.
    const auto ago = [](int days) { return backupNow - std::chrono::hours(24 * days); };
    const auto info = [](const std::string& key, UnusedDate when) {
        return json{{"Unique Identifier", key}, {"Last Backup Date", test::plistDate(test::isoUTC(when))}};
    };
    // Both backups belong to dev1 and are one day apart, which is enough to make the first one
    // superseded although both are recent.
    const auto a = backup("a", info("dev1", ago(11)));
    const auto b = backup("b", info("dev1", ago(10)));
    const auto c = backup("c", info("dev2", ago(20)));
    const auto d = backup("d", info("DEV2", ago(20)));
    // 2 May is 30 days before backupNow. The same connection is mere context for the superseded
    // backup a, but marks b as active.
    connections({{"DEV1", {{"Connected", test::plistDate("2025-05-02T12:00:00Z")}}}});
    const auto found = collectByPath();
    // The older of two recent backups is only context; the newer is in use.
    EXPECT_EQ(backupShown(found.at(a)),
              (std::vector<BackupShown>{
                  {K::backupDate, V::context, "Backed up 11 days ago", false},
                  {K::backupSuperseded, V::unused, "Newer backup " + UnusedFormat::monthYear(ago(10)), true},
                  {K::deviceLastConnected, V::context, "Device connected 30 days ago", false}}));
    EXPECT_EQ(
        backupShown(found.at(b)),
        (std::vector<BackupShown>{{K::backupDate, V::active, "Backed up 10 days ago", false},
                            {K::deviceLastConnected, V::active, "Device connected 30 days ago", false}}));
    // The same date twice: neither is superseded (keys compare in upper case).
    EXPECT_EQ(backupShown(found.at(c)),
              (std::vector<BackupShown>{{K::backupDate, V::active, "Backed up 20 days ago", false}}));
    EXPECT_EQ(backupShown(found.at(d)), backupShown(found.at(c)));
}

TEST_F(IOSBackupCollectorTest, DeviceKeysAndTitlesFallBackInOrder) {
    const json date = test::plistDate("2024-01-15T12:00:00Z");
    // Without any identifier the device name becomes the key. The connections below are stored
    // under its upper-case form, in which the curly apostrophe stays as it is.
    const auto named = backup("named", {{"Device Name", "Anna’s iPad"}, {"Last Backup Date", date}});
    const auto display = backup(
        "display", {{"Display Name", "Shown"}, {"Product Name", "iPad Air"}, {"Last Backup Date", date}});
    // With neither identifier nor name, the folder's name is the key and the title falls back to
    // "iOS device".
    const auto bare = backup("folder-key", {{"Last Backup Date", date}});
    connections({{"ANNA’S IPAD", {{"Connected", date}}}, {"FOLDER-KEY", {{"Connected", date}}}});
    const auto found = collectByPath();
    EXPECT_EQ(found.at(named).title, "Anna’s iPad, Jan 2024");
    EXPECT_EQ(found.at(display).title, "Shown iPad Air, Jan 2024");
    EXPECT_EQ(found.at(bare).title, "iOS device, Jan 2024");
    // The counts tell whether a connection was found: the backup date is one signal and a matched
    // connection is the second.
    EXPECT_EQ(found.at(named).signals.size(), 2u);    // connected under its upper-cased name
    EXPECT_EQ(found.at(display).signals.size(), 1u);  // the display name is no key
    EXPECT_EQ(found.at(bare).signals.size(), 2u);     // connected under its folder's name
}

TEST_F(IOSBackupCollectorTest, EachUnreadableInfoPlistSkipsOnlyItsOwnBackup) {
    const json date = test::plistDate("2024-01-15T12:00:00Z");
    const auto good = backup("good", {{"Target Identifier", "G"}, {"Last Backup Date", date}});
    // Over the standard limit but within the larger one for backups.
    std::string large =
        test::plistBytes({{"Target Identifier", "L"}, {"Last Backup Date", date}}, test::PlistFormat::xml);
    // White space before the root element is legal in XML, so the list grows by 2 MiB without
    // changing its content.
    large.insert(large.find("<plist"), 2 * 1024 * 1024, '\n');
    test::writeFile(root_ / "large" / "Info.plist", large);
    std::string huge = large;
    // The padding brings the file to exactly storeLimit + 1 bytes, the smallest size that must be
    // refused.
    huge.insert(huge.find("<plist"), PropertyList::storeLimit + 1 - huge.size(), '\n');
    test::writeFile(root_ / "huge" / "Info.plist", huge);
    const std::string binary = test::plistBytes({{"Target Identifier", "T"}, {"Last Backup Date", date}});
    // The cut removes the end of the data, where a binary property list keeps its offset table and
    // trailer.
    test::writeFile(root_ / "truncated" / "Info.plist", binary.substr(0, binary.size() / 2));
    // The root is an array. It contains the name of the date key, but only as an item.
    test::writePlist(root_ / "list" / "Info.plist", json::array({"Last Backup Date"}));
    // The date is text rather than a property-list date, so this backup counts as undated and is
    // skipped.
    backup("undated", {{"Target Identifier", "U"}, {"Last Backup Date", "2024-01-15"}});
    fs::create_directories(root_ / "empty");

    const auto found = collectByPath();
    std::vector<std::string> paths;
    for (const auto& [path, candidate] : found) paths.push_back(path);
    EXPECT_EQ(paths, (std::vector<std::string>{good, (root_ / "large").string()}));
    // The log also holds reads of other files, so only those of an Info.plist are held to the
    // larger limit.
    for (const auto& read : fileSystem_->reads()) {
        if (read.path.ends_with("/Info.plist")) {
            EXPECT_EQ(read.limit, PropertyList::storeLimit) << read.path;
        }
    }
}

TEST_F(IOSBackupCollectorTest, MissingPermissionIsToldApartFromAMissingFolder) {
    EXPECT_EQ(IOSBackupCollector().collect(context()), UnusedCollection{});  // no backup folder at all

    const auto kept = backup("kept", workPhone("2023-03-24T12:00:00Z"));
    const auto refused = backup("refused", workPhone("2024-03-24T12:00:00Z"));
    // Only one file is refused, so the other backup is still collected and the note speaks of
    // "some" backups.
    fileSystem_->refused = {refused + "/Info.plist"};
    auto collection = IOSBackupCollector().collect(context());
    EXPECT_EQ(collection.notes,
              (std::vector<UnusedSourceNote>{{"iOS backups", UnusedSourceNote::Status::permissionDenied,
                                              "Some iOS backups could not be read (no permission)."}}));
    // The source text, with the macOS table.
    EXPECT_EQ(IOSBackupCollector("iOS backups", PlatformWords::macOS()).collect(context()).notes,
              (std::vector<UnusedSourceNote>{{"iOS backups", UnusedSourceNote::Status::permissionDenied,
                                              "Some iOS backups could not be read without Full Disk "
                                              "Access."}}));
    ASSERT_EQ(collection.candidates.size(), 1u);
    EXPECT_EQ(collection.candidates[0].path, kept);
    // The refused backup is no newer backup of the kept one's device.
    EXPECT_EQ(collection.candidates[0].signals.size(), 1u);

    // Now the folder itself is refused. The whole collection is compared, so no candidate may come
    // with the note.
    fileSystem_->refused = {root_.string()};
    collection = IOSBackupCollector().collect(context());
    EXPECT_EQ(collection,
              (UnusedCollection{{},
                                {{"iOS backups", UnusedSourceNote::Status::permissionDenied,
                                  "iOS backups cannot be read without permission to open their folder."}},
                                std::nullopt}));
    EXPECT_EQ(IOSBackupCollector("iOS backups", PlatformWords::macOS()).collect(context()),
              (UnusedCollection{{},
                                {{"iOS backups", UnusedSourceNote::Status::permissionDenied,
                                  "iOS backups need Full Disk Access. Grant it in System Settings > "
                                  "Privacy & Security, then refresh."}},
                                std::nullopt}));
}

TEST(IOSBackupCollectorOnThisSystem, FindsNothingWithoutTheBackupFolder) {
    test::TempDir dir;
    // The override stays in place for the whole test. It is declared after dir, so it ends before
    // the folder is removed.
    test::ScopedEnv home("HOME", test::realPath(dir.path()));
    UnusedContext context;
    context.scanId = "s";
    context.index = std::make_shared<test::TableIndex>();
    context.env = UnusedEnvironment::system(UnusedThresholds::standard());
    EXPECT_EQ(IOSBackupCollector().collect(context), UnusedCollection{});
}

}  // namespace
}  // namespace velmora
