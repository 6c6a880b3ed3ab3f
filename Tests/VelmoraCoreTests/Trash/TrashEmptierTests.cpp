/*
 * Runs TrashEmptier::empty on real Trash folders below a temporary HOME and then reads files/,
 * info/, expunged/ and directorysizes back from the disk. Items arrive through gio, trash-cli and
 * FreedesktopTrash, or are written straight into place where a test needs a state those tools do
 * not leave. The outcome is checked beside the disk: its kind, its message and, where the fixture
 * was measured first, its byte counts. The afterStaging hook lets a test act in the middle of an
 * emptying, to stop it or to restore an item. The mount tests build on the same fixture and need
 * root and a private mount namespace, so they skip elsewhere.
 */
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CleanCommands/TrashRestoreError.hpp"
#include "CleanCommands/TrashRestorer.hpp"
#include "Model/ReclaimPlanItem.hpp"
#include "TestSupport.hpp"
#include "Trash/FreedesktopTrash.hpp"
#include "Trash/SystemTrashClient.hpp"
#include "Trash/TrashEmptier.hpp"
#include "Trash/TrashLocation.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::ScopedEnv;
using test::TempDir;
using test::writeFile;
using Outcome = TrashEmptier::Outcome;

// A temporary HOME whose data home holds the home Trash, as gio and trash-cli see it.
class TrashEmptierTest : public ::testing::Test {
protected:
    // Declared first because the members below build their paths from it. Members are destroyed in
    // reverse order, so the folder outlives both environment settings.
    TempDir dir;
    fs::path home = dir / "home";
    ScopedEnv homeEnv{"HOME", (dir / "home").string()};
    // Set as well as HOME, because a value inherited from the shell would take precedence over
    // HOME and send the trashed items outside the fixture.
    ScopedEnv dataEnv{"XDG_DATA_HOME", (dir / "home" / ".local" / "share").string()};

    // The data home is made but not the Trash in it, so a test can start from a Trash that does
    // not exist yet.
    void SetUp() override { fs::create_directories(home / ".local" / "share"); }

    fs::path trash() const { return home / ".local" / "share" / "Trash"; }
    // The empty volume list is passed on purpose: it keeps the machine's own mounts out, so the
    // home Trash of the fixture is the one location to be emptied.
    std::vector<TrashLocation> homeOnly() const {
        return TrashLocation::standard(home.string(), getuid(), std::vector<MountedVolume>{});
    }
    // Gives the tools the same two paths that the fixture sets for this process, so that they and
    // the emptier meet in one Trash.
    std::vector<std::string> env() const {
        return {"HOME=" + home.string(), "XDG_DATA_HOME=" + (home / ".local" / "share").string()};
    }
    // A failed ASSERT in a helper returns from the helper alone. The test goes on, and its later
    // checks may then fail as a consequence.
    void gioTrash(const fs::path& path) const {
        const auto r = test::runProgram("gio", {"trash", path.string()}, env());
        ASSERT_EQ(r.exitCode, 0) << r.err;
    }
    void trashPut(const fs::path& path) const {
        const auto r = test::runProgram("trash-put", {path.string()}, env());
        ASSERT_EQ(r.exitCode, 0) << r.err;
    }
    std::string trashList() const { return test::runProgram("trash-list", {}, env()).out; }
    // Our own move, the way a reclaim run trashes.
    std::string trashOurs(const fs::path& path) const { return FreedesktopTrash::system().trash(path.string()); }
};

// How an emptying ended, without what it deleted.
std::pair<Outcome::Kind, std::string> ended(const Outcome& outcome) {
    // Comparing this pair with that of Outcome::emptied() leaves the byte counts aside, for tests
    // that did not measure their fixture beforehand.
    return {outcome.kind, outcome.message};
}

// Uses the clock of file_time_type itself, since its epoch may differ from that of system_clock
// and a time taken from there would need converting.
void age(const fs::path& path, std::chrono::seconds by) {
    fs::last_write_time(path, fs::file_time_type::clock::now() - by);
}

