// A drive mounted inside an item while its Trash batch waits never goes into
// the Trash: mounted between staging and renaming, the item is judged again
// right before its rename and stays; mounted during its very rename, the
// look after the batch's renames brings it back. Each case runs in a mount
// namespace of its own (a user namespace too when not root), so it runs in
// every test run; the step happens at its exact point through a hook.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "Action/NeverReclaimedPaths.hpp"
#include "BackgroundProgram.hpp"
#include "GatedTrashHome.hpp"
#include "Platform/MountPoint.hpp"
#include "RenameHook.hpp"
#include "TestSupport.hpp"
#include "Trash/FreedesktopTrashBatch.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;

const std::string heldMountSentence = "A folder that holds a mounted drive is never reclaimed by Velmora.";

// A home with three folders q1..q3, each with an empty mnt folder, a trash
// in its data folder and the gate of that home.
struct MountingHome : test::GatedTrashHome {
    MountingHome() {
        for (const char* name : {"q1", "q2", "q3"}) {
            test::writeFile(home / "work" / name / "data.bin", "ours");
            fs::create_directories(home / "work" / name / "mnt");
        }
    }
    fs::path trashFiles() const { return trash() / "files"; }
    fs::path trashInfo() const { return trash() / "info"; }
};

bool mountScratchTmpfs(const fs::path& at) {
    return ::mount("velmora-test", at.c_str(), "tmpfs", 0, "size=1m") == 0;
}

// Writes what the child saw, line by line, for the parent to compare.
int reportOutcomes(const fs::path& file, const std::vector<TrashMoveBatch::Outcome>& outcomes) {
    std::ofstream out(file);
    for (const auto& outcome : outcomes) {
        std::string error;
        if (outcome.error) {
            try {
                std::rethrow_exception(outcome.error);
            } catch (const std::exception& thrown) {
                error = thrown.what();
            }
        }
        out << fs::path(outcome.path).filename().string() << " "
            << (outcome.place.empty() ? "stayed" : "moved") << " " << error << "\n";
    }
    return 0;
}

std::string expectedMountReport() {
    return "q1 moved \nq2 stayed " + heldMountSentence + "\nq3 moved \n";
}

void skipOrCheckMounts(const std::optional<int>& status, const fs::path& file) {
    if (!status) GTEST_SKIP() << "the kernel gives no mount namespace here, not even inside a user namespace";
    ASSERT_EQ(*status, 0);
    EXPECT_EQ(test::readFile(file), expectedMountReport());
}

// q2/mnt is mounted once the batch has staged every item, before its renames.
TEST(TrashBatchMounts, ADriveMountedBetweenStagingAndRenamingStaysOutOfTheTrash) {
    MountingHome home;
    const fs::path file = home.root / "report.txt";
    const auto status = test::inMountNamespace([&] {
        auto batch = home.batch();
        for (const char* name : {"q1", "q2", "q3"}) batch.stage((home.home / "work" / name).string());
        if (!mountScratchTmpfs(home.home / "work/q2/mnt")) return 77;
        test::writeFile(home.home / "work/q2/mnt/theirs.txt", "another volume's");
        batch.syncInfo();
        const auto outcomes = batch.move();
        batch.syncMoves();
        if (!fs::exists(home.home / "work/q2/mnt/theirs.txt")) return 2;
        if (fs::exists(home.trashInfo() / "q2.trashinfo") || fs::exists(home.trashFiles() / "q2")) return 3;
        return reportOutcomes(file, outcomes);
    });
    skipOrCheckMounts(status, file);
}

// q2/mnt is mounted right before q2's own rename, after it was judged again:
// q2 goes into the Trash with the drive, and the look after the renames
// brings it back, the drive still mounted inside it.
TEST(TrashBatchMounts, ADriveMountedDuringTheRenamesIsMovedBackWhereItWas) {
    MountingHome home;
    const fs::path file = home.root / "report.txt";
    const auto status = test::inMountNamespace([&] {
        bool mounted = false;
        auto hook = std::make_shared<test::RenameHook>("q2", [&] {
            mounted = mountScratchTmpfs(home.home / "work/q2/mnt");
            test::writeFile(home.home / "work/q2/mnt/theirs.txt", "another volume's");
        });
        auto batch = home.batch(hook);
        for (const char* name : {"q1", "q2", "q3"}) batch.stage((home.home / "work" / name).string());
        batch.syncInfo();
        const auto outcomes = batch.move();
        batch.syncMoves();
        if (!mounted) return 77;
        if (!isMountPoint((home.home / "work/q2/mnt").string())) return 2;
        if (test::readFile(home.home / "work/q2/mnt/theirs.txt") != "another volume's") return 3;
        if (fs::exists(home.trashInfo() / "q2.trashinfo") || fs::exists(home.trashFiles() / "q2")) return 4;
        return reportOutcomes(file, outcomes);
    });
    skipOrCheckMounts(status, file);
}

}  // namespace
}  // namespace velmora
