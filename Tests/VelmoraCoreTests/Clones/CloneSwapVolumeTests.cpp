// The clone swap, its put-back and its undo on real reflink volumes (XFS and
// btrfs, loop-mounted in a private mount namespace; skipped without root,
// the mkfs tools or loop devices), and the checks that refuse a copy.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "CleanCommands/CleanCommandExecutor.hpp"
#include "CloneTestFiles.hpp"
#include "Clones/DuplicateAction.hpp"
#include "Clones/DuplicateActionError.hpp"
#include "Clones/DuplicateTempName.hpp"
#include "Model/ReclaimPlanItem.hpp"
#include "Trash/SystemTrashClient.hpp"
#include "Trash/TrashError.hpp"

// POSIX leaves the declaration of environ to the program. The child below is started with this
// process's environment.
extern char** environ;

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::CloneVolume;
using test::inodeOf;
using test::tool;

// A process named "sleep" that holds `path` open as its standard input.
class Holder {
public:
    // The file is opened in the child as descriptor 0, not in the test process, so the holder
    // found later is sleep and not the test itself.
    explicit Holder(const std::string& path) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, path.c_str(), O_RDONLY, 0);
        const std::string sleep = CloneVolume::tool("sleep");
        // posix_spawn wants non-const argument pointers, hence the casts. They point into the
        // local string, which has to live until the call returns.
        char* argv[] = {const_cast<char*>(sleep.c_str()), const_cast<char*>("600"), nullptr};
        // posix_spawn reports failure through its return value and leaves the pid unspecified, so
        // the field is set back to -1 by hand.
        if (posix_spawn(&pid_, sleep.c_str(), &actions, nullptr, argv, environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Holder() {
        // The guard matters: kill with -1 would signal every process this one may signal, and
        // these tests run as root. The wait after the kill reaps the child so that no zombie stays
        // behind.
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    bool started() const { return pid_ > 0; }

private:
    pid_t pid_ = -1;
};

// Each test gets a new volume of the file system named by the parameter, holding a kept file and a
// byte-equal copy. Tests steer the action by setting failAt, afterClone, kept or copy before they
// call run() or cloneError().
class CloneSwap : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        volume_.emplace(GetParam());
        // The skip returns from SetUp before a path is built, so nothing below runs without a
        // mounted volume.
        if (volume_->skipReason()) GTEST_SKIP() << *volume_->skipReason();
        root = volume_->root();
        folder = root / "photos";
        fs::create_directories(folder);
        // Set outright so that the umask has no say: a folder that others can write to is itself a
        // ground for refusal, as a later test shows.
        fs::permissions(folder, fs::perms(0755));
        kept = (folder / "a.bin").string();
        copy = (folder / "b.bin").string();
        test::writeFile(kept, test::randomBytes(1 << 20, 7));
        // Without reflinks the copy starts with data blocks of its own, so a later verdict that
        // the files share data must come from the swap.
        tool("cp", {"--reflink=never", kept, copy});
        // A volume's own Trash is named after the user id, and the tests run as root, which is 0.
        trashFolder = root / ".Trash-0";
    }

    // Built anew for each run, so failAt and afterClone take effect even when they are set right
    // before the call.
    DuplicateActionEnvironment environment() const {
        auto env = DuplicateActionEnvironment::system();
        env.failAt = failAt;
        env.afterClone = afterClone;
        return env;
    }

    std::string run(DuplicateMode mode) {
        return DuplicateAction(trash, environment()).run(copy, kept, mode);
    }

    // The error a clone swap of the copy throws; fails the test when it succeeds.
    DuplicateActionError cloneError() {
        try {
            run(DuplicateMode::clone);
        } catch (const DuplicateActionError& error) {
            return error;
        }
        ADD_FAILURE() << "the swap did not fail";
        // Reached only after the failure is recorded. The function still has to return an error,
        // and this empty one matches none that the tests expect.
        return DuplicateActionError::refused("");
    }

    std::optional<CloneVolume> volume_;
    fs::path root;
    fs::path folder;
    fs::path trashFolder;
    std::string kept;
    std::string copy;
    SystemTrashClient trash;
    std::optional<DuplicateCloneStep> failAt;
    std::function<void(const std::string&)> afterClone;
};

