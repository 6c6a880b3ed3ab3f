/*
 * Checks how TrashInventory::read turns Trash folders into a TrashSnapshot, with sizes from
 * allocated blocks, the largest items first, a status for each folder and throttled partial
 * reports. Expected sizes are mostly measured with lstat on the same fixture, so they hold for
 * whatever block size the file system has. Other tests cover the steps around the reading:
 * TrashLocation decides which folders are Trash folders, and TrashInfoFile supplies the deletion
 * dates. Environment variables, the time zone, the clock and the file system's answers are set by
 * the tests where they matter. Tests that need root, outside tools or extra volumes skip where
 * these are not to be had.
 */
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "BackgroundProgram.hpp"
#include "CloneVolume.hpp"
#include "SecondVolume.hpp"
#include "TestSupport.hpp"
#include "Trash/FreedesktopTrash.hpp"
#include "Trash/SystemTrashClient.hpp"
#include "Trash/TrashInfoFile.hpp"
#include "Trash/TrashInventory.hpp"
#include "Trash/TrashLocation.hpp"
#include "Volumes/LiveMountedVolumes.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::ScopedEnv;
using test::TempDir;
using test::writeFile;
using Status = TrashLocationSummary::Status;

// Carries the folder to be read from the unreadable-trash test to the child process it starts.
constexpr const char* kChildFolderVariable = "VELMORA_TRASH_INVENTORY_CHILD_FOLDER";
// Lets the parent find the child's answer among the output of the test runner. The leading newline
// puts it on a line of its own.
constexpr const char* kChildMarker = "\nSTATUS:";

// 2026-03-04 05:06:07 UTC
const Date kInventoryWhen = dateFromUnix(1772600767, 0);

// The allocated bytes of an entry as the fixture itself shows them: lstat
// blocks of the entry, or of everything below a folder (not the folder itself).
std::int64_t expectedSize(const fs::path& path) {
    // lstat keeps a link from being measured as its target. A path that is not there counts as 0.
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) return 0;
    if (!S_ISDIR(info.st_mode)) return static_cast<std::int64_t>(info.st_blocks) * 512;
    std::int64_t total = 0;
    // The iterator does not follow links to folders. A file with two names below the path is
    // counted once for each name, and subfolders add their own blocks.
    for (const auto& entry : fs::recursive_directory_iterator(path)) {
        struct stat below {};
        if (lstat(entry.path().c_str(), &below) == 0)
            total += static_cast<std::int64_t>(below.st_blocks) * 512;
    }
    return total;
}

// Gives the status a form that the child process can send as text, and that a failed comparison
// prints readably.
std::string statusText(const Status& status) {
    switch (status.kind) {
        case Status::Kind::readable:
            return "readable";
        case Status::Kind::needsFullDiskAccess:
            return "needsFullDiskAccess";
        case Status::Kind::missing:
            return "missing";
        case Status::Kind::failed:
            return "failed: " + status.message;
    }
    // Reached for a value outside the enum alone; it gives the function a result on each path.
    return "?";
}

// A temporary home whose data folder holds the home trash, with UTC dates.
struct InventoryFixture : ::testing::Test {
    // Declared first, because the settings below take their paths from it.
    TempDir root;
    ScopedEnv home{"HOME", (root / "home").string()};
    ScopedEnv dataHome{"XDG_DATA_HOME", (root / "data").string()};
    // Deletion dates in info files name no time zone and are read as local time, so the expected
    // dates hold only with a fixed zone.
    ScopedEnv tz{"TZ", "UTC"};

    // The members are set before this body runs, so tzset makes the C library take up the new TZ.
    // The data folder is left uncreated, and the tests write below it themselves.
    InventoryFixture() {
        tzset();
        fs::create_directories(root / "home");
    }
    ~InventoryFixture() override { tzset(); }

    // Not created by the fixture, so a test that writes nothing here sees a missing home trash.
    fs::path homeFiles() const { return root / "data" / "Trash" / "files"; }
    TrashLocation homeLocation() const { return {homeFiles().string(), "Home", true}; }
    // An empty volume list, unlike no list, keeps the trashes of the machine's real volumes out of
    // the reading.
    std::vector<TrashLocation> homeOnly() const {
        return TrashLocation::standard((root / "home").string(), getuid(), std::vector<MountedVolume>{});
    }
};

using TrashInventoryRead = InventoryFixture;

