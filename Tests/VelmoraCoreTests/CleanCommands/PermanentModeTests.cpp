#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include <fmt/format.h>

#include "Action/ActionEngine.hpp"
#include "Action/SQLiteUndoLogStore.hpp"
#include "ExecutorFixture.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Model/ByteUnits.hpp"
#include "Model/ReclaimPlanItem.hpp"
#include "Platform/FileDescriptor.hpp"
#include "Trash/PermanentRemoval.hpp"
#include "Trash/RemovalStopped.hpp"
#include "Trash/TrashError.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::writeFile;

struct PermanentMode : ::testing::Test, test::ExecutorFixture {
    std::string item = home + "/Projects/old";
    std::string outside = base + "/outside";

    // A folder tree with links inside that point out of it: to a folder with
    // a file, to a file, and one that dangles.
    void makeTree() {
        writeFile(outside + "/keep.txt", "keep me");
        writeFile(item + "/src/main.c", "int main;");
        writeFile(item + "/build/deep/deeper/obj.o", std::string(5000, 'o'));
        fs::create_directory_symlink(outside, item + "/linked-folder");
        fs::create_symlink(outside + "/keep.txt", item + "/build/linked-file");
        fs::create_symlink(base + "/nothing-here", item + "/dangling");
    }

    void expectOutsideIntact() {
        EXPECT_EQ(readFile(outside + "/keep.txt"), "keep me");
        EXPECT_EQ(std::distance(fs::directory_iterator(outside), fs::directory_iterator()), 1);
    }
};