INSTANTIATE_TEST_SUITE_P(Volumes, CloneSwap, ::testing::Values("xfs", "btrfs"),
                         [](const auto& info) { return std::string(info.param); });

TEST_P(CloneSwap, TheCopyBecomesACloneAndGoesToTheTrashByName) {
    const auto copyInode = inodeOf(copy);
    const auto trashedAt = run(DuplicateMode::clone);
    EXPECT_EQ(trashedAt, (trashFolder / "files" / "b.bin").string());
    // The same inode in the Trash shows that the original file was moved there, not written again.
    EXPECT_EQ(inodeOf(trashedAt), copyInode);
    EXPECT_TRUE(fs::exists(trashFolder / "info" / "b.bin.trashinfo"));
    // In a volume's own Trash the recorded path is relative to the top of the volume, so it starts
    // at photos.
    EXPECT_NE(test::readFile(trashFolder / "info" / "b.bin.trashinfo").find("Path=photos/b.bin\n"),
              std::string::npos);
    EXPECT_EQ(test::reflinkVerdict(kept, copy), 0);
    EXPECT_TRUE(test::hiddenNames(folder).empty());

    // Undo brings the same copy back and trashes the clone.
    DuplicateAction::undoClone(copy, trashedAt, trash);
    EXPECT_EQ(inodeOf(copy), copyInode);
    EXPECT_FALSE(fs::exists(trashFolder / "info" / "b.bin.trashinfo"));
    EXPECT_TRUE(test::hiddenNames(folder).empty());
    // Undo moved the original out, so the one file left is the clone, parked under a restore name.
    ASSERT_EQ(test::trashed(trashFolder).size(), 1u);
    EXPECT_TRUE(test::trashed(trashFolder).front().starts_with(".velmora-restore-"));
}

TEST_P(CloneSwap, ALongNameGetsAShortenedTempName) {
    // The name has 244 bytes and fits the 255-byte limit of both file systems, but with the 15
    // bytes of ".velmora-clone-" in front it would reach 259. The temp name therefore has to be
    // cut, while the name in the Trash stays whole.
    const std::string name = std::string(240, 'n') + ".bin";
    const auto longCopy = (folder / name).string();
    fs::rename(copy, longCopy);
    copy = longCopy;
    const auto trashedAt = run(DuplicateMode::clone);
    EXPECT_EQ(trashedAt, (trashFolder / "files" / name).string());
    EXPECT_EQ(test::reflinkVerdict(kept, copy), 0);
}

// Whichever step fails, the original must be back at its own name with the same inode and no
// hidden file beside it. A failing clone step leaves nothing to clear away, while from verify
// onward a clone exists and ends up in the Trash.
TEST_P(CloneSwap, EachFailingStepLeavesTheStatedDisk) {
    struct Case {
        DuplicateCloneStep step;
        bool cloneInTrash;
    };
    for (const Case c : {Case{DuplicateCloneStep::clone, false}, Case{DuplicateCloneStep::verify, true},
                         Case{DuplicateCloneStep::metadata, true}, Case{DuplicateCloneStep::swap, true},
                         Case{DuplicateCloneStep::trash, true}}) {
        SCOPED_TRACE(std::string(rawValue(c.step)));
        // The cases share one volume, so the Trash is emptied to make the count below belong to
        // the current case. On the first pass the folder does not exist, which remove_all accepts.
        fs::remove_all(trashFolder);
        const auto copyInode = inodeOf(copy);
        failAt = c.step;
        EXPECT_EQ(cloneError(), DuplicateActionError::failed(c.step, "test failure"));
        // This holds for the trash step too, which fails after the swap: the swap has to be
        // reversed.
        EXPECT_EQ(inodeOf(copy), copyInode);
        EXPECT_EQ(test::readFile(copy), test::readFile(kept));
        EXPECT_TRUE(test::hiddenNames(folder).empty());
        const auto inTrash = test::trashed(trashFolder);
        EXPECT_EQ(inTrash.size(), c.cloneInTrash ? 1u : 0u);
        if (!inTrash.empty()) {
            EXPECT_TRUE(inTrash.front().starts_with(".velmora-clone-"));
        }
    }
}

