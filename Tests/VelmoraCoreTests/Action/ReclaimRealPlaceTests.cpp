// The production runner judges what it would really move, right before it
// moves it: a plan made while a folder was an ordinary one, run after that
// folder became a link into ~/.ssh, a plan made before a drive was mounted
// inside the folder it moves, a folder that holds a user folder further
// down, and folders while the mount table cannot be read. None of these
// runs moves anything. A link moves as the link, also one that leads
// nowhere, and a folder too deep to be reached by its path fails with a
// sentence instead of reading as already gone.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>

#include "Action/NeverReclaimedPaths.hpp"
#include "Action/ReclaimPlanBuilder.hpp"
#include "Action/ReclaimRunner.hpp"
#include "BackgroundProgram.hpp"
#include "Platform/FileDescriptor.hpp"
#include "RunnerFixture.hpp"
#include "Trash/ScannedItemMatch.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using Kind = ReclaimItemOutcome::Status::Kind;

ReclaimPlan realPlacePlan(IndexStore& store, const fs::path& path) {
    return ReclaimPlanBuilder(store, ProtectionList::empty())
        .build(test::RunnerFixture::scanId, {ReclaimSelector::path(ReclaimPlanItem::fileURL(path.string()))});
}

// work/cache was planned; before the run it is swapped for a link to ~/.ssh,
// which holds a file of the planned item's name. The run refuses the item
// with the rule of ~/.ssh and leaves both files alone.
TEST(ReclaimRealPlace, AParentSwappedForALinkBeforeTheRunIsJudgedWhereItLeads) {
    test::RunnerFixture fixture;
    const fs::path planned = fixture.work / "cache/one.bin";
    const ReclaimPlan plan = realPlacePlan(*fixture.store, planned);
    ASSERT_EQ(plan.items.size(), 1u);
    ASSERT_TRUE(plan.neverReclaimed.empty());

    const fs::path keys = fixture.home / ".ssh";
    test::writeFile(keys / "one.bin", "private key");
    fs::rename(fixture.work / "cache", fixture.work / "cache.moved");
    fs::create_directory_symlink(keys, fixture.work / "cache");

    const auto outcome = ReclaimRunner::system(*fixture.store)->execute(plan);
    ASSERT_EQ(outcome.items.size(), 1u);
    EXPECT_EQ(outcome.items[0].status.kind, Kind::failed);
    EXPECT_EQ(outcome.items[0].status.reason, "Your key and keyring store is never reclaimed by Velmora.");
    EXPECT_FALSE(outcome.items[0].status.retriable);
    EXPECT_EQ(test::readFile(keys / "one.bin"), "private key");
    EXPECT_TRUE(fs::exists(fixture.work / "cache.moved/one.bin"));
    EXPECT_TRUE(fixture.trashIsEmpty());
}

// work/holder was planned with nothing mounted in it; a tmpfs is mounted on
// work/holder/mnt before the run (in a mount namespace of a child process
// of its own). The run refuses it in the Trash mode and the permanent mode.
TEST(ReclaimRealPlace, ADriveMountedInsideAfterPlanningStopsTheMove) {
    test::RunnerFixture fixture;
    const fs::path holder = fixture.work / "holder";
    test::writeFile(holder / "notes.txt", "notes");
    fs::create_directories(holder / "mnt");
    const fs::path report = fixture.root / "report.txt";
    fs::create_directories(fixture.root / "scratch");
    const auto status = test::inPrivateTmpfs(fixture.root / "scratch", "1m", [&] {
        // The child's own connection: one opened before the fork is not used across it.
        IndexStore store(fixture.root / "index" / "index.sqlite");
        std::ofstream out(report);
        for (const auto mode : {ReclaimMode::trash, ReclaimMode::permanent}) {
            const ReclaimPlan plan = realPlacePlan(store, holder);
            if (plan.items.size() != 1) return 2;
            if (::mount("velmora-test", (holder / "mnt").c_str(), "tmpfs", 0, "size=1m") != 0) return 3;
            test::writeFile(holder / "mnt/other-volume.txt", "theirs");
            const auto outcome = ReclaimRunner::system(store, mode)->execute(plan);
            for (const auto& item : outcome.items) {
                out << static_cast<int>(item.status.kind) << " " << item.status.reason << " "
                    << item.status.retriable << "\n";
            }
            out << fs::exists(holder / "notes.txt") << fs::exists(holder / "mnt/other-volume.txt") << "\n";
            // A mount carried away with its folder goes with the namespace.
            ::umount2((holder / "mnt").c_str(), MNT_DETACH);
        }
        return 0;
    });
    if (!status) GTEST_SKIP() << test::noPrivateMountNamespace;
    ASSERT_EQ(*status, 0) << test::readFile(report);
    const std::string refused = std::to_string(static_cast<int>(Kind::failed)) +
                                " A folder that holds a mounted drive is never reclaimed by Velmora. 0\n11\n";
    EXPECT_EQ(test::readFile(report), refused + refused);
    EXPECT_TRUE(fs::exists(holder / "notes.txt"));
    EXPECT_TRUE(fixture.trashIsEmpty());
}

