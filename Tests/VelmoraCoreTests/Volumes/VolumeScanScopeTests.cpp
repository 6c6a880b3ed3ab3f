/*
 * Checks how the reach of a scan is fixed before it starts, and how a scan notices that its drive
 * has gone. VolumeScanScope::prepare either throws a ScanRootRefusal for a root in another user's
 * home or in a backup, or returns a scope with the paths to skip, the drive and the device of each
 * root on a drive. The scope goes on asking the same volume reader later, so tests stage an
 * ejection by changing reader->all. Ownership is judged by uid as well as by name, and the cases
 * that need a foreign uid run only as root.
 */
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "TestSupport.hpp"
#include "VolumeFixtures.hpp"
#include "Volumes/FixedMountedVolumes.hpp"
#include "Volumes/ScanRootRefusal.hpp"
#include "Volumes/ScanVolumeError.hpp"
#include "Volumes/VolumeScanScope.hpp"

using namespace velmora;
namespace fs = std::filesystem;
using velmora::test::TempDir;
using velmora::test::volumeAt;

namespace {

// A users folder and two drives inside a temporary folder: <base>/Users holds
// the homes; <base>/DriveA and <base>/DriveB stand for mounted drives.
class ScopeTest : public ::testing::Test {
protected:
    // Expected paths are built from base, so it has to be the resolved form: where the temporary
    // folder is reached through a link, as /tmp is on macOS, two spellings of one path would not
    // compare equal.
    void SetUp() override {
        base = fs::canonical(dir.path()).string();
        // Makes the temporary Users folder count as a users folder; without it nothing under base
        // would be taken for a home.
        rules.usersFolders = {base + "/Users", "/Users"};
        for (const char* folder : {"Users/me/Documents", "Users/alice", "Users/Shared/x", "Users/.hidden",
                                   "Users/me2/inner", "DriveA/x/old/Backups.backupdb", "DriveA/y",
                                   "DriveA/Users/bob", "DriveB/z", "Disk/Backups.backupdb/Mac"}) {
            fs::create_directories(dir / folder);
        }
        test::writeFile(dir / "Users/file.txt", "");
        // Only DriveA and DriveB are mounts. Everything else under base, "Disk" included, falls to
        // the "/" volume and so to the startup disk.
        reader = std::make_shared<FixedMountedVolumes>(std::vector<MountedVolume>{
            volumeAt("/", "root"), volumeAt(base + "/DriveA"), volumeAt(base + "/DriveB")});
    }

    // The uid is the one running the test, which also owns the folders made in SetUp. Which home
    // is the user's own therefore turns on the account name and the two home paths, until giveAway
    // changes an owner.
    VolumeScanScope prepare(const std::vector<std::string>& roots, const std::string& user = "me",
                            std::optional<std::string> home = std::nullopt,
                            std::optional<std::string> accountHome = std::nullopt) {
        return VolumeScanScope::prepare(roots, reader, user, getuid(), home.value_or(base + "/Users/me"),
                                        accountHome, rules);
    }

    // Turns the thrown refusal into a value and drops the scope on success. Other exceptions pass
    // through and fail the test.
    std::optional<ScanRootRefusal> refusalOf(const std::vector<std::string>& roots,
                                             const std::string& user = "me",
                                             std::optional<std::string> home = std::nullopt) {
        try {
            prepare(roots, user, home);
        } catch (const ScanRootRefusal& refusal) {
            return refusal;
        }
        return std::nullopt;
    }

    // Hands a folder to another user (root only).
    bool giveAway(const std::string& folder) {
        // Changing the owner fails without root; the false result lets a caller skip the test or
        // leave that folder out of its expectations.
        fs::create_directories(dir / folder);
        return chown((dir / folder).c_str(), 65534, 65534) == 0;
    }

    TempDir dir;
    std::string base;
    PlatformPathRules rules = PlatformPathRules::system();
    // Shared with each scope made by prepare, so replacing its volumes also changes what existing
    // scopes see.
    std::shared_ptr<FixedMountedVolumes> reader;
};

}  // namespace

TEST_F(ScopeTest, RootInAnotherUsersHomeIsRefused) {
    // "docs" is never created: the folder directly below Users decides, and the rest of the path
    // need not exist.
    auto refusal = refusalOf({base + "/Users/alice/docs"});
    ASSERT_TRUE(refusal);
    EXPECT_EQ(*refusal, ScanRootRefusal::otherUsersHome(base + "/Users/alice/docs"));
    EXPECT_EQ(refusal->errorDescription(),
              "That folder is in another user's home folder. Velmora only reads yours.");
    EXPECT_EQ(refusal->root(), base + "/Users/alice/docs");

    // The folder is this uid's and the account is called alice.
    EXPECT_FALSE(refusalOf({base + "/Users/alice/docs"}, "alice"));
    // Shared sits beside the homes but belongs to no one, so it may be scanned.
    EXPECT_FALSE(refusalOf({base + "/Users/Shared/x"}));
    EXPECT_FALSE(refusalOf({base + "/Users/me/Documents"}));
    // A later root is never examined once one is refused.
    EXPECT_EQ(refusalOf({base + "/Users/alice", base + "/Disk/Backups.backupdb"})->kind(),
              ScanRootRefusal::Kind::otherUsersHome);
}