TEST_P(CloneSwap, AFileSlippedInAtTheTempNameIsLeftAlone) {
    // Stands in for another program that replaces the temp file right after the clone is made. The
    // action must notice that the file is not its own, and then neither trash nor delete it.
    afterClone = [](const std::string& tempPath) {
        fs::remove(tempPath);
        test::writeFile(tempPath, "someone else's");
    };
    EXPECT_EQ(cloneError(),
              DuplicateActionError::failed(DuplicateCloneStep::clone,
                                           "the file at the temp name is not the clone made here"));
    const auto hidden = test::hiddenNames(folder);
    ASSERT_EQ(hidden.size(), 1u);
    EXPECT_EQ(test::readFile(folder / hidden.front()), "someone else's");
    EXPECT_TRUE(test::trashed(trashFolder).empty());
}

TEST_P(CloneSwap, PutBackWithNothingAtThePlainNameAndWithTheCloneThere) {
    CleanCommandExecutor executor(std::make_shared<SystemTrashClient>(), nullptr, nullptr);
    // An orphan: the swap stopped after parking the copy and nothing is at its name.
    const std::string hidden =
        (folder / DuplicateTempName::make(DuplicateTempName::clonePrefix, "b.bin")).string();
    fs::rename(copy, hidden);
    const auto inode = inodeOf(hidden);
    // The command carries the plain name to restore to, and the item's URL carries the hidden file
    // to restore from.
    const auto orphan = executor.execute(CleanCommand::duplicate(copy, DuplicateMode::restore),
                                         ReclaimPlanItem::fileURL(hidden));
    EXPECT_EQ(orphan, CleanCommandResult::shellExited(0));
    EXPECT_EQ(inodeOf(copy), inode);
    // trashed() also returns an empty list when the Trash folder does not exist, so this holds
    // whether or not one was made.
    EXPECT_TRUE(test::trashed(trashFolder).empty());

    // The swap happened, and the copy waits at the hidden name: the clone goes to the Trash.
    fs::rename(copy, hidden);
    // Rebuilds the other interrupted state: the original waits at the hidden name and a real clone
    // sits at the plain one.
    tool("cp", {"--reflink=always", kept, copy});
    const auto cloneInode = inodeOf(copy);
    const auto original = executor.execute(CleanCommand::duplicate(copy, DuplicateMode::restore),
                                           ReclaimPlanItem::fileURL(hidden));
    EXPECT_EQ(inodeOf(copy), inode);
    const auto inTrash = test::trashed(trashFolder);
    ASSERT_EQ(inTrash.size(), 1u);
    // Something was moved to the Trash this time, so the result names the hidden path and the
    // place where the clone went, in contrast to the plain exit code for the orphan.
    EXPECT_EQ(original,
              CleanCommandResult::trashed(hidden, (trashFolder / "files" / inTrash.front()).string()));
    EXPECT_EQ(inodeOf(trashFolder / "files" / inTrash.front()), cloneInode);
}

TEST_P(CloneSwap, PutBackRefusesOtherBytesAndOtherFiles) {
    const std::string hidden =
        (folder / DuplicateTempName::make(DuplicateTempName::clonePrefix, "b.bin")).string();
    fs::rename(copy, hidden);
    test::writeFile(copy, "something new");
    DuplicateAction action(trash, DuplicateActionEnvironment::system());
    // The inner catch checks which refusal it was and then rethrows, because EXPECT_THROW checks
    // the type alone and must still see the exception.
    EXPECT_THROW(
        try { action.restore(hidden, copy); } catch (const DuplicateActionError& error) {
            EXPECT_EQ(error, DuplicateActionError::refused("The file at b.bin holds other bytes"));
            throw;
        },
        DuplicateActionError);
    // The hidden name was made for b.bin, so it may not be put back as a.bin, although the two
    // files held the same bytes.
    EXPECT_THROW(
        try { action.restore(hidden, kept); } catch (const DuplicateActionError& error) {
            EXPECT_EQ(error, DuplicateActionError::refused("Not a leftover of this file"));
            throw;
        },
        DuplicateActionError);
    EXPECT_EQ(test::readFile(copy), "something new");
    EXPECT_TRUE(fs::exists(hidden));
}

