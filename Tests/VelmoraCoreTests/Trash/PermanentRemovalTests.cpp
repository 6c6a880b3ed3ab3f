// A permanent deletion says what it freed and deletes only what the user
// reviewed: a locked (immutable or append-only) folder or entry is refused
// before anything goes; entries that appear while it runs are left and the
// folder is reported as deleted in part; a file that keeps another name
// frees nothing; and an item the scan found is deleted from a private
// staging folder beside it, what is left going back to its place.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include <fmt/format.h>

#include "BackgroundProgram.hpp"
#include "CleanCommandErrors/CleanCommandExecutorError.hpp"
#include "FileClock.hpp"
#include "Model/ByteUnits.hpp"
#include "Platform/FileDescriptor.hpp"
#include "Platform/RealPath.hpp"
#include "TestSupport.hpp"
#include "Trash/MovedBytes.hpp"
#include "Trash/PermanentRemoval.hpp"
#include "Trash/RemovalStopped.hpp"
#include "Trash/ScannedItemMatch.hpp"
#include "Trash/StagingFolder.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::writeFile;

std::size_t filesBelow(const fs::path& folder) {
    std::size_t count = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (!entry.is_directory()) ++count;
    return count;
}

// Sets the inode flags of a file or folder; the error when it cannot.
int setFlags(const fs::path& path, int flags) {
    const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
    if (!fd.valid()) return errno;
    return ::ioctl(fd.get(), FS_IOC_SETFLAGS, &flags) == 0 ? 0 : errno;
}

struct PermanentRemovalTest : ::testing::Test {
    test::TempDir root;
    fs::path work = fs::canonical(root.path()) / "work";
    fs::path big = work / "big";