TEST_F(TrashInventoryRead, MeasuresEveryEntryByItsAllocatedBlocksAndListsTheLargestFirst) {
    const fs::path files = homeFiles();
    writeFile(files / "big.bin", std::string(200000, 'b'));
    writeFile(files / "folder" / "a.txt", std::string(5000, 'a'));
    writeFile(files / "folder" / ".DS_Store", std::string(3000, 'd'));  // counts inside a folder
    writeFile(files / "folder" / "sub" / "b.bin", std::string(70000, 'x'));
    fs::create_hard_link(files / "folder" / "a.txt", files / "folder" / "a-link");  // counts in full
    writeFile(files / ".DS_Store", std::string(9000, 'd'));                         // never counted on top
    // Has to be listed as an entry of its own that is no folder, with the blocks of the link and
    // not those of the folder it names.
    fs::create_directory_symlink(files / "folder", files / "link-to-folder");
    writeFile(files / "tie-b", "same");
    writeFile(files / "tie-a", "same");
    // Three kinds of date follow from what is written here: big.bin has a valid one, folder has a
    // word that is no date, and the tie files have no info file. The last two kinds both give no
    // date.
    writeFile(root / "data" / "Trash" / "info" / "big.bin.trashinfo",
              "[Trash Info]\nPath=/home/u/big.bin\nDeletionDate=2026-03-04T05:06:07\n");
    writeFile(root / "data" / "Trash" / "info" / "folder.trashinfo",
              "[Trash Info]\nPath=/home/u/folder\nDeletionDate=yesterday\n");

    // The .DS_Store on top is left out, so these five names are what the counts and the total
    // below are made of.
    const std::vector<std::string> names{"big.bin", "folder", "link-to-folder", "tie-a", "tie-b"};
    std::map<std::string, std::int64_t> sizes;
    std::int64_t total = 0;
    // The inner assignment runs first, so each size is stored under its name and added to the
    // total in one step.
    for (const auto& name : names) total += sizes[name] = expectedSize(files / name);
    // Makes sure that the measure covers the files directly in the folder as well as those further
    // down, before the reading is held against it.
    ASSERT_GT(sizes["folder"], expectedSize(files / "folder" / "sub"));

    const auto snapshot = TrashInventory::read(homeOnly(), 50, kInventoryWhen);
    ASSERT_EQ(snapshot.locations.size(), 1u);
    EXPECT_EQ(snapshot.locations[0], (TrashLocationSummary{homeLocation(), total, 5, Status::readable()}));
    EXPECT_EQ(snapshot.totalBytes(), total);
    EXPECT_EQ(snapshot.itemCount(), 5);
    EXPECT_FALSE(snapshot.needsFullDiskAccess());
    EXPECT_EQ(snapshot.readAt, kInventoryWhen);

    ASSERT_EQ(snapshot.items.size(), 5u);
    for (size_t i = 1; i < snapshot.items.size(); ++i) {
        const auto& before = snapshot.items[i - 1];
        const auto& after = snapshot.items[i];
        // Sizes have to fall, and equal sizes have to rise by path. As no two entries share a
        // path, just one order passes.
        EXPECT_TRUE(before.bytes > after.bytes || (before.bytes == after.bytes && before.url < after.url))
            << before.name << " before " << after.name;
    }
    // A name missing from the reading turns into a default item here, which then fails the
    // comparisons below instead of crashing the test.
    std::map<std::string, TrashItem> byName;
    for (const auto& item : snapshot.items) byName[item.name] = item;
    for (const auto& name : names) {
        EXPECT_EQ(byName[name].bytes, sizes[name]) << name;
        EXPECT_EQ(byName[name].url, (files / name).string());
        EXPECT_EQ(byName[name].location, homeLocation());
    }
    EXPECT_TRUE(byName["folder"].isDirectory);
    EXPECT_FALSE(byName["link-to-folder"].isDirectory);
    EXPECT_FALSE(byName["big.bin"].isDirectory);
    EXPECT_EQ(byName["big.bin"].trashedAt, kInventoryWhen);
    EXPECT_EQ(byName["folder"].trashedAt, std::nullopt);
    EXPECT_EQ(byName["tie-a"].trashedAt, std::nullopt);
    // Equal sizes keep path order.
    auto position = [&](const std::string& name) {
        for (size_t i = 0; i < snapshot.items.size(); ++i) {
            if (snapshot.items[i].name == name) return i;
        }
        return snapshot.items.size();
    };
    EXPECT_LT(position("tie-a"), position("tie-b"));

    // The limit cuts the items, never the totals.
    for (std::int64_t limit : {2, 0, -3}) {
        // With five entries, the limits 2, 0 and -3 leave 2, 0 and 0 items: a negative limit
        // counts as 0.
        const auto cut = TrashInventory::read(homeOnly(), limit, kInventoryWhen);
        EXPECT_EQ(cut.items.size(), static_cast<size_t>(std::max<std::int64_t>(limit, 0))) << limit;
        EXPECT_EQ(cut.totalBytes(), total);
        EXPECT_EQ(cut.itemCount(), 5);
        // For the other limits the list is empty, and looking at its first item would be
        // undefined.
        if (limit == 2) {
            EXPECT_EQ(cut.items[0], snapshot.items[0]);
        }
    }
}

TEST_F(TrashInventoryRead, FoldersThatCannotBeListedEndInAStatusAndTheOthersAreStillRead) {
    writeFile(root / "vol" / ".Trash-7" / "files" / "kept", std::string(20000, 'k'));
    // A regular file in place of the folder. Opening it as a folder gives ENOTDIR, which counts as
    // missing, not as failed.
    writeFile(root / "plain" / "files", "not a folder");
    fs::create_directories(root / "loop");
    // A link to itself cannot be resolved and gives ELOOP, an error without a status of its own,
    // so it ends as failed with the system's text.
    fs::create_symlink(root / "loop" / "files", root / "loop" / "files");
    const std::vector<TrashLocation> locations{
        homeLocation(),  // never created
        {(root / "plain" / "files").string(), "Plain", false},
        {(root / "loop" / "files").string(), "Loop", false},
        {(root / "vol" / ".Trash-7" / "files").string(), "Vol", false},
    };
    const auto snapshot = TrashInventory::read(locations, 10, kInventoryWhen);
    ASSERT_EQ(snapshot.locations.size(), 4u);
    EXPECT_EQ(snapshot.locations[0], (TrashLocationSummary{locations[0], 0, 0, Status::missing()}));
    EXPECT_EQ(snapshot.locations[1], (TrashLocationSummary{locations[1], 0, 0, Status::missing()}));
    EXPECT_EQ(
        snapshot.locations[2],
        (TrashLocationSummary{
            locations[2], 0, 0,
            Status::failed(locations[2].url + " could not be read: Too many levels of symbolic links.")}));
    const std::int64_t kept = expectedSize(root / "vol" / ".Trash-7" / "files" / "kept");
    EXPECT_EQ(snapshot.locations[3], (TrashLocationSummary{locations[3], kept, 1, Status::readable()}));
    ASSERT_EQ(snapshot.items.size(), 1u);
    // The one readable folder stands last, so this item shows that the reading went on past the
    // three others and still gave it the right location.
    EXPECT_EQ(snapshot.items[0].location, locations[3]);
    EXPECT_EQ(snapshot.totalBytes(), kept);
    EXPECT_FALSE(snapshot.needsFullDiskAccess());
}

// The file system's answers as a test sets them: the mount's type, and
// the extents of some paths (any other path reports none).
class FakeSharing final : public FileSharing {
public:
    std::string fileSystem = "btrfs";
    // Keyed by the full path as text, exactly as the reading asks for it. A spelling that differs
    // is answered as unknown.
    std::map<std::string, Extents> extentsOf;