TEST_P(CloneSwap, UndoOfAChangedCloneChangesNothing) {
    const auto trashedAt = run(DuplicateMode::clone);
    const auto cloneInode = inodeOf(copy);
    // A change of mode leaves the bytes equal, so this shows that undo looks at more than content
    // before it replaces the clone.
    fs::permissions(copy, fs::perms(0600));
    try {
        DuplicateAction::undoClone(copy, trashedAt, trash);
        ADD_FAILURE() << "undid a changed clone";
    } catch (const DuplicateActionError& error) {
        EXPECT_EQ(error, DuplicateActionError::changed("Changed since it was replaced."));
        EXPECT_TRUE(error.isRetriable());
    }
    EXPECT_EQ(inodeOf(copy), cloneInode);
    // The refusal comes before anything moves: the original is still in the Trash and a later undo
    // remains possible.
    EXPECT_TRUE(fs::exists(trashedAt));
    EXPECT_TRUE(test::hiddenNames(folder).empty());
}

TEST_P(CloneSwap, CopiesTheSwapMustNotTouchAreRefused) {
    // A hard link, in both modes.
    const auto link = (folder / "c.bin").string();
    fs::create_hard_link(copy, link);
    // The link is refused for a plain move to the Trash as well, not just for a clone.
    for (const auto mode : {DuplicateMode::clone, DuplicateMode::trash}) {
        try {
            run(mode);
            ADD_FAILURE() << "a hard link was replaced";
        } catch (const DuplicateActionError& error) {
            EXPECT_EQ(error, DuplicateActionError::refused("A hard link"));
        }
    }
    // Each obstacle is removed before the next is set up, so that every refusal names the one
    // under test.
    fs::remove(link);

    tool("chattr", {"+i", copy});
    EXPECT_EQ(cloneError(), DuplicateActionError::refused("Locked"));
    // The immutable flag has to come off again, since it stops even root from renaming the file or
    // changing its attributes.
    tool("chattr", {"-i", copy});

    // Setting a trusted attribute takes administrator rights, which the tests have as root.
    ASSERT_EQ(::setxattr(copy.c_str(), "trusted.x", "1", 1, 0), 0);
    EXPECT_EQ(cloneError(), DuplicateActionError::refused("Has system attributes a clone would not keep"));
    ASSERT_EQ(::removexattr(copy.c_str(), "trusted.x"), 0);

    fs::permissions(folder, fs::perms(0777));
    EXPECT_EQ(cloneError(), DuplicateActionError::refused("In a folder other users can change"));
    // With the sticky bit, users who own neither the folder nor the file cannot rename or delete
    // it, so the same open folder is accepted. This case comes last because the run succeeds and
    // replaces the copy.
    fs::permissions(folder, fs::perms(01777));
    EXPECT_NO_THROW(run(DuplicateMode::clone));
    EXPECT_TRUE(test::hiddenNames(folder).empty());
}

TEST_P(CloneSwap, ACopyHeldOpenIsInUse) {
    // The holder lives to the end of the test, so the file is open during the whole swap attempt.
    Holder holder(copy);
    ASSERT_TRUE(holder.started());
    const auto error = cloneError();
    EXPECT_EQ(error, DuplicateActionError::changed("In use by sleep"));
    // The process may close the file later, so this is an error worth trying again, unlike a
    // refusal.
    EXPECT_TRUE(error.isRetriable());
}

TEST_P(CloneSwap, TheKeptCopyOnAnotherVolumeIsRefusedForAClone) {
    test::TempDir elsewhere;
    kept = (elsewhere.path() / "a.bin").string();
    // Copied from the file under test, so the bytes agree and the volume is what differs.
    fs::copy_file(copy, kept);
    EXPECT_EQ(cloneError(), DuplicateActionError::refused("On another volume than the kept copy"));
}