    // big/d0 .. big/d4, three files each.
    void makeBig() {
        for (int d = 0; d < 5; ++d)
            for (int f = 0; f < 3; ++f)
                writeFile(big / fmt::format("d{}", d) / fmt::format("f{}", f), std::string(3000, 'x'));
    }
    // What a scan that began now finds at the path.
    ScannedItem scannedNow(const fs::path& path) const {
        const FileDescriptor folder(::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        const std::string name = path.filename().string();
        return ScannedItem{path.string(), ScannedItemMatch::identifierOf(folder.get(), name, path.string()),
                           currentDate()};
    }
    bool noStagingLeft() const {
        for (const auto& entry : fs::directory_iterator(work))
            if (entry.path().filename().string().starts_with(StagingFolder::namePrefix)) return false;
        return true;
    }
};

// chattr +i or +a on the planned folder, a folder inside or a file inside:
// the entries of such a folder cannot go, nor such a file, so nothing is
// deleted at all and the sentence names the locked one.
TEST_F(PermanentRemovalTest, ALockedFolderOrEntryDeletesNothing) {
    const struct {
        const char* name;
        fs::path locked;
        int flag;
    } cases[] = {{"the planned folder immutable", big, FS_IMMUTABLE_FL},
                 {"the planned folder append-only", big, FS_APPEND_FL},
                 {"a folder inside immutable", big / "d3", FS_IMMUTABLE_FL},
                 {"a file inside append-only", big / "d1/f2", FS_APPEND_FL}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        makeBig();
        const int error = setFlags(c.locked, c.flag);
        if (error == EPERM && !test::runningAsRoot()) GTEST_SKIP() << "setting inode flags needs root";
        if (error != 0) GTEST_SKIP() << "this volume keeps no inode flags: " << std::strerror(error);
        try {
            PermanentRemoval::remove(big.string());
            ADD_FAILURE() << "deleted";
        } catch (const CleanCommandExecutorError& refused) {
            EXPECT_EQ(refused.errorDescription(),
                      "Not removed: " + c.locked.string() + " is locked (immutable or append-only)");
        }
        setFlags(c.locked, 0);
        EXPECT_EQ(filesBelow(big), 15u);
        fs::remove_all(big);
    }
}

// A file written into a folder not yet reached while the folder is deleted
// was never reviewed: it stays, with the folders that hold it, and the
// deletion says it went only in part, counting what did go.
TEST_F(PermanentRemovalTest, AnEntryCreatedWhileTheDeletionRunsIsLeftAndTheFolderIsDeletedInPart) {
    makeBig();
    const std::int64_t planned = test::fileBytesBelow(big);
    PermanentRemoval::Options options;
    options.scanned = scannedNow(big);
    // Entries written from here on are later than the scan's start by the file system's clock too.
    test::FileClock::waitPast(root.path(), *options.scanned->scanBegan);
    // Held open so that the file lands in each folder wherever it lies then.
    std::vector<FileDescriptor> folders;
    for (int d = 0; d < 5; ++d)
        folders.emplace_back(
            ::open((big / fmt::format("d{}", d)).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    options.deleted = [&](std::int64_t deleted) {
        if (deleted != 1) return;
        for (const auto& folder : folders) {
            const FileDescriptor made(
                ::openat(folder.get(), "new.bin", O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
            if (made.valid()) {
                EXPECT_EQ(::write(made.get(), "written meanwhile", 17), 17);
            }
        }
    };
    std::string said;
    try {
        PermanentRemoval::remove(big.string(), options);
        ADD_FAILURE() << "reported as deleted whole";
    } catch (const RemovalStopped& partWay) {
        said = partWay.what();
        EXPECT_EQ(partWay.deletedBytes(), planned);
    }
    // Every folder that still held its files when the first entry went got one.
    std::size_t kept = 0;
    for (int d = 0; d < 5; ++d) {
        const fs::path made = big / fmt::format("d{}", d) / "new.bin";
        if (fs::exists(made)) {
            ++kept;
            EXPECT_EQ(readFile(made), "written meanwhile");
        }
    }
    EXPECT_GE(kept, 4u);
    EXPECT_EQ(filesBelow(big), kept) << "only the new files are left, at the planned place";
    EXPECT_TRUE(
        said.starts_with(fmt::format("Not everything was removed: {} entries changed since the scan were "
                                     "left; ",
                                     kept)))
        << said;
    EXPECT_TRUE(said.ends_with("(" + ByteUnits::format(planned, " ") + "), the rest is still there."))
        << said;
    EXPECT_TRUE(noStagingLeft());
}

// A file system mounted on every folder inside once the first entry went (a
// drive mounted there, a bind mount reached half-way), in a mount namespace
// of the test's own: what is on it stays, and the deletion ends part-way
// counting what it did delete, never as if nothing went.
TEST_F(PermanentRemovalTest, AFileSystemMountedInsideWhileTheDeletionRunsEndsItPartWay) {
    makeBig();
    const auto status = test::inMountNamespace([&] {
        PermanentRemoval::Options options;
        options.scanned = scannedNow(big);
        // Held open so that each mount lands on the folder wherever it lies then.
        std::vector<FileDescriptor> folders;
        for (int d = 0; d < 5; ++d)
            folders.emplace_back(
                ::open((big / fmt::format("d{}", d)).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        std::vector<int> mounted;
        options.deleted = [&](std::int64_t deleted) {
            if (deleted != 1) return;
            for (const auto& folder : folders) {
                const std::string at = "/proc/self/fd/" + std::to_string(folder.get());
                if (::mount("velmora-test", at.c_str(), "tmpfs", 0, "size=1m") != 0) continue;
                mounted.push_back(folder.get());
                writeFile(RealPath::ofFolder(folder.get()).value_or("") + "/inside.txt",
                          "another file system");
            }
        };
        try {
            PermanentRemoval::remove(big.string(), options);
            return 1;  // reported as deleted whole
        } catch (const RemovalStopped& partWay) {
            if (partWay.deletedEntries() < 1 || partWay.deletedBytes() <= 0) return 2;
            if (!std::string(partWay.what()).ends_with("the rest is still there.")) return 3;
        } catch (const std::exception&) {
            return 4;  // said nothing of what went
        }
        if (mounted.empty()) return 77;
        for (const int folder : mounted) {
            const std::string place = RealPath::ofFolder(folder).value_or("");
            if (!place.starts_with(big.string() + "/")) return 5;  // not back at its place
            if (readFile(place + "/inside.txt") != "another file system") return 6;
        }
        return noStagingLeft() ? 0 : 7;
    });
    if (!status) GTEST_SKIP() << test::noPrivateMountNamespace;
    if (*status == 77) GTEST_SKIP() << "tmpfs cannot be mounted here";
    EXPECT_EQ(*status, 0);
}

// A file with another name outside the item keeps its blocks: deleting this
// name frees nothing. Two names inside the item free the file once.
TEST_F(PermanentRemovalTest, AFileThatKeepsAnotherNameFreesNothing) {
    writeFile(work / "precious.bin", std::string(50'000, 'p'));
    writeFile(work / "cache/own.bin", std::string(8'000, 'o'));
    fs::create_hard_link(work / "precious.bin", work / "cache/a.bin");
    writeFile(work / "pair/one.bin", std::string(20'000, '1'));
    fs::create_hard_link(work / "pair/one.bin", work / "pair/two.bin");
    const auto own = test::allocated(work / "cache/own.bin");
    const auto pair = test::allocated(work / "pair/one.bin");
    const auto kept = test::allocated(work / "precious.bin");

    EXPECT_EQ(PermanentRemoval::remove((work / "cache").string()), own);
    EXPECT_EQ(PermanentRemoval::remove((work / "pair").string()), pair);
    EXPECT_EQ(test::allocated(work / "precious.bin"), kept);
    EXPECT_EQ(readFile(work / "precious.bin"), std::string(50'000, 'p'));
    // Its last name frees it.
    EXPECT_EQ(PermanentRemoval::remove((work / "precious.bin").string()), kept);
}

// Moved into the Trash, a name whose file keeps another name elsewhere
// moves nothing freeable; once the other name moved too, the file counts.
TEST_F(PermanentRemovalTest, TheTrashCountsAHardLinkedFileWhenItsLastNameMoved) {
    writeFile(work / "a/x.bin", std::string(30'000, 'x'));
    writeFile(work / "a/own.bin", std::string(4'000, 'o'));
    fs::create_directories(work / "b");
    fs::create_hard_link(work / "a/x.bin", work / "b/x.bin");
    const FileDescriptor folder(::open(work.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    MovedBytes::Tally tally;
    const auto first = tally.add(folder.get(), "a");
    EXPECT_EQ(first.bytes, test::allocated(work / "a/own.bin"));
    EXPECT_TRUE(first.whole);
    EXPECT_EQ(tally.add(folder.get(), "b").bytes, test::allocated(work / "b/x.bin"));
    EXPECT_EQ(tally.add(folder.get(), "gone").whole, false);
}

// The item the scan found is moved into a folder of its own beside it, only
// its owner's, on its volume, and deleted from there; nothing is left.
TEST_F(PermanentRemovalTest, TheScannedItemIsDeletedFromAPrivateStagingFolderBesideIt) {
    makeBig();
    PermanentRemoval::Options options;
    options.scanned = scannedNow(big);
    struct stat parent {};
    ASSERT_EQ(::stat(work.c_str(), &parent), 0);
    bool seen = false;
    options.deleted = [&](std::int64_t deleted) {
        if (deleted != 1) return;
        EXPECT_FALSE(fs::exists(big)) << "deleted where it lies";
        for (const auto& entry : fs::directory_iterator(work)) {
            if (!entry.path().filename().string().starts_with(StagingFolder::namePrefix)) continue;
            struct stat staging {};
            ASSERT_EQ(::lstat(entry.path().c_str(), &staging), 0);
            EXPECT_TRUE(S_ISDIR(staging.st_mode));
            EXPECT_EQ(staging.st_mode & 07777, 0700u);
            EXPECT_EQ(staging.st_uid, ::geteuid());
            EXPECT_EQ(staging.st_dev, parent.st_dev);
            EXPECT_TRUE(fs::is_directory(entry.path() / "big"));
            seen = true;
        }
    };
    PermanentRemoval::remove(big.string(), options);
    EXPECT_TRUE(seen);
    EXPECT_FALSE(fs::exists(big));
    EXPECT_TRUE(noStagingLeft());
}

// Stopped part-way, what is left of the staged item is back at its place.
TEST_F(PermanentRemovalTest, WhatAStoppedDeletionLeavesIsBackAtItsPlace) {
    makeBig();
    std::stop_source stop;
    PermanentRemoval::Options options;
    options.scanned = scannedNow(big);
    options.stop = stop.get_token();
    options.deleted = [&](std::int64_t deleted) {
        if (deleted == 4) stop.request_stop();
    };
    try {
        PermanentRemoval::remove(big.string(), options);
        ADD_FAILURE() << "not stopped";
    } catch (const RemovalStopped& stopped) {
        EXPECT_EQ(stopped.deletedEntries(), 4);
        EXPECT_TRUE(std::string(stopped.what()).ends_with("the rest is still there.")) << stopped.what();
    }
    // Twenty entries below big (five folders, fifteen files): sixteen are left.
    const auto left =
        std::distance(fs::recursive_directory_iterator(big), fs::recursive_directory_iterator());
    EXPECT_EQ(left, 16);
    EXPECT_TRUE(noStagingLeft());
}

}  // namespace
}  // namespace velmora