    // The calls that take a descriptor, and both status calls, answer with nothing, so the reading
    // has to manage with mount and the extents of a path.
    std::optional<Status> status(int) const override { return std::nullopt; }
    std::optional<Status> status(const std::string&) const override { return std::nullopt; }
    std::optional<Extents> extents(int) const override { return std::nullopt; }
    std::optional<Extents> extents(const std::string& path) const override {
        const auto found = extentsOf.find(path);
        if (found == extentsOf.end()) return std::nullopt;
        return found->second;
    }
    // Gives the same type for each path, so the whole fixture looks like one file system of the
    // type set above.
    std::optional<Mount> mount(const std::string& path) const override {
        return Mount{fileSystem, path, {1, 2}};
    }
    bool canClone(const std::string&) const override { return false; }
};

TEST_F(TrashInventoryRead, BlocksSharedWithAnotherFileAreNotCountedAsFreedWhereReflinksExist) {
    const fs::path files = homeFiles();
    writeFile(files / "clone.bin", std::string(200000, 'c'));
    writeFile(files / "plain.bin", std::string(90000, 'p'));
    writeFile(files / "unshared.bin", std::string(30000, 'u'));
    writeFile(files / "odd.bin", std::string(20000, 'o'));
    writeFile(files / "folder" / "inner-clone.bin", std::string(50000, 'i'));
    writeFile(files / "folder" / "own.bin", std::string(10000, 'w'));
    // The link lies inside the folder and names a file outside it, so following it would bring the
    // extents of clone.bin into the folder's size.
    fs::create_symlink(files / "clone.bin", files / "folder" / "link");
    const auto path = [&](const std::string& name) { return (files / name).string(); };
    auto sharing = std::make_shared<FakeSharing>();
    // Shares all but one block; shares everything; shares nothing; reports
    // more private bytes than it holds (never more than allocated counts).
    sharing->extentsOf[path("clone.bin")] = {true, false, 4096, std::nullopt, false};
    // With nothing private, this file adds 0, and the folder's expected size drops by the whole
    // allocation of the file.
    sharing->extentsOf[path("folder/inner-clone.bin")] = {true, true, 0, 77, false};
    // The first flag says that nothing is shared, so the 4096 beside it is not used and the file
    // counts in full.
    sharing->extentsOf[path("unshared.bin")] = {false, false, 4096, std::nullopt, false};
    // 1 << 30 is 1073741824, far more than the 20000 bytes written, so the smaller allocated size
    // has to win.
    sharing->extentsOf[path("odd.bin")] = {true, false, 1 << 30, std::nullopt, false};
    // A link is measured as itself, never as the file it names.
    sharing->extentsOf[path("folder/link")] = {true, true, 0, 78, false};

    const auto allocated = [&](const std::string& name) { return expectedSize(files / name); };
    // Holds just the names worth checking for one type of file system. Items not named still take
    // part in the sum and in the order.
    struct Case {
        const char* fileSystem;
        std::map<std::string, std::int64_t> bytes;
    };
    // As an example, clone.bin has 200000 bytes and takes 200704 with 4096-byte blocks. On btrfs
    // and xfs deleting it frees 4096 bytes; on ext4 the full size counts.
    const std::vector<Case> cases{
        {"btrfs",
         {{"clone.bin", 4096},
          {"plain.bin", allocated("plain.bin")},
          {"unshared.bin", allocated("unshared.bin")},
          {"odd.bin", allocated("odd.bin")},
          {"folder", allocated("folder") - allocated("folder/inner-clone.bin")}}},
        {"xfs", {{"clone.bin", 4096}, {"folder", allocated("folder") - allocated("folder/inner-clone.bin")}}},
        // No reflinks there: shared extents are never asked for.
        {"ext4",
         {{"clone.bin", allocated("clone.bin")},
          {"plain.bin", allocated("plain.bin")},
          {"folder", allocated("folder")}}},
    };
    for (const auto& c : cases) {
        // The fake is shared with the reading by pointer, so changing its type here is enough for
        // the next run.
        sharing->fileSystem = c.fileSystem;
        // The null report and the plain clock are there to reach the last parameter, which takes
        // the fake.
        const auto snapshot = TrashInventory::read(
            {homeLocation()}, 50, kInventoryWhen, nullptr, [] { return std::chrono::steady_clock::now(); },
            sharing);
        std::map<std::string, std::int64_t> byName;
        std::int64_t sum = 0;
        for (const auto& item : snapshot.items) sum += byName[item.name] = item.bytes;
        for (const auto& [name, bytes] : c.bytes)
            EXPECT_EQ(byName[name], bytes) << c.fileSystem << " " << name;
        // The totals and the order are those of the freed bytes.
        EXPECT_EQ(snapshot.totalBytes(), sum) << c.fileSystem;
        EXPECT_EQ(snapshot.locations.at(0).bytes, sum) << c.fileSystem;
        for (size_t i = 1; i < snapshot.items.size(); ++i)
            EXPECT_GE(snapshot.items[i - 1].bytes, snapshot.items[i].bytes) << c.fileSystem;
    }
    // Without a source of sharing information there is nothing to subtract, and the freed size
    // falls back to the allocated one.
    EXPECT_EQ(TrashInventory::freedSize(path("clone.bin"), false, nullptr), allocated("clone.bin"));
    EXPECT_EQ(TrashInventory::allocatedSize(path("folder"), true), allocated("folder"));
}

// A Trash folder on a real XFS or btrfs volume, with a reflinked clone of a
// file outside it and a plain copy.
class TrashOnReflinkVolume : public ::testing::TestWithParam<const char*> {};