// XDG_MUSIC_DIR names work/a/b/Music. A plan for work/a/b leaves the
// folder out; a plan made before user-dirs.dirs named it is refused right
// before the item runs, in the Trash mode and the permanent mode. Music
// stays where it is.
TEST(ReclaimRealPlace, AFolderThatHoldsAUserFolderIsNeverMoved) {
    test::RunnerFixture fixture([](const fs::path& work) {
        test::writeFile(work / "a/b/Music/song.ogg", "la la");
        test::writeFile(work / "a/b/notes.txt", "notes");
    });
    test::ScopedEnv config("XDG_CONFIG_HOME", (fixture.home / ".config").string());
    const fs::path holder = fixture.work / "a/b";
    const std::string sentence =
        "A folder that holds one of your user folders is never reclaimed by Velmora.";

    const ReclaimPlan before = realPlacePlan(*fixture.store, holder);
    ASSERT_EQ(before.items.size(), 1u);
    test::writeFile(fixture.home / ".config/user-dirs.dirs", "XDG_MUSIC_DIR=\"$HOME/work/a/b/Music\"\n");

    const ReclaimPlan after = realPlacePlan(*fixture.store, holder);
    EXPECT_TRUE(after.items.empty());
    EXPECT_EQ(after.neverReclaimed, (std::vector<LeftOutPath>{{holder.string(), sentence}}));
    for (const auto mode : {ReclaimMode::trash, ReclaimMode::permanent}) {
        SCOPED_TRACE(static_cast<int>(mode));
        const auto outcome = ReclaimRunner::system(*fixture.store, mode)->execute(before);
        ASSERT_EQ(outcome.items.size(), 1u);
        EXPECT_EQ(outcome.items[0].status.kind, Kind::failed);
        EXPECT_EQ(outcome.items[0].status.reason, sentence);
        EXPECT_FALSE(outcome.items[0].status.retriable);
    }
    EXPECT_EQ(test::readFile(holder / "Music/song.ogg"), "la la");
    EXPECT_TRUE(fs::exists(holder / "notes.txt"));
    EXPECT_TRUE(fixture.trashIsEmpty());
}

// While the mount table cannot be read (its reader gives nothing), the run
// refuses every folder right before it would move it, in both modes, and
// still moves the files.
TEST(ReclaimRealPlace, WhileTheMountTableCannotBeReadNoFolderMoves) {
    class UnreadableMounts final : public MountTable {
    public:
        std::vector<MountInfoEntry> entries() const override { return {}; }
        std::optional<std::uint64_t> mountId(const std::string&) const override { return std::nullopt; }
        std::optional<FileSystemSpace> space(const std::string&) const override { return std::nullopt; }
    };
    test::RunnerFixture fixture;
    const std::string sentence =
        "A folder while the mount table cannot be read is never reclaimed by Velmora.";
    for (const auto mode : {ReclaimMode::trash, ReclaimMode::permanent}) {
        SCOPED_TRACE(static_cast<int>(mode));
        const std::string file = mode == ReclaimMode::trash ? "big.log" : "gone.tmp";
        const ReclaimPlan plan{"ID", test::RunnerFixture::scanId,
                               {},   {fixture.pathItem("cache"), fixture.pathItem(file)},
                               {},   {}};
        const NeverReclaimedPaths gate(fixture.home.string(), fixture.store->databasePath(),
                                       PlatformPathRules::system(), std::make_shared<UnreadableMounts>());
        const auto outcome = ReclaimRunner::system(*fixture.store, mode, gate)->execute(plan);
        ASSERT_EQ(outcome.items.size(), 2u);
        EXPECT_EQ(outcome.items[0].status.kind, Kind::failed);
        EXPECT_EQ(outcome.items[0].status.reason, sentence);
        EXPECT_FALSE(outcome.items[0].status.retriable);
        EXPECT_NE(outcome.items[1].status.kind, Kind::failed) << outcome.items[1].status.reason;
        EXPECT_NE(outcome.items[1].status.kind, Kind::alreadyGone);
        EXPECT_FALSE(fs::exists(fixture.work / file));
    }
    EXPECT_TRUE(fs::exists(fixture.work / "cache/one.bin"));
}