TEST_F(TrashEmptierTest, EmptiesWhatEveryToolTrashedAndCleansTheTrashFolder) {
    writeFile(home / "by-gio.txt", "gio");
    writeFile(home / "by-cli" / "deep" / "file", "cli");
    writeFile(home / "target.txt", "the link's target");
    writeFile(home / "ours" / "a", "ours");
    gioTrash(home / "by-gio.txt");
    trashPut(home / "by-cli");
    trashOurs(home / "ours");
    // Put straight into files/, without an info file. The emptying has to remove the link itself;
    // the text of target.txt is compared afterwards to show that it was not followed.
    fs::create_symlink(home / "target.txt", trash() / "files" / "link");
    // What an emptying that stopped left staged, read-only as a module cache is.
    writeFile(trash() / "expunged" / "left" / "inner" / "x", "left");
    // Without the write bit on inner, an ordinary user cannot unlink x, so clearing the leftovers
    // takes more than a plain recursive delete.
    fs::permissions(trash() / "expunged" / "left" / "inner", fs::perms::owner_read | fs::perms::owner_exec);
    // An old info file without its entry goes; a fresh one may be a reservation.
    writeFile(trash() / "info" / "old-orphan.trashinfo", "[Trash Info]\n");
    // Two minutes is past the age at which a lone info file counts as abandoned. The one written
    // next has the current time and has to survive.
    age(trash() / "info" / "old-orphan.trashinfo", std::chrono::minutes(2));
    writeFile(trash() / "info" / "reserved.trashinfo", "[Trash Info]\n");
    // One line names a folder that is in the Trash; the other, with its space written as %20,
    // names one that is not. Neither may remain afterwards.
    writeFile(trash() / "directorysizes", "4096 1700000000 by-cli\n4096 1700000000 gone%20folder\n");
    // Shows that trash-list does see this Trash. Without it, the empty listing expected at the end
    // would prove nothing.
    ASSERT_NE(trashList(), "");

    EXPECT_EQ(ended(TrashEmptier::empty(homeOnly())), ended(Outcome::emptied()));

    EXPECT_TRUE(fs::is_empty(trash() / "files"));
    EXPECT_TRUE(fs::is_empty(trash() / "expunged"));
    EXPECT_EQ(readFile(home / "target.txt"), "the link's target");
    EXPECT_FALSE(fs::exists(trash() / "info" / "old-orphan.trashinfo"));
    EXPECT_TRUE(fs::exists(trash() / "info" / "reserved.trashinfo"));
    EXPECT_EQ(readFile(trash() / "directorysizes"), "");
    // The surviving reservation is taken away by hand, so that the checks below can ask for an
    // info/ folder with nothing in it at all.
    fs::remove(trash() / "info" / "reserved.trashinfo");
    EXPECT_EQ(trashList(), "");
    // Nothing but the reserved info file was left in info/.
    EXPECT_TRUE(fs::is_empty(trash() / "info"));
}

// The allocated bytes of the files and links at and below a path (folders
// count nothing), as a deletion measures them.
std::int64_t blocksBelow(const fs::path& path) {
    // Counts st_blocks in units of 512 bytes, whatever block size the file system uses. With
    // 4096-byte blocks a file of 70000 bytes takes 18 of them, which is 144 units or 73728 bytes.
    std::int64_t total = 0;
    const auto add = [&](const fs::path& entry) {
        // lstat measures a link as itself, so the target of a link in the Trash adds nothing.
        struct stat st {};
        if (::lstat(entry.c_str(), &st) == 0 && !S_ISDIR(st.st_mode))
            total += static_cast<std::int64_t>(st.st_blocks) * 512;
    };
    // Asks about the path itself, because fs::exists on a plain path follows links and would take
    // a dangling one for missing.
    if (!fs::exists(fs::symlink_status(path))) return 0;
    add(path);
    // A file or link is complete after its own size. Going on would make the iterator throw for a
    // file, and for a link to a folder it would count what lies outside.
    if (!fs::is_directory(fs::symlink_status(path))) return total;
    for (const auto& entry : fs::recursive_directory_iterator(path)) add(entry.path());
    return total;
}