TEST_P(TrashOnReflinkVolume, AClonesSharedBlocksAreFreedOnlyOnceNoOtherFileHoldsThem) {
    // Sets up a volume of the type the parameter names. If that cannot be done, it holds a reason
    // and the test skips.
    test::CloneVolume volume(GetParam());
    if (volume.skipReason()) GTEST_SKIP() << *volume.skipReason();
    const fs::path files = volume.root() / ".Trash-0" / "files";
    fs::create_directories(files);
    const fs::path kept = volume.root() / "kept.bin";
    std::string data(1 << 20, '\0');
    // The bytes vary with i, so the file needs real blocks. A megabyte of zeros could be stored as
    // a hole or compressed to almost nothing, and the lower bounds below would fail.
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>((i * 7919) >> 3);
    writeFile(kept, data);
    const fs::path clone = files / ".velmora-restore-0123abcd-kept.bin";
    const fs::path copy = files / "copy.bin";
    // always makes cp fail instead of quietly falling back to a normal copy, and never makes sure
    // that the second file gets blocks of its own. The test depends on that difference.
    ASSERT_EQ(test::CloneVolume::run("cp", {"--reflink=always", kept.string(), clone.string()}).exitCode, 0);
    ASSERT_EQ(test::CloneVolume::run("cp", {"--reflink=never", kept.string(), copy.string()}).exitCode, 0);
    const TrashLocation location{files.string(), "Volume", false};
    // Returns a value, so a fatal assertion cannot be used inside. A missing entry is noted as a
    // failure, and -1 matches no real size.
    const auto bytesOf = [&](const TrashSnapshot& snapshot, const fs::path& entry) {
        for (const auto& item : snapshot.items) {
            if (item.url == entry.string()) return item.bytes;
        }
        ADD_FAILURE() << entry << " not listed";
        return std::int64_t(-1);
    };

    const auto shared = TrashInventory::read({location}, 50, kInventoryWhen);
    // All blocks of the clone are still held by kept.bin, so deleting the clone now would free
    // nothing.
    EXPECT_EQ(bytesOf(shared, clone), 0);
    EXPECT_EQ(bytesOf(shared, copy), expectedSize(copy));
    // 1 << 20 is 1048576, the number of bytes written. The bound keeps the equalities from passing
    // on sizes close to zero.
    EXPECT_GE(expectedSize(copy), 1 << 20);
    EXPECT_EQ(shared.totalBytes(), expectedSize(copy));

    // Once the kept file is gone the clone holds its blocks alone. XFS frees an
    // unlinked file's blocks in the background, after the unlink and the sync
    // have returned, so until that has run the clone's extents still read as
    // shared.
    fs::remove(kept);
    test::CloneVolume::run("sync", {});
    // Lives outside the lambda, so the last reading is still there after the wait and a failure
    // shows the size that was seen.
    std::int64_t alone = -1;
    const auto holdsItsBlocksAlone = [&] {
        alone = bytesOf(TrashInventory::read({location}, 50, kInventoryWhen), clone);
        return alone == expectedSize(clone);
    };
    // Reads the trash again and again until the clone counts in full, for ten seconds at most.
    EXPECT_TRUE(test::eventually(holdsItsBlocksAlone, std::chrono::seconds(10)));
    EXPECT_EQ(alone, expectedSize(clone));
    EXPECT_GE(alone, 1 << 20);
}

// Names the cases by file system instead of by index, so a filter or a report says xfs or btrfs.
INSTANTIATE_TEST_SUITE_P(Volumes, TrashOnReflinkVolume, ::testing::Values("xfs", "btrfs"),
                         [](const auto& info) { return std::string(info.param); });

TEST(TrashInventoryStatus, MapsListingErrorsByName) {
    // Pairs an error number with the expected status. The mapping takes the number directly, so no
    // folder has to be brought into that state.
    struct Case {
        int error;
        Status expected;
    };
    const std::vector<Case> cases{
        {ENOENT, Status::missing()},
        {ENOTDIR, Status::missing()},
        {EACCES, Status::needsFullDiskAccess()},
        {EPERM, Status::needsFullDiskAccess()},
        {EIO, Status::failed("/t/files could not be read: Input/output error.")},
    };
    for (const auto& c : cases) {
        // The folder in the second argument matters for the failed status alone, where it opens
        // the message ahead of the system's error text.
        EXPECT_EQ(TrashInventory::status(c.error, "/t/files"), c.expected) << c.error;
    }
}

// The reading as an unprivileged child sees it: run by the test below as a
// child process only (the build registers no ChildProcessOnly test).
TEST(ChildProcessOnly, TrashInventoryReadsTheFolder) {
    // Set by the parent for its child. Started in any other way, the test stops here with a
    // message that says so.
    const char* folder = std::getenv(kChildFolderVariable);
    ASSERT_NE(folder, nullptr) << "runs only as the child of the unreadable-trash test";
    const auto snapshot = TrashInventory::read({{folder, "Home", true}}, 10, kInventoryWhen);
    // Writes status, bytes and access on one line, in the same form that the parent builds when it
    // reads for itself. An unreadable folder gives needsFullDiskAccess/0/access.
    std::string out = kChildMarker + statusText(snapshot.locations.at(0).status) + "/" +
                      std::to_string(snapshot.totalBytes()) + "/" +
                      (snapshot.needsFullDiskAccess() ? "access" : "no-access") + "\n";
    (void)!write(1, out.data(), out.size());
}