// A system without /proc (a sandbox or container that has none; here a
// tmpfs laid over /proc in a mount namespace of a child process of its own)
// has no mount table to read: the plan and the run, with the production
// gate and mover, leave the folder out and still reclaim the file, in the
// Trash mode and the permanent mode; the file is never "already gone".
TEST(ReclaimRealPlace, WithoutTheMountTableFilesStillMove) {
    test::RunnerFixture fixture;
    const fs::path report = fixture.root / "report.txt";
    const auto status = test::inMountNamespace([&] {
        if (::mount("velmora-test", "/proc", "tmpfs", 0, "size=1m") != 0) return 2;
        if (fs::exists("/proc/self/mountinfo")) return 3;
        IndexStore store(fixture.root / "index" / "index.sqlite");
        std::ofstream out(report);
        for (const auto mode : {ReclaimMode::trash, ReclaimMode::permanent}) {
            const fs::path file = fixture.work / (mode == ReclaimMode::trash ? "big.log" : "gone.tmp");
            const ReclaimPlan plan =
                ReclaimPlanBuilder(store, ProtectionList::empty())
                    .build(test::RunnerFixture::scanId,
                           {ReclaimSelector::path(fixture.url("cache")),
                            ReclaimSelector::path(ReclaimPlanItem::fileURL(file.string()))});
            for (const auto& left : plan.neverReclaimed) out << "left out: " << left.message << "\n";
            const auto outcome = ReclaimRunner::system(store, mode)->execute(plan);
            for (const auto& item : outcome.items)
                out << static_cast<int>(item.status.kind) << " " << item.status.reason << "\n";
            out << fs::exists(file) << "\n";
        }
        return 0;
    });
    if (!status) GTEST_SKIP() << test::noPrivateMountNamespace;
    ASSERT_EQ(*status, 0) << test::readFile(report);
    const std::string leftOut =
        "left out: A folder while the mount table cannot be read is never reclaimed by Velmora.\n";
    EXPECT_EQ(test::readFile(report), leftOut + std::to_string(static_cast<int>(Kind::trashed)) + " \n0\n" +
                                          leftOut + std::to_string(static_cast<int>(Kind::cleaned)) +
                                          " \n0\n");
    EXPECT_TRUE(fs::exists(fixture.trash / "files/big.log"));
    EXPECT_TRUE(fs::exists(fixture.work / "cache/one.bin"));
}

// A planned link is an item of its own: it moves as the link, never what it
// leads to, whether that is a folder or nothing at all, in both modes.
TEST(ReclaimRealPlace, ALinkMovesAsTheLinkAlsoWhenItLeadsNowhere) {
    struct Case {
        std::string name;
        std::string target;
    };
    const std::vector<Case> cases{{"dangling", "nowhere"}, {"to-keep", "keep"}};
    for (const auto mode : {ReclaimMode::trash, ReclaimMode::permanent}) {
        // The links are there for the scan: what it found is what moves.
        test::RunnerFixture fixture([&](const fs::path& work) {
            for (const auto& c : cases) fs::create_symlink(c.target, work / c.name);
        });
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name + (mode == ReclaimMode::trash ? " trash" : " permanent"));
            const fs::path link = fixture.work / c.name;
            const ReclaimPlan plan{"ID", test::RunnerFixture::scanId, {}, {fixture.pathItem(c.name)}, {}, {}};
            const auto outcome = ReclaimRunner::system(*fixture.store, mode)->execute(plan);
            ASSERT_EQ(outcome.items.size(), 1u);
            EXPECT_EQ(outcome.items[0].status.kind,
                      mode == ReclaimMode::trash ? Kind::trashed : Kind::cleaned)
                << outcome.items[0].status.reason;
            EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
            if (mode == ReclaimMode::trash) {
                const fs::path trashed = fixture.trash / "files" / c.name;
                EXPECT_TRUE(fs::is_symlink(trashed));
                if (fs::is_symlink(trashed)) {
                    EXPECT_EQ(fs::read_symlink(trashed), c.target);
                }
                fs::remove(trashed);
            }
        }
        EXPECT_TRUE(fs::exists(fixture.work / "keep/precious.txt"));
    }
}