// The outcome says what went: every file and link deleted, with the bytes
// it held on the disk, what an earlier emptying left staged included, and
// not what the Trash held when it was last read.
TEST_F(TrashEmptierTest, SaysWhatItDeleted) {
    writeFile(home / "by-gio.bin", std::string(70000, 'g'));
    writeFile(home / "ours" / "deep" / "a.bin", std::string(30000, 'a'));
    writeFile(home / "ours" / "b.bin", std::string(5000, 'b'));
    gioTrash(home / "by-gio.bin");
    trashOurs(home / "ours");
    fs::create_symlink(home / "by-gio.bin", trash() / "files" / "link");
    writeFile(trash() / "expunged" / "left" / "x.bin", std::string(9000, 'x'));
    // Written into a trashed folder after the Trash was read: it goes too.
    writeFile(trash() / "files" / "ours" / "late.bin", std::string(40000, 'l'));
    // Has to be measured after the last write and before the emptying, as nothing is left to
    // measure afterwards.
    const std::int64_t held = blocksBelow(trash() / "files") + blocksBelow(trash() / "expunged");
    // The contents add up to 70000 + 30000 + 5000 + 9000 + 40000 = 154000 bytes. The bound guards
    // against a file system that reports hardly any blocks, where the equality below would say
    // little.
    ASSERT_GT(held, 150000);

    const auto outcome = TrashEmptier::empty(homeOnly());
    EXPECT_EQ(ended(outcome), ended(Outcome::emptied()));
    EXPECT_EQ(outcome.deletedBytes, held);
    // Everything lay in the home Trash, so both counts are the same here. The volume test further
    // down has them differ.
    EXPECT_EQ(outcome.homeDeletedBytes, held);
    EXPECT_TRUE(fs::is_empty(trash() / "files"));
    // A second run deletes nothing and says so with zeros, which also shows that the first left
    // nothing staged to be counted again.
    EXPECT_EQ(TrashEmptier::empty(homeOnly()), Outcome::emptied(0, 0));
}

TEST_F(TrashEmptierTest, AMissingTrashIsEmptyAndALinkedOneIsLeftAsItIs) {
    // SetUp made no Trash folder, so this run meets a missing one and has to report success, not a
    // failure to open it.
    EXPECT_EQ(ended(TrashEmptier::empty(homeOnly())), ended(Outcome::emptied()));

    // The Trash folder behind a link is never entered.
    writeFile(dir / "elsewhere" / "files" / "kept", "kept");
    fs::create_directories(dir / "elsewhere" / "info");
    // The link stands in place of the Trash folder itself and leads to a folder laid out like a
    // real Trash, so its layout gives no reason to refuse it.
    fs::create_directory_symlink(dir / "elsewhere", trash());
    const auto outcome = TrashEmptier::empty(homeOnly());
    EXPECT_EQ(outcome.kind, Outcome::Kind::failed);
    // rfind with position 0 tests for a prefix. The reason after the colon is left open and is
    // printed if the check fails.
    EXPECT_EQ(outcome.message.rfind("Could not empty the Trash in " + trash().string() + ": ", 0), 0u)
        << outcome.message;
    EXPECT_EQ(readFile(dir / "elsewhere" / "files" / "kept"), "kept");
}

TEST_F(TrashEmptierTest, AReadOnlyTreeIsEmptiedWithoutOverridingPermissions) {
    writeFile(home / "gomod" / "pkg@v1" / "src" / "a.go", "package a");
    writeFile(home / "gomod" / "pkg@v1" / "go.mod", "module a");
    for (const auto& folder : {home / "gomod" / "pkg@v1" / "src", home / "gomod" / "pkg@v1", home / "gomod"}) {
        // Mode 0555 has no write bit, so the entries of these folders cannot be unlinked until
        // their owner gives himself that right back.
        fs::permissions(folder, fs::perms(0555));
    }
    gioTrash(home / "gomod");
    // Root passes over permission bits, so without dropping that power the test would succeed even
    // if the emptier took no care of them. The checks run inside and come back as one bool; no
    // value at all means that the power could not be dropped.
    const auto emptied = test::withoutFileAccessOverride([&] {
        return ended(TrashEmptier::empty(homeOnly())) == ended(Outcome::emptied()) &&
               fs::is_empty(trash() / "files") && fs::is_empty(trash() / "info");
    });
    ASSERT_TRUE(emptied.has_value()) << "could not drop the file-access capabilities";
    EXPECT_TRUE(*emptied);
}