TEST_F(TrashInventoryRead, AnUnreadableTrashReportsThatItNeedsAccess) {
    writeFile(homeFiles() / "secret", std::string(8000, 's'));
    // Leaves all rights to the owner alone, so another user can neither list nor enter the folder.
    fs::permissions(homeFiles(), fs::perms::owner_all);
    std::string seen;
    if (test::runningAsRoot()) {
        // Root reads everything: read as the unprivileged "nobody" user, who
        // may reach the folder but not list it.
        fs::permissions(root.path(), fs::perms(0755));
        // The folders on the way need to be passable. Otherwise the child would be stopped further
        // up, and the test would not be about the trash folder itself.
        fs::permissions(root / "data", fs::perms(0755));
        fs::permissions(root / "data" / "Trash", fs::perms(0755));
        // Resolves to the path of the running test program, which is then started again with a
        // filter for the one child test.
        const std::string self = fs::read_symlink("/proc/self/exe").string();
        const auto result = test::runProgram(
            "setpriv",
            {"--reuid=65534", "--regid=65534", "--clear-groups", self,
             "--gtest_filter=ChildProcessOnly.TrashInventoryReadsTheFolder"},
            {std::string(kChildFolderVariable) + "=" + homeFiles().string(), "ASAN_OPTIONS=detect_leaks=0"});
        // A nonzero exit code is taken as setpriv not working here, so the test skips before it
        // looks for the answer.
        if (result.exitCode != 0) GTEST_SKIP() << "setpriv cannot run as nobody here: " << result.err;
        const auto marker = result.out.find(kChildMarker);
        ASSERT_NE(marker, std::string::npos) << result.out << result.err;
        // Takes the text after the marker and cuts it at the newline, which drops whatever the
        // test runner printed later.
        seen = result.out.substr(marker + std::string(kChildMarker).size());
        seen = seen.substr(0, seen.find('\n'));
    } else {
        // For an ordinary user, removing his own rights is enough, and the reading can take place
        // in this process.
        fs::permissions(homeFiles(), fs::perms::none);
        const auto snapshot = TrashInventory::read({homeLocation()}, 10, kInventoryWhen);
        seen = statusText(snapshot.locations.at(0).status) + "/" + std::to_string(snapshot.totalBytes()) +
               "/" + (snapshot.needsFullDiskAccess() ? "access" : "no-access");
        // Given back before the fixture is destroyed, since the folder could not be listed for
        // removal without it.
        fs::permissions(homeFiles(), fs::perms::owner_all);
    }
    EXPECT_EQ(seen, "needsFullDiskAccess/0/access");
}

TEST_F(TrashInventoryRead, PartialReportsAreThrottledAndNeverSentForTheLastEntry) {
    writeFile(homeFiles() / "one", "1");
    writeFile(homeFiles() / "two", "22");
    writeFile(homeFiles() / "three", "333");
    writeFile(root / "other" / "files" / "four", "4444");
    writeFile(root / "other" / "files" / "five", "55555");
    const std::vector<TrashLocation> locations{homeLocation(),
                                               {(root / "other" / "files").string(), "Other", false}};

    // Every look at the clock moves it on by 0.1 s.
    std::chrono::steady_clock::time_point fake{};
    // Time moves just when the code asks for it, so the number of reports depends on the number of
    // looks at the clock and not on how fast the machine is.
    auto clock = [&] { return fake += std::chrono::milliseconds(100); };
    // Keeps copies, because the snapshot handed to the callback is a reference and is looked at
    // here long after the call.
    struct Report {
        TrashSnapshot snapshot;
        std::int64_t measured, total;
    };
    std::vector<Report> reports;
    const auto result = TrashInventory::read(
        locations, 10, kInventoryWhen,
        [&](const TrashSnapshot& partial, std::int64_t measured, std::int64_t total) {
            reports.push_back({partial, measured, total});
        },
        clock);
    // Of the five entries, the second and the fourth bring a report. The fifth brings none, as the
    // returned result already covers it.
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].measured, 2);
    EXPECT_EQ(reports[1].measured, 4);
    EXPECT_EQ(reports[0].total, 5);
    // The second folder has not been begun: readable with zeros.
    EXPECT_EQ(reports[0].snapshot.locations[1],
              (TrashLocationSummary{locations[1], 0, 0, Status::readable()}));
    // Two of the three entries in the first folder are done at this point, and the items hold just
    // those two.
    EXPECT_EQ(reports[0].snapshot.locations[0].itemCount, 2);
    EXPECT_EQ(reports[0].snapshot.items.size(), 2u);
    EXPECT_EQ(reports[0].snapshot.readAt, kInventoryWhen);
    // Four measured entries are the three of the first folder and one of the second.
    EXPECT_EQ(reports[1].snapshot.locations[1].itemCount, 1);
    EXPECT_EQ(result.itemCount(), 5);

    // Without a report function, or with an empty trash, nothing is reported.
    EXPECT_EQ(TrashInventory::read(locations, 10, kInventoryWhen, nullptr, clock), result);
    fs::create_directories(root / "empty" / "files");
    reports.clear();
    const auto empty = TrashInventory::read(
        {{(root / "empty" / "files").string(), "Empty", false}}, 10, kInventoryWhen,
        [&](const TrashSnapshot& partial, std::int64_t measured, std::int64_t total) {
            reports.push_back({partial, measured, total});
        },
        clock);
    // With no entries there is nothing to report progress on, yet the folder itself still counts
    // as readable.
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(empty.locations.at(0).status, Status::readable());
    EXPECT_EQ(empty.totalBytes(), 0);
    EXPECT_TRUE(empty.items.empty());
}

TEST(TrashSnapshot, EmptyIsTheValueBeforeTheFirstReading) {
    const auto empty = TrashSnapshot::empty();
    EXPECT_EQ(empty.totalBytes(), 0);
    EXPECT_EQ(empty.itemCount(), 0);
    EXPECT_FALSE(empty.needsFullDiskAccess());
    EXPECT_TRUE(empty.locations.empty());
    // The date lies far in the past, so a snapshot that was not read yet cannot pass for a recent
    // one.
    EXPECT_EQ(empty.readAt, distantPast());
}

