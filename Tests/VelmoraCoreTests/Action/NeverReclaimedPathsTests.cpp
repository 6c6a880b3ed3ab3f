#include <gtest/gtest.h>

#include <filesystem>

#include "Action/NeverReclaimedPaths.hpp"
#include "Action/ReclaimPlan.hpp"
#include "TestSupport.hpp"

using namespace velmora;
using namespace velmora::test;

namespace {

ReclaimPlanItem pathItem(const std::string& path) {
    return {ReclaimPlanItem::fileURL(path), 10, ReclaimSafety::confirm, CleanCommand::removeDirectory(),
            ReclaimSource::path(std::filesystem::path(path).filename().string())};
}

}  // namespace

// What a "path:" selector may name and what it may not, with the sentence
// the single-item planner gives for the same place.
TEST(NeverReclaimedPaths, RefusesTheBuiltInPlacesAndTheIndexInUse) {
    const std::string home = "/home/me";
    const NeverReclaimedPaths check(home, "/data/velmora/index.sqlite");
    struct Case {
        std::string path;
        std::optional<std::string> message;
    };
    const std::vector<Case> cases{
        {"/usr", "A system folder is never reclaimed by Velmora."},
        {"/usr/", "A system folder is never reclaimed by Velmora."},
        {"/usr/share/doc", "A system folder is never reclaimed by Velmora."},
        {"/snap/x", "A system folder is never reclaimed by Velmora."},
        {"/proc", "A system folder is never reclaimed by Velmora."},
        {"/", "A top-level folder is never reclaimed by Velmora."},
        {"/home", "A top-level folder is never reclaimed by Velmora."},
        {"/tmp", "A top-level folder is never reclaimed by Velmora."},
        {"/mnt/backup", "A whole volume is never reclaimed by Velmora."},
        {"/media/me/Stick", "A whole volume is never reclaimed by Velmora."},
        {"/home/me", "Your home folder is never reclaimed by Velmora."},
        {"/home/me/Downloads", "A top-level folder of your home is never reclaimed by Velmora."},
        {"/home/me/.velmora/index.sqlite", "Velmora's own index is never reclaimed by Velmora."},
        {"/home/me/.velmora", "A top-level folder of your home is never reclaimed by Velmora."},
        {"/home/me/.velmora/run/velmora.sock", "Velmora's own index is never reclaimed by Velmora."},
        // The index in use, wherever --db put it: the file, its companions
        // and every folder that holds them; nothing else beside them.
        {"/data/velmora/index.sqlite", "Velmora's own index is never reclaimed by Velmora."},
        {"/data/velmora/index.sqlite-wal", "Velmora's own index is never reclaimed by Velmora."},
        {"/data/velmora/index.sqlite-shm", "Velmora's own index is never reclaimed by Velmora."},
        {"/data/velmora/index.sqlite-journal", "Velmora's own index is never reclaimed by Velmora."},
        {"/data/velmora", "Velmora's own index is never reclaimed by Velmora."},
        {"/data", "Velmora's own index is never reclaimed by Velmora."},
        {"/data/velmora/old-export.csv", std::nullopt},
        {"/data/velmora/index.sqlite.bak", std::nullopt},
        {"/data/velmora/cache", std::nullopt},
        {"/data2", std::nullopt},
        {"/home/me/Projects/old", std::nullopt},
        {"/home/me/Downloads/big.iso", std::nullopt},
        {"/mnt/backup/old", std::nullopt},
        {"/tmp/scratch", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(check.refusal(c.path), c.message) << c.path;
}

// An index in the home folder itself (--db ~/velmora.sqlite) leaves the rest
// of the home folder reclaimable, and the refusal names the index only for
// the index.
TEST(NeverReclaimedPaths, AnIndexInTheHomeFolderKeepsOnlyItselfOutOfPlans) {
    const NeverReclaimedPaths check("/home/me", "/home/me/velmora.sqlite");
    struct Case {
        std::string path;
        std::optional<std::string> message;
    };
    const std::vector<Case> cases{
        {"/home/me/velmora.sqlite", "Velmora's own index is never reclaimed by Velmora."},
        {"/home/me/velmora.sqlite-shm", "Velmora's own index is never reclaimed by Velmora."},
        {"/home/me", "Your home folder is never reclaimed by Velmora."},
        {"/home/me/Downloads", "A top-level folder of your home is never reclaimed by Velmora."},
        {"/home/me/.velmora/index.sqlite", "Velmora's own index is never reclaimed by Velmora."},
        {"/home/me/Downloads/big.iso", std::nullopt},
        {"/home/me/Projects/old", std::nullopt},
        {"/home/me/velmora.sqlite.old", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(check.refusal(c.path), c.message) << c.path;
}

// An index reached through a linked folder is the same index.
TEST(NeverReclaimedPaths, TheIndexCountsInTheCanonicalFormOfItsFolderToo) {
    TempDir dir;
    std::filesystem::create_directories(dir / "real/db");
    std::filesystem::create_directory_symlink(dir / "real", dir / "link");
    const std::string real = std::filesystem::canonical(dir / "real").string();
    const NeverReclaimedPaths check("/home/me", (dir / "link/db/index.sqlite").string());
    EXPECT_EQ(check.refusal(real + "/db/index.sqlite-wal"),
              "Velmora's own index is never reclaimed by Velmora.");
    EXPECT_EQ(check.refusal(real + "/db"), "Velmora's own index is never reclaimed by Velmora.");
    EXPECT_EQ(check.refusal((dir / "link/db").string()),
              "Velmora's own index is never reclaimed by Velmora.");
    EXPECT_EQ(check.refusal(real + "/db/notes.txt"), std::nullopt);
}

// Every item with a file path is checked, whatever its source; items that
// are no files (a tool's own locations) pass. The kept items stay in order,
// the left-out ones follow those already left out, and the plan's other
// lists stay as they were.
TEST(NeverReclaimedPaths, LeavesOutEveryRefusedItemAndKeepsTheRestInOrder) {
    ReclaimPlan plan;
    plan.id = "ID";
    plan.scanId = "S";
    ReclaimPlanItem cacheRow = pathItem("/usr/lib/cache");
    cacheRow.source = ReclaimSource::devCache("Xcode");
    ReclaimPlanItem dockerPart = pathItem("/");
    dockerPart.path = "docker://local/images";
    dockerPart.cleanCommand = CleanCommand::shellCommand("docker", {"image", "prune", "-a", "-f"});
    plan.items = {pathItem("/usr"), pathItem("/tmp/scratch/a"), cacheRow, dockerPart,
                  pathItem("/"),    pathItem("/tmp/scratch/b")};
    plan.alreadyGone = {pathItem("/tmp/gone")};
    plan.neverReclaimed = {{"/earlier", "Left out before."}};

    const auto result = NeverReclaimedPaths("/home/me", "/home/me/.velmora/index.sqlite").apply(plan);
    ASSERT_EQ(result.items.size(), 3u);
    EXPECT_EQ(result.items[0].filePath(), "/tmp/scratch/a");
    EXPECT_EQ(result.items[1], dockerPart);
    EXPECT_EQ(result.items[2].filePath(), "/tmp/scratch/b");
    EXPECT_EQ(result.alreadyGone, plan.alreadyGone);
    EXPECT_EQ(result.id, "ID");
    EXPECT_EQ(result.neverReclaimed,
              (std::vector<LeftOutPath>{{"/earlier", "Left out before."},
                                        {"/usr", "A system folder is never reclaimed by Velmora."},
                                        {"/usr/lib/cache", "A system folder is never reclaimed by Velmora."},
                                        {"/", "A top-level folder is never reclaimed by Velmora."}}));
}

// A home folder reached through a link is the same home folder.
TEST(NeverReclaimedPaths, TheHomeFolderCountsInItsCanonicalFormToo) {
    TempDir dir;
    std::filesystem::create_directories(dir / "real/home");
    std::filesystem::create_directory_symlink(dir / "real", dir / "link");
    const std::string real = std::filesystem::canonical(dir / "real/home").string();
    const NeverReclaimedPaths check((dir / "link/home").string(), "/nowhere/index.sqlite");
    EXPECT_EQ(check.refusal(real), "Your home folder is never reclaimed by Velmora.");
    EXPECT_EQ(check.refusal(real + "/Documents"),
              "A top-level folder of your home is never reclaimed by Velmora.");
    EXPECT_EQ(check.refusal(real + "/Projects"), std::nullopt);
}