TEST(CloneSwapCompressed, ACompressedCopyIsNotCloned) {
    CloneVolume volume("btrfs", {}, "compress=zstd");
    if (volume.skipReason()) GTEST_SKIP() << *volume.skipReason();
    const auto kept = (volume.root() / "a.txt").string();
    const auto copy = (volume.root() / "b.txt").string();
    // Repeated text compresses well. The line has 30 bytes, so the loop appends it 34,953 times
    // and stops at 1,048,590, just past 1 MiB.
    std::string text;
    while (text.size() < (1u << 20)) text += "the same line again and again\n";
    test::writeFile(kept, text);
    tool("cp", {"--reflink=never", kept, copy});
    // btrfs compresses when it writes data out, so without the sync the files might not yet be
    // stored compressed when they are checked.
    tool("sync", {});
    SystemTrashClient trash;
    try {
        DuplicateAction(trash, DuplicateActionEnvironment::system()).run(copy, kept, DuplicateMode::clone);
        ADD_FAILURE() << "a compressed copy was cloned";
    } catch (const DuplicateActionError& error) {
        EXPECT_EQ(error, DuplicateActionError::refused("Stored compressed, so it is not cloned"));
    }
}

// Volumes that cannot clone: the clone is refused, the Trash still works.
class NoCloneVolume : public ::testing::TestWithParam<std::pair<const char*, std::vector<std::string>>> {};

// The second volume is XFS made with reflinks turned off, so the file system's name alone does not
// tell whether cloning works. The suffix by index gives the tests the names ext4 and xfsNoReflink.
INSTANTIATE_TEST_SUITE_P(
    Volumes, NoCloneVolume,
    ::testing::Values(std::pair<const char*, std::vector<std::string>>{"ext4", {}},
                      std::pair<const char*, std::vector<std::string>>{"xfs", {"-m", "reflink=0"}}),
    [](const auto& info) { return std::string(info.param.first) + (info.index == 0 ? "" : "NoReflink"); });

TEST_P(NoCloneVolume, RefusesTheCloneAndTrashesTheCopy) {
    CloneVolume volume(GetParam().first, GetParam().second);
    if (volume.skipReason()) GTEST_SKIP() << *volume.skipReason();
    const auto kept = (volume.root() / "a.bin").string();
    const auto copy = (volume.root() / "b.bin").string();
    test::writeFile(kept, test::randomBytes(1 << 20, 3));
    tool("cp", {"--reflink=never", kept, copy});
    SystemTrashClient trash;
    DuplicateAction action(trash, DuplicateActionEnvironment::system());
    try {
        action.run(copy, kept, DuplicateMode::clone);
        ADD_FAILURE() << "cloned on a volume that cannot clone";
    } catch (const DuplicateActionError& error) {
        EXPECT_EQ(error, DuplicateActionError::refused("Not on a volume that can make clones"));
    }
    // The refused clone must have left the copy in place, or this second call would have nothing
    // to move.
    EXPECT_EQ(action.run(copy, kept, DuplicateMode::trash),
              (volume.root() / ".Trash-0/files/b.bin").string());
    EXPECT_FALSE(fs::exists(copy));
}

TEST(DuplicateActionChecks, AVanishedCopyIsAlreadyGoneAndChangedBytesStayPut) {
    test::TempDir dir;
    const auto kept = (dir.path() / "a.bin").string();
    const auto copy = (dir.path() / "b.bin").string();
    test::writeFile(kept, "kept bytes");
    SystemTrashClient trash;
    DuplicateAction action(trash, DuplicateActionEnvironment::system());
    try {
        action.run(copy, kept, DuplicateMode::trash);
        ADD_FAILURE() << "a missing copy was moved";
    } catch (const TrashError& error) {
        // A copy that is already gone is reported as a TrashError, a different type from the
        // refusals below, so callers can tell the two apart.
        EXPECT_EQ(error.kind(), TrashError::Kind::fileMissing);
    }
    // Both texts are 10 bytes long, so comparing sizes would not reveal the difference.
    test::writeFile(copy, "kept bytez");
    try {
        action.run(copy, kept, DuplicateMode::trash);
        ADD_FAILURE() << "a copy with other bytes was moved";
    } catch (const DuplicateActionError& error) {
        EXPECT_EQ(error, DuplicateActionError::changed("No longer matches the kept copy"));
    }
    EXPECT_TRUE(fs::exists(copy));
    try {
        // The same path is given twice. Its bytes match themselves, so the content check would let
        // it through and the last copy would be lost without a check of its own.
        action.run(kept, kept, DuplicateMode::trash);
        ADD_FAILURE() << "the kept copy was moved";
    } catch (const DuplicateActionError& error) {
        EXPECT_EQ(error, DuplicateActionError::refused("The kept copy itself"));
    }
}

}  // namespace
}  // namespace velmora
