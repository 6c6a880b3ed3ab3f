// The production runner judges what it would really move, right before it
// moves it: a plan made while a folder was an ordinary one, run after that
// folder became a link into ~/.ssh, and a plan made before a drive was
// mounted inside the folder it moves. Neither run moves anything.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <filesystem>
#include <fstream>

#include "Action/ReclaimPlanBuilder.hpp"
#include "Action/ReclaimRunner.hpp"
#include "BackgroundProgram.hpp"
#include "RunnerFixture.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using Kind = ReclaimItemOutcome::Status::Kind;

bool nothingTrashed(const test::RunnerFixture& fixture) {
    const fs::path files = fixture.trash / "files";
    return !fs::exists(files) || fs::is_empty(files);
}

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
    EXPECT_TRUE(nothingTrashed(fixture));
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
    EXPECT_TRUE(nothingTrashed(fixture));
}

}  // namespace
}  // namespace velmora