// A folder chain whose path is longer than PATH_MAX, made and removed one
// folder at a time (no path call can reach its end).
class DeepFolder {
public:
    DeepFolder(const fs::path& top, int depth) : top_(top) {
        fs::create_directories(top);
        path_ = top.string();
        FileDescriptor current(::open(top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        for (int i = 0; i < depth && current.valid(); ++i) {
            ::mkdirat(current.get(), name_.c_str(), 0700);
            current =
                FileDescriptor(::openat(current.get(), name_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
            path_ += "/" + name_;
            ++depth_;
        }
        if (current.valid()) {
            const FileDescriptor file(
                ::openat(current.get(), "leaf.txt", O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
            if (file.valid() && ::write(file.get(), "leaf", 4) != 4) leafWritten_ = false;
        }
    }
    ~DeepFolder() {
        std::vector<FileDescriptor> folders;
        folders.emplace_back(::open(top_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        for (int i = 0; i < depth_ && folders.back().valid(); ++i)
            folders.emplace_back(
                ::openat(folders.back().get(), name_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (folders.back().valid()) ::unlinkat(folders.back().get(), "leaf.txt", 0);
        for (std::size_t i = folders.size() - 1; i > 0; --i) {
            if (folders[i - 1].valid()) ::unlinkat(folders[i - 1].get(), name_.c_str(), AT_REMOVEDIR);
        }
    }
    DeepFolder(const DeepFolder&) = delete;
    DeepFolder& operator=(const DeepFolder&) = delete;

    const std::string& path() const { return path_; }
    // The file resource identifier of the innermost folder, read through descriptors.
    std::vector<std::uint8_t> identifier() const {
        FileDescriptor current(::open(top_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        for (int i = 0; i + 1 < depth_ && current.valid(); ++i)
            current =
                FileDescriptor(::openat(current.get(), name_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        return current.valid() ? ScannedItemMatch::identifierOf(current.get(), name_, path_)
                               : std::vector<std::uint8_t>{};
    }
    // Whether the innermost folder and its file are still there.
    bool intact() const {
        FileDescriptor current(::open(top_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        for (int i = 0; i < depth_ && current.valid(); ++i)
            current =
                FileDescriptor(::openat(current.get(), name_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        return current.valid() && leafWritten_ && ::faccessat(current.get(), "leaf.txt", F_OK, 0) == 0;
    }

private:
    fs::path top_;
    std::string name_ = std::string(200, 'd');
    std::string path_;
    int depth_ = 0;
    bool leafWritten_ = true;
};

// A folder whose path is PATH_MAX or longer is there: the run says it cannot
// move it and why, in both modes, and never that it was already gone.
TEST(ReclaimRealPlace, AFolderTooDeepForItsPathFailsWithASentence) {
    test::RunnerFixture fixture;
    const DeepFolder deep(fixture.work / "deep", 24);
    ASSERT_GE(deep.path().size(), std::size_t{PATH_MAX});
    ASSERT_TRUE(deep.intact());
    const std::string reason = "Its path is too long (4,096 bytes or more)";
    for (const auto mode : {ReclaimMode::trash, ReclaimMode::permanent}) {
        SCOPED_TRACE(static_cast<int>(mode));
        ReclaimPlanItem item = fixture.pathItem("deep");
        item.path = ReclaimPlanItem::fileURL(deep.path());
        // What a scan able to record so long a path would have found there.
        item.scanned = ScannedItem{deep.path(), deep.identifier()};
        const ReclaimPlan plan{"ID", test::RunnerFixture::scanId, {}, {item}, {}, {}};
        const auto outcome = ReclaimRunner::system(*fixture.store, mode)->execute(plan);
        ASSERT_EQ(outcome.items.size(), 1u);
        EXPECT_EQ(outcome.items[0].status.kind, Kind::failed);
        const std::string& said = outcome.items[0].status.reason;
        EXPECT_NE(said.find(reason), std::string::npos) << said.substr(0, 80);
        EXPECT_TRUE(deep.intact());
    }
    EXPECT_TRUE(fixture.trashIsEmpty());
}

}  // namespace
}  // namespace velmora