TEST_F(TrashEmptierTest, AStopRequestLeavesTheRestInTheTrash) {
    writeFile(home / "one", "1");
    writeFile(home / "two", "2");
    trashOurs(home / "one");
    trashOurs(home / "two");
    std::stop_source stop;
    TrashEmptier::Options options;
    options.stop = stop.get_token();
    // Asks for the stop as soon as the first entry is staged. That entry is still deleted, but the
    // second may no longer be taken.
    options.afterStaging = [&](const std::string&) { stop.request_stop(); };
    const auto outcome = TrashEmptier::empty(homeOnly(), options);
    EXPECT_EQ(ended(outcome), ended(Outcome::failed("Emptying the Trash was stopped.")));
    // One went, the other stayed with its info file, as other tools list it.
    ASSERT_EQ(std::distance(fs::directory_iterator(trash() / "files"), fs::directory_iterator()), 1);
    // The order of a folder listing is not fixed, so either of the two may be the one left. Its
    // name is read from the disk instead of being assumed.
    const auto kept = fs::directory_iterator(trash() / "files")->path().filename().string();
    EXPECT_TRUE(fs::exists(trash() / "info" / (kept + ".trashinfo")));
    // Without the stop token a new run finishes the job, so a stopped emptying leaves a Trash that
    // can be emptied as usual.
    EXPECT_EQ(ended(TrashEmptier::empty(homeOnly())), ended(Outcome::emptied()));
    EXPECT_TRUE(fs::is_empty(trash() / "files"));
}

// Many entries are deleted a few at a time while the next are staged: a
// stop still leaves every entry not yet staged in the Trash with its info,
// and nothing staged is left behind.
TEST_F(TrashEmptierTest, AStopAmongManyEntriesKeepsEveryUnstagedOneWhole) {
    constexpr int entries = 30, stagedBeforeStop = 5;
    for (int i = 0; i < entries; ++i) {
        // Twenty files in each folder make a half-deleted one visible: the count of 20 is checked
        // below for each folder that stays.
        for (int f = 0; f < 20; ++f) writeFile(home / ("folder" + std::to_string(i)) / std::to_string(f), "x");
        trashOurs(home / ("folder" + std::to_string(i)));
    }
    std::stop_source stop;
    TrashEmptier::Options options;
    options.stop = stop.get_token();
    std::vector<std::string> staged;
    // Keeps the last part of each staged path, which is the name the entry had in files/. The
    // vector has no lock, so the hook relies on being called by one thread at a time.
    options.afterStaging = [&](const std::string& entry) {
        staged.push_back(fs::path(entry).filename().string());
        if (staged.size() == stagedBeforeStop) stop.request_stop();
    };
    EXPECT_EQ(ended(TrashEmptier::empty(homeOnly(), options)),
              ended(Outcome::failed("Emptying the Trash was stopped.")));
    // Exactly five, not at least five: a request made in the hook has to take effect before the
    // next entry is staged.
    ASSERT_EQ(staged.size(), static_cast<std::size_t>(stagedBeforeStop));
    for (const auto& name : staged) {
        EXPECT_FALSE(fs::exists(trash() / "files" / name)) << name;
        EXPECT_FALSE(fs::exists(trash() / "info" / (name + ".trashinfo"))) << name;
    }
    int kept = 0;
    for (const auto& entry : fs::directory_iterator(trash() / "files")) {
        ++kept;
        EXPECT_EQ(std::distance(fs::directory_iterator(entry.path()), fs::directory_iterator()), 20) << entry.path();
        EXPECT_TRUE(fs::exists(trash() / "info" / (entry.path().filename().string() + ".trashinfo")));
    }
    // 30 folders less the 5 staged ones leaves 25. Together with the checks above, this accounts
    // for all of them.
    EXPECT_EQ(kept, entries - stagedBeforeStop);
    EXPECT_TRUE(fs::is_empty(trash() / "expunged"));
}

// Builds the record that TrashRestorer takes from two plain paths. The second is what trashOurs
// returned, so the item has to be trashed first.
VelmoraTrashedItem trashedItem(const fs::path& original, const std::string& trashed) {
    VelmoraTrashedItem item;
    item.originalURL = ReclaimPlanItem::fileURL(original.string());
    item.trashedURL = ReclaimPlanItem::fileURL(trashed);
    item.canRestore = true;
    return item;
}