TEST_F(TrashInventoryRead, ItemsThatGioAndTrashCliTrashedAreListedWithTheirDeletionDates) {
    // Looks for each tool separately, so one of the two is enough to run the test, and just the
    // items of the tools found are expected.
    const bool haveGio = access("/usr/bin/gio", X_OK) == 0;
    const bool haveTrashCli = access("/usr/bin/trash-put", X_OK) == 0;
    if (!haveGio && !haveTrashCli) GTEST_SKIP() << "neither gio (libglib2.0-bin) nor trash-cli is installed";
    std::vector<std::string> names;
    // Info files hold whole seconds, so the start is rounded down too. An item trashed at 10.9 is
    // dated 10 and would seem older than a start taken at 10.2.
    const auto before = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    if (haveGio) {
        writeFile(root / "work" / "by gio" / "inside.bin", std::string(30000, 'g'));
        // The tool has to see the HOME and XDG_DATA_HOME of the fixture for the item to arrive in
        // homeFiles().
        auto gio = test::runProgram("/usr/bin/gio", {"trash", (root / "work" / "by gio").string()});
        ASSERT_EQ(gio.exitCode, 0) << gio.err;
        names.push_back("by gio");
    }
    if (haveTrashCli) {
        writeFile(root / "work" / "by-trash-cli.txt", std::string(12000, 't'));
        auto put = test::runProgram("/usr/bin/trash-put", {(root / "work" / "by-trash-cli.txt").string()});
        ASSERT_EQ(put.exitCode, 0) << put.err;
        names.push_back("by-trash-cli.txt");
    }
    // Needs no rounding: a date cut down to the second cannot lie after the moment at which it was
    // written.
    const auto after = std::chrono::system_clock::now();

    const auto snapshot = TrashInventory::read(homeOnly(), 50, kInventoryWhen);
    ASSERT_EQ(snapshot.locations.size(), 1u);
    EXPECT_EQ(snapshot.locations[0].status, Status::readable());
    std::int64_t total = 0;
    for (const auto& name : names) {
        const fs::path trashed = homeFiles() / name;
        ASSERT_TRUE(fs::exists(trashed)) << name;
        total += expectedSize(trashed);
        const auto found = std::find_if(snapshot.items.begin(), snapshot.items.end(),
                                        [&](const TrashItem& item) { return item.name == name; });
        ASSERT_NE(found, snapshot.items.end()) << name;
        EXPECT_EQ(found->bytes, expectedSize(trashed)) << name;
        // gio was given a folder and trash-put a file, so the name alone tells which answer is
        // right.
        EXPECT_EQ(found->isDirectory, name == "by gio");
        ASSERT_TRUE(found->trashedAt.has_value()) << name;
        EXPECT_GE(*found->trashedAt, before) << name;
        EXPECT_LE(*found->trashedAt, after) << name;
    }
    EXPECT_EQ(snapshot.totalBytes(), total);
    EXPECT_EQ(snapshot.itemCount(), static_cast<std::int64_t>(names.size()));
}

TEST_F(TrashInventoryRead, ASecondVolumesTrashIsFoundAmongTheMountedVolumesAndRead) {
    if (!test::runningAsRoot()) GTEST_SKIP() << "mounting a second volume needs root";
    // Mounted below the temporary folder. If the mount cannot be made, the test skips with the
    // volume's own reason.
    test::SecondVolume volume(root.path());
    if (!volume.mounted()) GTEST_SKIP() << volume.reason();
    writeFile(volume.path() / "work" / "on volume.bin", std::string(40000, 'v'));
    writeFile(volume.path() / "work" / "by-tool", std::string(9000, 'w'));
    writeFile(root / "work" / "at home", std::string(15000, 'h'));
    // One call with items from two file systems. Each has to go to the trash of its own volume, as
    // the checks on both folders show.
    SystemTrashClient().recycle(
        {(volume.path() / "work" / "on volume.bin").string(), (root / "work" / "at home").string()});
    std::vector<std::string> onVolume{"on volume.bin"};
    if (access("/usr/bin/trash-put", X_OK) == 0) {
        auto put = test::runProgram("/usr/bin/trash-put", {(volume.path() / "work" / "by-tool").string()});
        ASSERT_EQ(put.exitCode, 0) << put.err;
        onVolume.push_back("by-tool");
    }
    const fs::path volumeFiles = volume.path() / ".Trash-0" / "files";

    // The system's volumes: the home trash first, then the mounted volume's.
    const auto locations = TrashLocation::standard((root / "home").string(), 0, std::nullopt);
    // At least two, because other volumes of the machine may bring trashes of their own. The one
    // wanted is looked up by its path.
    ASSERT_GE(locations.size(), 2u);
    EXPECT_EQ(locations[0], homeLocation());
    const auto found = std::find_if(locations.begin(), locations.end(),
                                    [&](const TrashLocation& l) { return l.url == volumeFiles.string(); });
    ASSERT_NE(found, locations.end());
    const auto live = LiveMountedVolumes().read(volume.path().string());
    ASSERT_TRUE(live.has_value());
    // A volume without a name is shown under the last part of its path, which is mnt here.
    EXPECT_EQ(found->name, live->name.empty() ? "mnt" : live->name);
    EXPECT_FALSE(found->isHome);
    EXPECT_EQ(
        std::count_if(locations.begin(), locations.end(), [](const TrashLocation& l) { return l.isHome; }),
        1);

    // Reads the two known folders alone, so other trashes on the machine cannot change the counts.
    const auto snapshot = TrashInventory::read({locations[0], *found}, 50, kInventoryWhen);
    std::int64_t volumeBytes = 0;
    // Adds up the items trashed by recycle and, where it is installed, by trash-put, so both have
    // to appear in the one volume trash.
    for (const auto& name : onVolume) volumeBytes += expectedSize(volumeFiles / name);
    const std::int64_t homeBytes = expectedSize(homeFiles() / "at home");
    ASSERT_EQ(snapshot.locations.size(), 2u);
    EXPECT_EQ(snapshot.locations[0],
              (TrashLocationSummary{homeLocation(), homeBytes, 1, Status::readable()}));
    EXPECT_EQ(snapshot.locations[1],
              (TrashLocationSummary{*found, volumeBytes, static_cast<std::int64_t>(onVolume.size()),
                                    Status::readable()}));
    EXPECT_EQ(snapshot.totalBytes(), homeBytes + volumeBytes);
    for (const auto& item : snapshot.items) {
        if (item.location == *found) {
            EXPECT_TRUE(item.trashedAt.has_value()) << item.name;
        }
    }
}

using TrashLocationStandard = InventoryFixture;