// A chain of `depth` folders named "d" below `top`, with a file at the
// bottom; built through descriptors, as the path is longer than PATH_MAX.
void makeDeepTree(const std::string& top, int depth) {
    fs::create_directories(top);
    FileDescriptor folder(::open(top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    for (int level = 0; level < depth; ++level) {
        ASSERT_EQ(::mkdirat(folder.get(), "d", 0700), 0);
        folder = FileDescriptor(::openat(folder.get(), "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        ASSERT_TRUE(folder.valid());
    }
    FileDescriptor file(::openat(folder.get(), "bottom.txt", O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
    ASSERT_TRUE(file.valid());
}

// The allocated bytes of what is at and below the path (folders count
// nothing), links not followed.
std::int64_t allocatedBytesBelow(const std::string& path) {
    std::int64_t total = 0;
    for (const auto& entry : fs::recursive_directory_iterator(path))
        if (!fs::is_directory(entry.symlink_status())) total += test::allocated(entry.path());
    return total;
}

// Lowers the soft limit on open descriptors while it lives.
class DescriptorLimit {
public:
    explicit DescriptorLimit(rlim_t limit) {
        ::getrlimit(RLIMIT_NOFILE, &saved_);
        rlimit lowered = saved_;
        lowered.rlim_cur = std::min<rlim_t>(limit, saved_.rlim_max);
        ::setrlimit(RLIMIT_NOFILE, &lowered);
    }
    ~DescriptorLimit() { ::setrlimit(RLIMIT_NOFILE, &saved_); }

private:
    rlimit saved_{};
};

TEST_F(PermanentMode, ATreeDeeperThanTheDescriptorLimitIsRemovedWhole) {
    makeDeepTree(item, 5000);
    writeFile(outside + "/keep.txt", "keep me");
    {
        // Far fewer descriptors than the tree has levels.
        const DescriptorLimit limit(256);
        PermanentRemoval::remove(item);
    }
    EXPECT_FALSE(fs::exists(fs::symlink_status(item)));
    EXPECT_TRUE(fs::exists(home + "/Projects"));
    expectOutsideIntact();
}

TEST_F(PermanentMode, AParentReplacedByALinkAfterPlanningIsRefusedAndItsTargetKept) {
    // Planned: home/Projects/old/build. Then home/Projects/old became a link
    // to a folder that also holds a "build".
    writeFile(item + "/build/obj.o", "planned");
    writeFile(outside + "/keep.txt", "keep me");
    writeFile(outside + "/build/precious.txt", "not planned");
    fs::rename(item, home + "/moved-away");
    fs::create_directory_symlink(outside, item);
    try {
        PermanentRemoval::remove(item + "/build");
        ADD_FAILURE() << "removed through a link";
    } catch (const CleanCommandExecutorError& error) {
        EXPECT_EQ(error.kind(), CleanCommandExecutorError::Kind::notRemoved);
        EXPECT_EQ(error.errorDescription(), "Not removed: " + item + " is a symbolic link");
    }
    EXPECT_EQ(readFile(outside + "/build/precious.txt"), "not planned");
    EXPECT_EQ(readFile(outside + "/keep.txt"), "keep me");
    EXPECT_EQ(readFile(home + "/moved-away/build/obj.o"), "planned");
}

TEST_F(PermanentMode, AFolderIsDeletedWithoutFollowingTheLinksInside) {
    makeTree();
    PermanentRemoval::remove(item);
    EXPECT_FALSE(fs::exists(fs::symlink_status(item)));
    EXPECT_TRUE(fs::exists(home + "/Projects"));
    expectOutsideIntact();
}

TEST_F(PermanentMode, ALinkItemIsDeletedAsTheLink) {
    writeFile(outside + "/keep.txt", "keep me");
    fs::create_directories(home + "/Projects");
    fs::create_directory_symlink(outside, item);
    PermanentRemoval::remove(item + "/");
    EXPECT_FALSE(fs::exists(fs::symlink_status(item)));
    expectOutsideIntact();
}

// Asked to stop, a folder's deletion ends between two entries and says
// what it deleted; before it began, nothing is touched. A file is one
// entry and is deleted whole.
TEST_F(PermanentMode, AStopEndsAFolderDeletionBetweenEntries) {
    makeTree();
    std::stop_source stop;
    stop.request_stop();
    PermanentRemoval::Options options;
    options.stop = stop.get_token();
    try {
        PermanentRemoval::remove(item, options);
        ADD_FAILURE() << "not stopped";
    } catch (const RemovalStopped& stopped) {
        EXPECT_EQ(stopped.deletedEntries(), 0);
        EXPECT_EQ(stopped.deletedBytes(), 0);
        EXPECT_STREQ(stopped.what(), ("Stopped before anything in " + item + " was deleted.").c_str());
    }
    EXPECT_EQ(readFile(item + "/build/deep/deeper/obj.o"), std::string(5000, 'o'));
    EXPECT_EQ(readFile(item + "/src/main.c"), "int main;");

    PermanentRemoval::remove(item + "/src/main.c", options);
    EXPECT_FALSE(fs::exists(item + "/src/main.c"));
    expectOutsideIntact();
}

// Stopped after any number of entries, the deletion names what it deleted,
// relative to the item: every entry that went is named or lies in a folder
// that is, nothing named is still there, and a folder that went whole
// stands for what was in it.
TEST_F(PermanentMode, AStoppedDeletionNamesWhatItDeleted) {
    makeTree();
    std::vector<std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(item)) {
        entries.push_back(entry.path().lexically_relative(item).string());
    }
    ASSERT_EQ(entries.size(), 9u);
    const auto present = [&](const std::string& relative) {
        return fs::symlink_status(item + "/" + relative).type() != fs::file_type::not_found;
    };
    for (std::int64_t stopAfter = 1; stopAfter <= 9; ++stopAfter) {
        SCOPED_TRACE(stopAfter);
        fs::remove_all(item);
        makeTree();
        std::stop_source stop;
        PermanentRemoval::Options options;
        options.stop = stop.get_token();
        options.deleted = [&](std::int64_t deleted) {
            if (deleted == stopAfter) stop.request_stop();
        };
        std::vector<std::string> named;
        try {
            PermanentRemoval::remove(item, options);
            ADD_FAILURE() << "not stopped";
        } catch (const RemovalStopped& stopped) {
            EXPECT_EQ(stopped.deletedEntries(), stopAfter);
            named = stopped.removedPaths();
        }
        ASSERT_TRUE(fs::is_directory(item));
        std::size_t gone = 0;
        for (const auto& entry : entries) {
            if (present(entry)) continue;
            ++gone;
            const bool covered = std::any_of(named.begin(), named.end(), [&](const std::string& path) {
                return entry == path || entry.starts_with(path + "/");
            });
            EXPECT_TRUE(covered) << entry << " went without being named";
        }
        EXPECT_EQ(gone, static_cast<std::size_t>(stopAfter));
        for (const auto& path : named) {
            EXPECT_FALSE(present(path)) << path;
            for (const auto& other : named)
                EXPECT_FALSE(path.starts_with(other + "/")) << path << " in " << other;
        }
        expectOutsideIntact();
    }
}

TEST_F(PermanentMode, AMissingItemIsAlreadyGone) {
    try {
        PermanentRemoval::remove(item);
        ADD_FAILURE() << "nothing was there";
    } catch (const TrashError& error) {
        EXPECT_EQ(error, TrashError::fileMissing(item));
    }
}

TEST_F(PermanentMode, AFolderWithAnotherFileSystemInsideLosesNothing) {
    if (!test::runningAsRoot()) GTEST_SKIP() << "mounting a tmpfs needs root";
    makeTree();
    const std::string mountPoint = item + "/build/mounted";
    fs::create_directories(mountPoint);
    if (::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=1m") != 0) {
        GTEST_SKIP() << "tmpfs cannot be mounted here";
    }
    writeFile(mountPoint + "/inside.txt", "other file system");
    try {
        PermanentRemoval::remove(item);
        ADD_FAILURE() << "deleted across a mount";
    } catch (const CleanCommandExecutorError& error) {
        EXPECT_EQ(error.kind(), CleanCommandExecutorError::Kind::notRemoved);
        EXPECT_EQ(error.errorDescription(), "Not removed: " + mountPoint + " is another file system");
    }
    EXPECT_EQ(readFile(mountPoint + "/inside.txt"), "other file system");
    EXPECT_EQ(readFile(item + "/src/main.c"), "int main;");
    ::umount2(mountPoint.c_str(), MNT_DETACH);
}

// What could not be deleted stays, with the folders that hold it; what went
// is reported (how many entries and their bytes) and named, so the run
// records it: a part-way deletion never reads as nothing deleted.
TEST_F(PermanentMode, AnUnwritableFolderInsideIsReportedAndTheRestIsDeleted) {
    makeTree();
    writeFile(item + "/locked/file", "x");
    fs::permissions(item + "/locked", fs::perms::owner_read | fs::perms::owner_exec);
    const auto before = allocatedBytesBelow(item) - allocatedBytesBelow(item + "/locked");
    // Root drops its way around permissions for the removal, in a child
    // process, which writes down what the deletion said.
    const std::string said = base + "/said.txt";
    const auto ran = test::withoutFileAccessOverride([&] {
        try {
            PermanentRemoval::remove(item);
        } catch (const RemovalStopped& partWay) {
            std::vector<std::string> named = partWay.removedPaths();
            std::sort(named.begin(), named.end());
            std::string text =
                fmt::format("{}\n{} {}", partWay.what(), partWay.deletedEntries(), partWay.deletedBytes());
            for (const auto& path : named) text += " " + path;
            writeFile(said, text);
        }
        return true;
    });
    EXPECT_EQ(ran, true);
    EXPECT_EQ(readFile(said), "Not everything was removed: " + item +
                                  "/locked/file: Permission denied; 9 entries were " + "deleted (" +
                                  ByteUnits::format(before, " ") + "), the rest is still there.\n9 " +
                                  std::to_string(before) + " build dangling linked-folder src");
    EXPECT_TRUE(fs::exists(item + "/locked/file"));
    EXPECT_FALSE(fs::exists(item + "/src"));
    fs::permissions(item + "/locked", fs::perms::owner_all);
}

TEST_F(PermanentMode, TheExecutorDeletesInsteadOfTrashingAndARunIsRecordedWithoutTrashLocations) {
    makeTree();
    writeFile(home + "/.npm/_cacache/index-v5/a", "cached");
    auto executor = this->executor();
    executor->setMode(ReclaimMode::permanent);
    // Each deletion says what it measured it deleted.
    const auto deletedAt = [](const CleanCommandResult& result) {
        const auto& deleted = std::get<CleanCommandResult::Deleted>(result.value);
        EXPECT_TRUE(deleted.deletedBytes);
        return deleted.path;
    };
    const auto deleted = executor->execute(CleanCommand::removeDirectory(), ReclaimPlanItem::fileURL(item));
    EXPECT_EQ(deletedAt(deleted), item);
    // The missing tool's Trash fallback deletes as well.
    const auto fallback = executor->execute(CleanCommand::shellCommand("npm", {"cache", "clean", "--force"}),
                                            ReclaimPlanItem::fileURL(home + "/.npm/_cacache"));
    EXPECT_EQ(deletedAt(fallback), home + "/.npm/_cacache");
    EXPECT_FALSE(fs::exists(trashFolder));
    expectOutsideIntact();

    // Through the engine: one item deleted, one that vanished, one tool run.
    writeFile(item + "/again.txt", std::string(100, 'a'));
    const std::string out = base + "/tool-ran";
    tool("brew", "touch '" + out + "'");
    IndexStore store(fs::path(base + "/index.sqlite"));
    auto undoLog = std::make_shared<SQLiteUndoLogStore>(store);
    std::shared_ptr<CleanCommandExecutor> shared = std::move(executor);
    ActionEngine engine([shared](const CleanCommand& c, const std::string& url) { return shared->execute(c, url); },
                        undoLog);
    ReclaimPlan plan;
    plan.id = "0A1B2C3D-0000-4000-8000-000000000001";
    plan.scanId = "S1";
    plan.items = {{ReclaimPlanItem::fileURL(item), 100, ReclaimSafety::confirm, CleanCommand::removeDirectory(), {}},
                  {ReclaimPlanItem::fileURL(home + "/gone"), 7, ReclaimSafety::auto_, CleanCommand::removeDirectory(),
                   {}},
                  {ReclaimPlanItem::fileURL(home + "/Library/Caches/Homebrew"), 50, ReclaimSafety::auto_,
                   CleanCommand::shellCommand("brew", {"cleanup"}), {}}};
    const auto result = engine.execute(plan, ReclaimMode::permanent);
    EXPECT_EQ(result.succeededItems.size(), 2u);
    EXPECT_EQ(result.alreadyGoneItems.size(), 1u);
    EXPECT_TRUE(result.failedItems.empty());
    EXPECT_TRUE(result.trashURLs.empty());
    EXPECT_TRUE(fs::exists(out));
    EXPECT_FALSE(fs::exists(fs::symlink_status(item)));
    const auto entries = undoLog->recent(10);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].mode, ReclaimMode::permanent);
    EXPECT_TRUE(entries[0].trashURLs.empty());
    expectOutsideIntact();
}

}  // namespace
}  // namespace velmora