// A put-back and an emptying meeting: the staging rename decides, so the
// item either comes back whole or is reported missing, never half deleted.
TEST_F(TrashEmptierTest, ARestoreRacingAnEmptyingGetsTheWholeItemOrTheMissingNotice) {
    SystemTrashClient client;
    writeFile(home / "first" / "a", "a");
    writeFile(home / "second" / "inner" / "b", "b");
    const auto firstItem = trashedItem(home / "first", trashOurs(home / "first"));
    const auto secondItem = trashedItem(home / "second", trashOurs(home / "second"));

    // Restores during the emptying: the staged item is missing, one not yet staged comes back whole.
    std::vector<std::string> restoreErrors;
    TrashEmptier::Options options;
    // The counter lives inside the lambda, hence mutable. Both restores happen in the first call,
    // while one item is staged and the other still lies in files/.
    options.afterStaging = [&, staged = 0](const std::string& entry) mutable {
        if (staged++ != 0) return;
        // Which item is staged first depends on the folder listing, so the test goes by the path
        // it is given: same is the staged one, other the one still in place.
        const auto& same = entry.ends_with("/first") ? firstItem : secondItem;
        const auto& other = entry.ends_with("/first") ? secondItem : firstItem;
        try {
            TrashRestorer::restore(same, client);
        } catch (const TrashRestoreError& error) {
            restoreErrors.push_back(error.what());
        }
        // Stands outside the try because it has to succeed. The emptying then finds an entry gone
        // that it may have listed already, and still has to end as emptied.
        TrashRestorer::restore(other, client);
    };
    EXPECT_EQ(ended(TrashEmptier::empty(homeOnly(), options)), ended(Outcome::emptied()));
    EXPECT_EQ(restoreErrors, std::vector<std::string>{"It is no longer in the Trash."});
    const bool firstBack = fs::exists(home / "first");
    // Two bools that differ mean that exactly one of the items came back.
    EXPECT_NE(firstBack, fs::exists(home / "second"));
    if (firstBack) {
        EXPECT_EQ(readFile(home / "first" / "a"), "a");
    } else {
        EXPECT_EQ(readFile(home / "second" / "inner" / "b"), "b");
    }
    EXPECT_TRUE(fs::is_empty(trash() / "files"));
    EXPECT_TRUE(fs::is_empty(trash() / "info"));
}

// The emptying runs after the restorer's own check that the item is there.
TEST_F(TrashEmptierTest, AnEmptyingAfterTheRestorersCheckMakesItMissing) {
    writeFile(home / "report" / "page", "p");
    const auto item = trashedItem(home / "report", trashOurs(home / "report"));
    // Passes each question on to the real file system and slips an emptying in between the answer
    // and whatever the restorer does with it.
    struct EmptiesAfterCheck : FileExistence {
        std::function<void()> empty;
        bool exists(const std::string& path) const override {
            const bool there = FileExistence::system().exists(path);
            // The answer was taken before the emptying, so the restorer is told that the item is
            // there when it no longer is. A repeated check finds it gone and does not empty again.
            if (there && path.find("/Trash/files/") != std::string::npos && empty) empty();
            return there;
        }
    } existence;
    existence.empty = [&] { EXPECT_EQ(ended(TrashEmptier::empty(homeOnly())), ended(Outcome::emptied())); };
    SystemTrashClient client;
    try {
        TrashRestorer::restore(item, client, existence);
        FAIL() << "restored an item emptied meanwhile";
    } catch (const TrashRestoreError& error) {
        // The failed move has to be reported as a missing item, the same as if the check itself
        // had not found it.
        EXPECT_EQ(error.kind(), TrashRestoreError::Kind::trashedItemMissing);
    }
    EXPECT_FALSE(fs::exists(home / "report"));
}