TEST_F(ScopeTest, FoldersOfAnotherUidAreNeverTheUsersOwn) {
    if (!test::runningAsRoot()) GTEST_SKIP() << "needs root to hand folders to another uid";
    ASSERT_TRUE(giveAway("Users/carol"));
    ASSERT_TRUE(giveAway("Users/dave"));
    // The folder bears the account's name but belongs to another uid, so the name alone does not
    // make it the user's own.
    EXPECT_TRUE(refusalOf({base + "/Users/carol/x"}, "carol"));
    EXPECT_TRUE(refusalOf({base + "/Users/dave"}, "dave", base + "/Users/me"));
    // Unless it is one of the homes.
    EXPECT_FALSE(refusalOf({base + "/Users/dave"}, "dave", base + "/Users/dave"));
}

TEST_F(ScopeTest, OtherUsersHomesUnderTheRootAreSkipped) {
    // me is the home, me2 holds the account home of this uid, Shared and
    // hidden names are passed over, a file is no home.
    bool carol = test::runningAsRoot() && giveAway("Users/carol");
    // Carol is expected only if her folder could be given away; otherwise it does not exist and
    // the list is alice alone.
    std::vector<std::string> expected{base + "/Users/alice"};
    if (carol) expected.push_back(base + "/Users/carol");
    // The account home lies inside me2, not at it, and still makes me2 the user's own.
    VolumeScanScope scope = prepare({base}, "me", base + "/Users/me", base + "/Users/me2/inner");
    EXPECT_EQ(scope.otherUserHomes, expected);
    // The backup store under Disk is not listed, since this root is on no drive and none are
    // searched for.
    EXPECT_EQ(scope.skips(), expected);
    EXPECT_FALSE(scope.drive);
    EXPECT_TRUE(scope.rootDevices.empty());

    // Without the account home, me2 is not this user's own.
    EXPECT_EQ(prepare({base + "/Users"}).otherUserHomes.size(), expected.size() + 1);
    // A root inside the user's own home lists nothing.
    EXPECT_TRUE(prepare({base + "/Users/me"}).otherUserHomes.empty());
}

TEST_F(ScopeTest, BackupRootsAndBackupVolumesAreRefused) {
    // Refused by path alone: Disk is no mounted volume, and the database folder above the root is
    // enough.
    auto inside = refusalOf({base + "/Disk/Backups.backupdb/Mac"});
    ASSERT_TRUE(inside);
    EXPECT_EQ(*inside, ScanRootRefusal::backupStore(base + "/Disk/Backups.backupdb/Mac"));
    EXPECT_EQ(inside->errorDescription(),
              "That folder is inside a Time Machine backup. Velmora does not scan backups.");

    MountedVolume tm = volumeAt(base + "/DriveA", "TM Disk");
    tm.apfsRoles = {"Backup"};
    // Replaces the whole table, so from here on DriveB is not mounted and DriveA is a backup. Any
    // root on that volume is then refused, even a plain folder such as "y".
    reader->all = {volumeAt("/"), tm};
    auto backup = refusalOf({base + "/DriveA/y"});
    ASSERT_TRUE(backup);
    EXPECT_EQ(*backup, ScanRootRefusal::timeMachine(base + "/DriveA/y", "TM Disk"));
    EXPECT_EQ(backup->errorDescription(), "TM Disk is a Time Machine backup. Velmora does not scan backups.");

    MountedVolume markers = volumeAt(base + "/DriveA", "Old Mac");
    // One dated backup folder in the volume's root is enough; no role is set here.
    markers.rootMarkers = {"2024-01-31-120000.backup"};
    reader->all = {volumeAt("/"), markers};
    EXPECT_EQ(refusalOf({base + "/DriveA/y"})->kind(), ScanRootRefusal::Kind::timeMachine);

    MountedVolume unchecked = volumeAt(base + "/DriveA", "Unk");
    // Not knowing counts as a reason to refuse: the volume shows no sign of a backup, but its
    // check did not finish.
    unchecked.timeMachineCheckFailed = true;
    reader->all = {volumeAt("/"), unchecked};
    auto failed = refusalOf({base + "/DriveA/y"});
    ASSERT_TRUE(failed);
    EXPECT_EQ(*failed, ScanRootRefusal::uncheckedVolume(base + "/DriveA/y", "Unk"));
    EXPECT_EQ(failed->errorDescription(),
              "Could not check this drive (Unk) for Time Machine backups, so Velmora does not scan it.");

    // The same flag on the startup disk, or on one of its partitions, refuses nothing.
    MountedVolume root = volumeAt("/");
    root.timeMachineCheckFailed = true;
    // Marks DriveA as a partition of the startup disk, which lifts the refusal that the same
    // failed check caused above.
    unchecked.isRootFileSystem = true;
    reader->all = {root, unchecked};
    EXPECT_FALSE(refusalOf({base + "/DriveA/y", base + "/Users/me"}));
}