MountedVolume volumeAt(const fs::path& path, std::string name) {
    MountedVolume volume;
    volume.path = path.string();
    volume.name = std::move(name);
    return volume;
}

TEST_F(TrashLocationStandard, HomeFirstThenEachVolumesOwnTrashesInOrder) {
    const uid_t uid = getuid();
    // The two forms that a user's trash takes on a volume: for user 1000, a folder .Trash-1000 of
    // its own or a folder 1000 inside a shared .Trash.
    const std::string own = ".Trash-" + std::to_string(uid), user = std::to_string(uid);
    const fs::path a = root / "volA", b = root / "volB", none = root / "volNone", bad = root / "volBad",
                   other = root / "volOther";
    fs::create_directories(a / own / "files");
    fs::create_directories(a / ".Trash" / user / "files");
    // Sets mode 1777. The sticky bit keeps users from removing each other's folders, and a shared
    // .Trash without it is not accepted.
    fs::permissions(a / ".Trash", fs::perms::sticky_bit | fs::perms::all);
    fs::create_directories(b / own / "files");
    fs::create_directories(b / ".Trash-99" / "files");  // another user's
    fs::create_directories(none);
    // A shared .Trash without the sticky bit and a .Trash-uid that is a link are not trashes.
    fs::create_directories(bad / ".Trash" / user / "files");
    fs::create_directories(root / "elsewhere" / "files");
    // The target holds a files folder, so the path does exist. That it is a link is what rules it
    // out.
    fs::create_directory_symlink(root / "elsewhere", bad / own);
    // Folders under the user's name that another user owns are neither read nor emptied.
    fs::create_directories(other / own / "files");
    fs::create_directories(other / ".Trash" / user / "files");
    fs::permissions(other / ".Trash", fs::perms::sticky_bit | fs::perms::all);
    // Giving files to another user takes root. For anyone else the condition stops at its first
    // part, and the folders keep the present user as their owner.
    const bool otherOwned = test::runningAsRoot() && chown((other / own).c_str(), 65534, 65534) == 0 &&
                            chown((other / ".Trash" / user).c_str(), 65534, 65534) == 0;

    // The list holds cases of its own: b comes before a, has an empty name and comes up a second
    // time under another name.
    const auto locations = TrashLocation::standard(
        (root / "home").string(), uid,
        std::vector<MountedVolume>{volumeAt("/", "Root"), volumeAt(b, ""), volumeAt(none, "None"),
                                   volumeAt(bad, "Bad"), volumeAt(a, "Alpha"), volumeAt(b, "again"),
                                   volumeAt(other, "Other")});
    // Volumes keep the order they were passed in, and within a volume the shared .Trash comes
    // before the user's own folder. The repeated volume adds nothing, and the empty name of b
    // becomes its folder name volB.
    std::vector<TrashLocation> expected{
        {homeFiles().string(), "Home", true},
        {(b / own / "files").string(), "volB", false},
        {(a / ".Trash" / user / "files").string(), "Alpha", false},
        {(a / own / "files").string(), "Alpha", false},
    };
    // Without the change of owner these are ordinary trashes of the present user, so they have to
    // be listed like the rest.
    if (!otherOwned) {
        expected.push_back({(other / ".Trash" / user / "files").string(), "Other", false});
        expected.push_back({(other / own / "files").string(), "Other", false});
    }
    EXPECT_EQ(locations, expected);
    // The existence test decides; the home trash is never tested.
    struct NothingExists : FileExistence {
        // Denies each path it is asked about, so a location that still comes out was not asked
        // about.
        bool exists(const std::string&) const override { return false; }
    } nothing;
    EXPECT_EQ(TrashLocation::standard((root / "home").string(), uid,
                                      std::vector<MountedVolume>{volumeAt(a, "A")}, nothing),
              std::vector<TrashLocation>{expected[0]});
}

// With the home folder on a volume of its own, an item elsewhere on "/"
// goes to /.Trash-<uid>, and the listing reads that trash as any other
// volume's. Run in a child of its own mount namespace whose root folder is
// a tmpfs with the home folder on a second one.
TEST(TrashLocation, TheRootVolumesTrashIsListedWhenTheHomeTrashIsElsewhere) {
    TempDir dir;
    // Resolves links in the temporary path first, so that the paths used for mounting are the real
    // ones.
    const fs::path top = fs::canonical(dir.path()) / "root";
    fs::create_directories(top);
    const std::string own = ".Trash-" + std::to_string(getuid());
    // Each step that can go wrong ends with a number of its own, which tells the parent where it
    // stopped; 0 means that all went well.
    const auto status = test::inPrivateTmpfs(top, "4m", [&] {
        fs::create_directories(top / "home");
        // A second tmpfs gives the home folder another device than /, which makes the home trash
        // the wrong place for an item elsewhere on /.
        if (mount("velmora-test", (top / "home").c_str(), "tmpfs", 0, "size=4m") != 0) return 2;
        // The trash has to be there before the listing, which leaves out volumes without one.
        fs::create_directories(top / own / "files" / "old");
        writeFile(top / "dir" / "f", "x");
        // A move reads its real paths from /proc.
        fs::create_directories(top / "proc");
        // Bound in before the chroot, because the old /proc cannot be reached by path once the
        // root has changed.
        if (mount("/proc", (top / "proc").c_str(), nullptr, MS_BIND | MS_REC, nullptr) != 0) return 3;
        // chroot does not move the working directory, so the step to / is needed to leave the old
        // tree behind.
        if (chroot(top.c_str()) != 0 || chdir("/") != 0) return 3;
        ScopedEnv home("HOME", "/home");
        // Without the variable, the data home falls back to .local/share below HOME, which is what
        // the expected home trash is built on.
        ScopedEnv dataHome("XDG_DATA_HOME", std::nullopt);
        const TrashLocation homeTrash{"/home/.local/share/Trash/files", "Home", true};
        const TrashLocation rootTrash{"/" + own + "/files", "Root", false};
        MountedVolume root;
        root.path = "/";
        root.name = "Root";
        if (TrashLocation::standard("/home", getuid(), std::vector{root}) !=
            std::vector<TrashLocation>{homeTrash, rootTrash}) {
            return 4;
        }
        // The home trash lies on the other tmpfs, so the file has to go to the trash of /. For
        // user 0 that gives /.Trash-0/files/f.
        if (FreedesktopTrash::system().trash("/dir/f") != "/" + own + "/files/f") return 5;
        return 0;
    });
    if (!status) GTEST_SKIP() << test::noPrivateMountNamespace;
    EXPECT_EQ(*status, 0) << "2: no second tmpfs, 3: no /proc or chroot, 4: the listing, 5: the move";
}