// Mounts in a mount namespace of this test process only.
class TrashEmptierMounts : public TrashEmptierTest {
protected:
    // A skip here keeps the test body from running, but TearDown still runs; it then finds mounted
    // empty and has nothing to undo.
    void SetUp() override {
        TrashEmptierTest::SetUp();
        if (!test::runningAsRoot()) GTEST_SKIP() << "mounting needs root";
        // unshare gives the process its own mount table. Making everything below / private as well
        // is needed because / is often mounted shared, and new mounts would then spread back to
        // the system.
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            GTEST_SKIP() << "cannot make a private mount namespace: " << std::strerror(errno);
        }
    }
    void TearDown() override {
        // Goes backwards so that a later mount is taken off before one it may lie on, and detaches
        // so that a busy one does not fail. This runs before the temporary folder is destroyed,
        // whose removal would otherwise meet the mounts.
        for (auto it = mounted.rbegin(); it != mounted.rend(); ++it) umount2(it->c_str(), MNT_DETACH);
    }
    // Adds the target as the last argument and notes it once the mount has succeeded, so TearDown
    // deals with real mounts alone.
    void mountOn(const std::vector<std::string>& args, const fs::path& where) {
        auto all = args;
        all.push_back(where.string());
        const auto r = test::runProgram("mount", all);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        mounted.push_back(where.string());
    }
    std::vector<std::string> mounted;
};

TEST_F(TrashEmptierMounts, EntriesHoldingAMountStayInTheTrashWithTheirInfo) {
    writeFile(home / "plain.txt", "plain");
    writeFile(home / "with-tmpfs" / "mnt" / ".keep", "");
    writeFile(home / "with-bind" / "bound" / ".keep", "");
    writeFile(dir / "bind-source" / "precious", "precious");
    trashOurs(home / "plain.txt");
    trashOurs(home / "with-tmpfs");
    trashOurs(home / "with-bind");
    mountOn({"-t", "tmpfs", "-o", "size=1m", "tmpfs"}, trash() / "files" / "with-tmpfs" / "mnt");
    writeFile(trash() / "files" / "with-tmpfs" / "mnt" / "on-tmpfs", "t");
    // The bind source lies in the same temporary folder as the Trash, so both have the same device
    // number. Comparing device numbers alone would miss this mount, and precious would be deleted
    // through it.
    mountOn({"--bind", (dir / "bind-source").string()}, trash() / "files" / "with-bind" / "bound");
    writeFile(trash() / "directorysizes", "1 2 with-tmpfs\n1 2 plain.txt\n1 2 with-bind\n");

    const auto outcome = TrashEmptier::empty(homeOnly());
    EXPECT_EQ(outcome.kind, Outcome::Kind::failed);
    EXPECT_NE(outcome.message.find(" is another file system"), std::string::npos) << outcome.message;
    // Either of the two folders may come first in the listing, so the check stops at the part
    // their names share.
    EXPECT_NE(outcome.message.find((trash() / "files").string() + "/with-"), std::string::npos) << outcome.message;

    EXPECT_FALSE(fs::exists(trash() / "files" / "plain.txt"));
    EXPECT_EQ(readFile(trash() / "files" / "with-tmpfs" / "mnt" / "on-tmpfs"), "t");
    EXPECT_EQ(readFile(dir / "bind-source" / "precious"), "precious");
    EXPECT_TRUE(fs::exists(trash() / "files" / "with-bind" / "bound" / "precious"));
    // trash-list takes the original paths from the info files, so finding both here shows that
    // their info is still in place and readable.
    const auto listed = trashList();
    EXPECT_NE(listed.find(home.string() + "/with-tmpfs"), std::string::npos) << listed;
    EXPECT_NE(listed.find(home.string() + "/with-bind"), std::string::npos) << listed;
    EXPECT_EQ(listed.find("plain.txt"), std::string::npos) << listed;
    EXPECT_TRUE(fs::is_empty(trash() / "expunged"));
    EXPECT_EQ(readFile(trash() / "directorysizes"), "1 2 with-tmpfs\n1 2 with-bind\n");
}