TEST_F(ScopeTest, DriveRootsGiveTheDriveTheirDevicesAndBackupStores) {
    VolumeScanScope one = prepare({base + "/DriveA/x", base + "/DriveA/y"});
    ASSERT_TRUE(one.drive);
    EXPECT_EQ(one.drive->path, base + "/DriveA");
    // The store is found although it lies two folders below the root "x"; "y" adds none.
    EXPECT_EQ(one.backupStores, (std::vector<std::string>{base + "/DriveA/x/old/Backups.backupdb"}));
    struct stat st {};
    ASSERT_EQ(stat((base + "/DriveA/x").c_str(), &st), 0);
    // The recorded device is the one stat reports for the root, so a later change of device can be
    // noticed.
    EXPECT_EQ(one.rootDevices.at(base + "/DriveA/x"), st.st_dev);
    EXPECT_EQ(one.rootDevices.size(), 2u);
    EXPECT_TRUE(one.isStillMounted());

    VolumeScanScope mixed = prepare({base + "/DriveA/x", base + "/Users/me"});
    EXPECT_FALSE(mixed.drive);
    // The scope has no single drive, but the root on DriveA still gets its device recorded; the
    // one in the home does not.
    EXPECT_EQ(mixed.rootDevices.size(), 1u);

    VolumeScanScope two = prepare({base + "/DriveA/y", base + "/DriveB/z"});
    EXPECT_FALSE(two.drive);
    EXPECT_EQ(two.rootDevices.size(), 2u);

    // A drive's own users folder: other homes there are skipped or refused.
    VolumeScanScope whole = prepare({base + "/DriveA"});
    // DriveA/Users is not among the rules' users folders; it counts because it lies at the top of
    // a mounted drive.
    EXPECT_EQ(whole.otherUserHomes, (std::vector<std::string>{base + "/DriveA/Users/bob"}));
    // skips() joins both lists, so a scan has one set of paths to leave out.
    EXPECT_EQ(whole.skips(), (std::vector<std::string>{base + "/DriveA/Users/bob",
                                                       base + "/DriveA/x/old/Backups.backupdb"}));
    EXPECT_TRUE(refusalOf({base + "/DriveA/Users/bob/x"}));

    // A home folder on the drive makes it no drive.
    VolumeScanScope homeOnDrive = prepare({base + "/DriveA/x"}, "me", base + "/DriveA/y");
    // The home at DriveA/y makes the whole drive count as the user's system, so "x" gets no device
    // and its backup store is not searched for.
    EXPECT_FALSE(homeOnDrive.drive);
    EXPECT_TRUE(homeOnDrive.rootDevices.empty());
    EXPECT_TRUE(homeOnDrive.backupStores.empty());
}

TEST_F(ScopeTest, AGoneDriveStopsTheScan) {
    VolumeScanScope scope = prepare({base + "/DriveA/x"});
    ASSERT_TRUE(scope.drive);
    EXPECT_NO_THROW(scope.checkMounted());

    VolumeScanScope moved = scope;
    // The mount path is still listed, but the device no longer matches the folder's, so another
    // disk at the same place does not pass for the old one.
    moved.rootDevices[base + "/DriveA/x"] += 1;  // remounted from another device
    EXPECT_FALSE(moved.isStillMounted());

    // The folders stay on disk; only the volume table changes. The scope must therefore look at
    // the mounted volumes and not merely test whether its root exists.
    reader->all = {volumeAt("/")};
    EXPECT_FALSE(scope.isStillMounted());
    try {
        scope.checkMounted();
        FAIL() << "no ejection reported";
    } catch (const ScanVolumeError& error) {
        // The name comes from the drive stored in the scope, because the table no longer lists it.
        EXPECT_EQ(error, ScanVolumeError::ejected("DriveA"));
        EXPECT_EQ(error.driveName(), "DriveA");
        EXPECT_EQ(error.errorDescription(), "Scan stopped: DriveA was ejected.");
    }

    // With no drive and no recorded devices there is nothing to lose, so this scope stays valid
    // although DriveA has gone from the table.
    VolumeScanScope noDrive = prepare({base + "/Users/me"});
    EXPECT_TRUE(noDrive.isStillMounted());
    EXPECT_NO_THROW(noDrive.checkMounted());
}

TEST(VolumeScanScope, NoneAndAccount) {
    VolumeScanScope none = VolumeScanScope::none();
    EXPECT_FALSE(none.drive);
    EXPECT_TRUE(none.skips().empty());
    EXPECT_TRUE(none.rootDevices.empty());
    // Even the empty scope carries a volume reader, one without volumes, so code using it can ask
    // for volumes without testing for null.
    ASSERT_TRUE(none.volumes);
    EXPECT_TRUE(none.volumes->volumes().empty());
    EXPECT_TRUE(none.isStillMounted());
    EXPECT_EQ(none, VolumeScanScope::none());

    // The expected name and home come from the password database for the real uid, not from
    // environment variables such as HOME, which can be set to something else.
    passwd* entry = getpwuid(getuid());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(VolumeScanScope::accountName(), std::string(entry->pw_name));
    EXPECT_EQ(VolumeScanScope::accountHome(), std::string(entry->pw_dir));
}