TEST_F(TrashLocationStandard, TheHomeTrashFollowsXDGDataHome) {
    // The fixture sets an absolute data folder, which wins over the home passed in.
    EXPECT_EQ(TrashLocation::homeTrashFiles("/home/u"), (root / "data" / "Trash" / "files").string());
    {
        ScopedEnv unset("XDG_DATA_HOME", std::nullopt);
        // The trailing slash of the home folder must not turn into a double one in the result.
        EXPECT_EQ(TrashLocation::homeTrashFiles("/home/u/"), "/home/u/.local/share/Trash/files");
    }
    {
        // A relative data folder is ignored, just as if the variable were not set; it would
        // otherwise depend on the working directory.
        ScopedEnv relative("XDG_DATA_HOME", "relative/data");
        EXPECT_EQ(TrashLocation::homeTrashFiles("/home/u"), "/home/u/.local/share/Trash/files");
    }
}

// Moving to the Trash and listing it read one home trash, whatever
// XDG_DATA_HOME holds.
TEST(TrashLocation, MovesAndListingsReadOneHomeTrash) {
    ScopedEnv home("HOME", "/home/u");
    // Four states of the variable: unset, with a trailing slash, the root folder itself, and
    // relative. The two classes work the path out separately for each, and a difference would move
    // items to a place that is not listed.
    for (const auto& dataHome :
         {std::optional<std::string>(), std::optional<std::string>("/data/"), std::optional<std::string>("/"),
          std::optional<std::string>("relative/data")}) {
        ScopedEnv data("XDG_DATA_HOME", dataHome);
        EXPECT_EQ(FreedesktopTrash::homeTrashPath() + "/files", TrashLocation::homeTrashFiles("/home/u"))
            << dataHome.value_or("(unset)");
        EXPECT_EQ(TrashLocation::homeTrash("/home/u") + "/files", TrashLocation::homeTrashFiles("/home/u"));
    }
    ScopedEnv root("XDG_DATA_HOME", "/");
    // Adding to the root folder must give /Trash and not //Trash, so it needs more than joining
    // with a slash.
    EXPECT_EQ(FreedesktopTrash::homeTrashPath(), "/Trash");
}

TEST(TrashInfoFile, InfoPathsAndDeletionDates) {
    // The info file lies in the info folder beside files and has the full name of the entry with
    // .trashinfo added, so a.txt keeps its own ending.
    EXPECT_EQ(TrashInfoFile::infoPath("/h/Trash/files/a b.txt"), "/h/Trash/info/a b.txt.trashinfo");
    EXPECT_EQ(TrashInfoFile::infoPath("/m/.Trash-0/files/x"), "/m/.Trash-0/info/x.trashinfo");
    // Only entries directly in files have an info file. One further down gives nothing, and so
    // does the files folder itself, with or without a slash at the end.
    EXPECT_EQ(TrashInfoFile::infoPath("/h/Trash/files/dir/inner"), std::nullopt);
    EXPECT_EQ(TrashInfoFile::infoPath("/h/Trash/files"), std::nullopt);
    EXPECT_EQ(TrashInfoFile::infoPath("/h/Trash/files/"), std::nullopt);

    {
        ScopedEnv berlin("TZ", "Europe/Berlin");
        // Needed after each change of TZ, so that the C library converts with the new zone.
        tzset();
        EXPECT_EQ(TrashInfoFile::parseDeletionDate("2026-03-04T06:06:07"), kInventoryWhen);  // CET is UTC+1
    }
    ScopedEnv utc("TZ", "UTC");
    tzset();
    // Each text breaks the form in one way: empty, a space in place of the T, month 13, no
    // seconds, a trailing Z, and a letter in the year. None may be read in part or carried over
    // into the next year.
    for (const char* bad : {"", "2026-03-04 06:06:07", "2026-13-04T06:06:07", "2026-03-04T06:06",
                            "2026-03-04T06:06:07Z", "20x6-03-04T06:06:07"}) {
        EXPECT_EQ(TrashInfoFile::parseDeletionDate(bad), std::nullopt) << bad;
    }
    TempDir dir;
    // The date is well formed but stands in another group, so finding the key is not enough; the
    // reader has to know which group it is in.
    writeFile(dir / "other-group.trashinfo", "[Other]\nDeletionDate=2026-03-04T05:06:07\n");
    // Lines end in CR LF. A carriage return left on the date would make it as invalid as the
    // trailing Z above.
    writeFile(dir / "crlf.trashinfo", "[Trash Info]\r\nPath=/x\r\nDeletionDate=2026-03-04T05:06:07\r\n");
    EXPECT_EQ(TrashInfoFile::readDeletionDate((dir / "other-group.trashinfo").string()), std::nullopt);
    EXPECT_EQ(TrashInfoFile::readDeletionDate((dir / "crlf.trashinfo").string()), kInventoryWhen);
    EXPECT_EQ(TrashInfoFile::readDeletionDate((dir / "absent.trashinfo").string()), std::nullopt);
    // Points to the file that has just been read with success, so the empty answer comes from its
    // being a link and not from its content.
    fs::create_symlink(dir / "crlf.trashinfo", dir / "link.trashinfo");
    EXPECT_EQ(TrashInfoFile::readDeletionDate((dir / "link.trashinfo").string()), std::nullopt);
}

}  // namespace
}  // namespace velmora