// Entries that cannot be deleted among many that can: each stays whole with
// its info, the rest go, and the problem named is that of the first such
// entry in the listing, whichever deletion met its own problem first.
TEST_F(TrashEmptierMounts, AmongManyEntriesTheFirstRefusedOneInTheListingIsReported) {
    for (int i = 0; i < 24; ++i) {
        for (int f = 0; f < 10; ++f) writeFile(home / ("plain" + std::to_string(i)) / std::to_string(f), "x");
        trashOurs(home / ("plain" + std::to_string(i)));
    }
    for (const char* name : {"mounted-a", "mounted-b", "mounted-c"}) {
        writeFile(home / name / "mnt" / ".keep", "");
        trashOurs(home / name);
        mountOn({"-t", "tmpfs", "-o", "size=1m", "tmpfs"}, trash() / "files" / name / "mnt");
        // The file holds the name of its own entry, so the check below can tell that each mount
        // kept its own content.
        writeFile(trash() / "files" / name / "mnt" / "kept", name);
    }
    // Takes the first refused entry from the unsorted listing before the emptying changes the
    // folder. Sorting the names could give another answer than the order the emptier meets.
    std::string firstRefused;
    for (const auto& entry : fs::directory_iterator(trash() / "files")) {
        const auto name = entry.path().filename().string();
        if (name.starts_with("mounted-")) {
            firstRefused = name;
            break;
        }
    }

    const auto outcome = TrashEmptier::empty(homeOnly());
    EXPECT_EQ(outcome.kind, Outcome::Kind::failed);
    EXPECT_NE(outcome.message.find((trash() / "files" / firstRefused).string() + "/"), std::string::npos)
        << outcome.message << " (first refused: " << firstRefused << ")";
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(trash() / "files")) left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"mounted-a", "mounted-b", "mounted-c"}));
    for (const auto& name : left) {
        EXPECT_EQ(readFile(trash() / "files" / name / "mnt" / "kept"), name);
        EXPECT_TRUE(fs::exists(trash() / "info" / (name + ".trashinfo"))) << name;
    }
    // Three info files in all means that those of the 24 plain folders went along with them.
    EXPECT_EQ(std::distance(fs::directory_iterator(trash() / "info"), fs::directory_iterator()), 3);
    EXPECT_TRUE(fs::is_empty(trash() / "expunged"));
}

TEST_F(TrashEmptierMounts, AVolumesOwnTrashIsEmptiedAndAnotherUsersIsUntouched) {
    const fs::path image = dir / "xfs.img", volume = dir / "xfs";
    fs::create_directories(volume);
    // XFS asks for at least 300 MB; the image is sparse.
    ASSERT_EQ(test::runProgram("truncate", {"-s", "320M", image.string()}).exitCode, 0);
    const auto made = test::runProgram("mkfs.xfs", {"-q", "-f", image.string()});
    if (made.exitCode != 0) GTEST_SKIP() << "no XFS: " << made.err;
    mountOn({"-o", "loop", image.string()}, volume);
    writeFile(volume / "work" / "big.bin", std::string(100000, 'x'));
    writeFile(volume / "work" / "folder" / "f", "f");
    const auto first = trashOurs(volume / "work" / "big.bin");
    trashOurs(volume / "work" / "folder");
    // A rename cannot cross file systems, so the item has to land in the volume's own trash. User
    // 0 can be written out because SetUp skips the test for anyone but root.
    ASSERT_EQ(first.rfind((volume / ".Trash-0" / "files").string(), 0), 0u) << first;
    // Someone else's folder under this user's name, on another folder of the fixture.
    const fs::path other = dir / "other";
    writeFile(other / ".Trash-0" / "files" / "theirs", "theirs");
    // The folder has the right name for user 0 but belongs to another user, so only a check of its
    // owner can keep it out.
    ASSERT_EQ(chown((other / ".Trash-0").c_str(), 65534, 65534), 0);

    MountedVolume xfs, foreign;
    xfs.path = volume.string();
    xfs.name = "XFS";
    foreign.path = other.string();
    foreign.name = "Other";
    const auto locations = TrashLocation::standard(home.string(), 0, std::vector<MountedVolume>{xfs, foreign});
    // Home and the XFS volume. The other folder was passed in as a volume too and has been left
    // out.
    ASSERT_EQ(locations.size(), 2u);
    EXPECT_EQ(locations[1].url, (volume / ".Trash-0" / "files").string());

    const std::int64_t onTheVolume = blocksBelow(volume / ".Trash-0" / "files");
    ASSERT_GT(onTheVolume, 100000);
    // What went from the volume's trash counts; none of it was the home Trash's.
    EXPECT_EQ(TrashEmptier::empty(locations), Outcome::emptied(onTheVolume, 0));
    EXPECT_TRUE(fs::is_empty(volume / ".Trash-0" / "files"));
    EXPECT_TRUE(fs::is_empty(volume / ".Trash-0" / "info"));
    EXPECT_EQ(readFile(other / ".Trash-0" / "files" / "theirs"), "theirs");
}

}  // namespace
}  // namespace velmora
