#include <gtest/gtest.h>

#include <filesystem>

#include "Action/NeverReclaimedPaths.hpp"
#include "Action/ReclaimPlan.hpp"
#include "Action/ReclaimRunLock.hpp"
#include "IndexStore/IndexStore.hpp"
#include "TestSupport.hpp"

using namespace velmora;
using namespace velmora::test;

namespace {

ReclaimPlanItem pathItem(const std::string& path) {
    return {ReclaimPlanItem::fileURL(path), 10, ReclaimSafety::confirm, CleanCommand::removeDirectory(),
            ReclaimSource::path(std::filesystem::path(path).filename().string())};
}

// A mount table of fixed mountinfo lines.
class ListedMounts final : public MountTable {
public:
    explicit ListedMounts(std::string text) : text_(std::move(text)) {}
    std::vector<MountInfoEntry> entries() const override { return MountInfo::parse(text_); }
    std::optional<std::uint64_t> mountId(const std::string&) const override { return std::nullopt; }
    std::optional<FileSystemSpace> space(const std::string&) const override { return std::nullopt; }

private:
    std::string text_;
};

// A mount table that holds the root file system only.
std::shared_ptr<const MountTable> noMounts() {
    return std::make_shared<ListedMounts>("22 1 8:2 / / rw,relatime shared:1 - ext4 /dev/sda2 rw\n");
}

// A mount table that could not be read: its reader gives no line.
std::shared_ptr<const MountTable> unreadableMounts() {
    return std::make_shared<ListedMounts>("");
}

const std::string kTopLevel = "A top-level folder is never reclaimed by Velmora.";
const std::string kVolume = "A whole volume is never reclaimed by Velmora.";
const std::string kKeys = "Your key and keyring store is never reclaimed by Velmora.";
const std::string kHoldsKeys =
    "A folder that holds your key and keyring store is never reclaimed by Velmora.";
const std::string kHomeTopLevel = "A top-level folder of your home is never reclaimed by Velmora.";
const std::string kUserFolder = "One of your user folders is never reclaimed by Velmora.";
const std::string kHoldsUserFolder =
    "A folder that holds one of your user folders is never reclaimed by Velmora.";
const std::string kInTrash = "What is in the Trash is never reclaimed by Velmora.";
const std::string kHoldsTrash = "A folder that holds the Trash is never reclaimed by Velmora.";
const std::string kOwnIndex = "Velmora's own index is never reclaimed by Velmora.";

// A temporary home folder (spelled canonically) with its configuration and
// data folders where the XDG variables say, and an index beside it: the
// gate of a program over that index is forStore's.
struct GateHome {
    TempDir dir;
    std::string root = std::filesystem::canonical(dir.path()).string();
    std::string home = root + "/home";
    ScopedEnv config{"XDG_CONFIG_HOME", home + "/.config"};
    ScopedEnv data{"XDG_DATA_HOME", home + "/.local/share"};
    std::unique_ptr<IndexStore> store;

    GateHome() {
        std::filesystem::create_directories(home);
        std::filesystem::create_directories(root + "/index");
        store = std::make_unique<IndexStore>(root + "/index/index.sqlite");
    }
    NeverReclaimedPaths gate() const { return NeverReclaimedPaths::forStore(*store, home); }
    // `link` (relative to the home folder) made a link to `target`, which
    // is made as a folder first.
    void link(const std::string& link, const std::string& target) const {
        std::filesystem::create_directories(home + "/" + target);
        std::filesystem::create_directories(std::filesystem::path(home + "/" + link).parent_path());
        std::filesystem::create_directory_symlink(home + "/" + target, home + "/" + link);
    }
};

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
        {"/data/velmora/index.sqlite.reclaim.lock", "Velmora's own index is never reclaimed by Velmora."},
        {"/data/velmora", "Velmora's own index is never reclaimed by Velmora."},
        // A folder directly below "/" is a top-level folder first.
        {"/data", "A top-level folder is never reclaimed by Velmora."},
        {"/data/velmora/old-export.csv", std::nullopt},
        {"/data/velmora/index.sqlite.bak", std::nullopt},
        {"/data/velmora/cache", std::nullopt},
        {"/data/velmora2", std::nullopt},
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

// A home folder that is a link into a system folder (/home/u -> /var/home/u):
// a path in it is judged as lying in the home folder in either spelling, and
// the system-wide rules still hold beside it.
TEST(NeverReclaimedPaths, ALinkedHomeFolderIsTheHomeFolderInBothSpellings) {
    TempDir dir;
    const std::filesystem::path root = std::filesystem::canonical(dir.path());
    std::filesystem::create_directories(root / "var/home/u");
    std::filesystem::create_directories(root / "home");
    std::filesystem::create_directory_symlink(root / "var/home/u", root / "home/u");
    PlatformPathRules rules = PlatformPathRules::system();
    rules.systemFolders.push_back((root / "var").string());
    rules.usersFolders.push_back((root / "home").string());
    const std::string linked = (root / "home/u").string();
    const std::string real = (root / "var/home/u").string();
    const NeverReclaimedPaths check(linked, "/nowhere/index.sqlite", rules, noMounts());
    struct Case {
        std::string path;
        std::optional<std::string> message;
    };
    const std::vector<Case> cases{
        {real + "/Projects/old", std::nullopt},
        {linked + "/Projects/old", std::nullopt},
        {real + "/Projects/old/", std::nullopt},
        {linked, "Your home folder is never reclaimed by Velmora."},
        {real + "/Documents", "A top-level folder of your home is never reclaimed by Velmora."},
        {linked + "/.ssh/id_ed25519", "Your key and keyring store is never reclaimed by Velmora."},
        {real + "/.velmora/index.sqlite", "Velmora's own index is never reclaimed by Velmora."},
        {(root / "var/home").string(), "A system folder is never reclaimed by Velmora."},
        {(root / "var/cache/x").string(), "A system folder is never reclaimed by Velmora."},
        {(root / "home/other/Projects").string(),
         "Another user's home folder is never reclaimed by Velmora."},
    };
    for (const auto& c : cases) EXPECT_EQ(check.refusal(c.path), c.message) << c.path;
}

// Every folder directly below "/" is a top-level folder, whatever its name;
// what lies inside one is judged on its own, and the home folder's own
// folders are never refused by that rule, wherever the home folder is.
TEST(NeverReclaimedPaths, EveryFolderDirectlyBelowTheRootIsATopLevelFolder) {
    const NeverReclaimedPaths check("/home/me", "/nowhere/index.sqlite", PlatformPathRules::system(),
                                    noMounts());
    const NeverReclaimedPaths rootsHome("/build", "/nowhere/index.sqlite", PlatformPathRules::system(),
                                        noMounts());
    struct Case {
        const NeverReclaimedPaths& rules;
        std::string path;
        std::optional<std::string> message;
    };
    const std::vector<Case> cases{
        {check, "/lost+found", kTopLevel},
        {check, "/lost+found/", kTopLevel},
        {check, "/big-folder", kTopLevel},
        {check, "/cdrom", kTopLevel},
        {check, "/a folder with spaces", kTopLevel},
        {check, "/.hidden", kTopLevel},
        {check, "/", kTopLevel},
        {check, "/lost+found/#1234", std::nullopt},
        {check, "/big-folder/old.iso", std::nullopt},
        {check, "/home/me/lost+found", std::nullopt},
        {check, "/home/me", "Your home folder is never reclaimed by Velmora."},
        {rootsHome, "/build", "Your home folder is never reclaimed by Velmora."},
        {rootsHome, "/build/old", std::nullopt},
        {rootsHome, "/other", kTopLevel},
    };
    for (const auto& c : cases) EXPECT_EQ(c.rules.refusal(c.path), c.message) << c.path;
    // The macOS table keeps its own list of top-level folders.
    const NeverReclaimedPaths mac("/Users/me", "/nowhere/index.sqlite", PlatformPathRules::macOS(),
                                  noMounts());
    EXPECT_EQ(mac.refusal("/lost+found"), std::nullopt);
    EXPECT_EQ(mac.refusal("/Applications"), kTopLevel);
}

// The root of every mounted file system is a drive, also where it is
// mounted inside a scanned folder of the home folder, and a folder that
// holds one would carry the drive along; what lies on the drive, and a
// folder beside the mount point, stay reclaimable.
TEST(NeverReclaimedPaths, EveryMountPointIsAWholeVolume) {
    const auto mounts = std::make_shared<ListedMounts>(
        "22 1 8:2 / / rw,relatime shared:1 - ext4 /dev/sda2 rw\n"
        "40 22 8:17 / /home/me/Projects/disk rw,relatime shared:5 - ext4 /dev/sdb1 rw\n"
        "41 22 8:33 / /home/me/Projects/usb\\040stick rw,relatime shared:6 - vfat /dev/sdc1 rw\n"
        "42 22 0:50 / /srv/data/cache rw,relatime shared:7 - tmpfs tmpfs rw\n");
    const NeverReclaimedPaths check("/home/me", "/nowhere/index.sqlite", PlatformPathRules::system(), mounts);
    struct Case {
        std::string path;
        std::optional<std::string> message;
    };
    const std::vector<Case> cases{
        {"/home/me/Projects/disk", kVolume},
        {"/home/me/Projects/disk/", kVolume},
        {"/home/me/Projects/usb stick", kVolume},
        {"/srv/data/cache", "A system folder is never reclaimed by Velmora."},
        {"/", kTopLevel},
        {"/home/me/Projects/disk/old.iso", std::nullopt},
        {"/home/me/Projects/diskette", std::nullopt},
        {"/home/me/Projects", "A folder that holds a mounted drive is never reclaimed by Velmora."},
        {"/home/me/Projects/", "A folder that holds a mounted drive is never reclaimed by Velmora."},
        {"/home/me/Proj", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(check.refusal(c.path), c.message) << c.path;
    // A plan item on the mount point is left out with the sentence.
    ReclaimPlan plan;
    plan.items = {pathItem("/home/me/Projects/disk"), pathItem("/home/me/Projects/disk/old.iso")};
    const auto checked = check.apply(plan);
    ASSERT_EQ(checked.items.size(), 1u);
    EXPECT_EQ(checked.items[0].filePath(), "/home/me/Projects/disk/old.iso");
    EXPECT_EQ(checked.neverReclaimed, (std::vector<LeftOutPath>{{"/home/me/Projects/disk", kVolume}}));
}

// Items are judged by their file path whatever cleans them, with one
// exception: a container engine's own prune names its disk image as the
// place it cleans inside, and leaves the file where it is. An item without
// a file URL passes only when a tool's own command cleans it; a move of one,
// or of a bare path text, is refused.
TEST(NeverReclaimedPaths, ItemsAreJudgedByTheirFilePath) {
    const NeverReclaimedPaths check("/home/me", "/data/index.sqlite", PlatformPathRules::system(),
                                    noMounts());
    const std::string image = "/home/me/.docker/desktop/vms/0/data/Docker.raw";
    const auto prune = CleanCommand::shellCommand("docker", {"system", "prune", "-a", "--volumes", "-f"});
    ReclaimPlanItem imageMove = pathItem(image);
    ReclaimPlanItem imagePrune = pathItem(image);
    imagePrune.cleanCommand = prune;
    ReclaimPlanItem walPrune = pathItem("/data/index.sqlite-wal");
    walPrune.cleanCommand = prune;
    ReclaimPlanItem dockerPart = pathItem("/");
    dockerPart.path = "docker://local/images";
    dockerPart.cleanCommand = prune;
    // A location that is no file names nothing to move or delete.
    ReclaimPlanItem dockerMove = dockerPart;
    dockerMove.cleanCommand = CleanCommand::removeDirectory();
    ReclaimPlanItem bareMove = pathItem("/");
    bareMove.path = "/home/me/Projects/old";
    ReclaimPlanItem clone = pathItem("/home/me/.local/share/Trash/files/copy.bin");
    clone.cleanCommand = CleanCommand::duplicate("/home/me/Music/copy.bin", DuplicateMode::clone);

    EXPECT_EQ(check.refusal(imageMove), "A container engine's disk image is never reclaimed by Velmora.");
    EXPECT_EQ(check.refusal(imagePrune), std::nullopt);
    EXPECT_EQ(check.refusal(walPrune), "Velmora's own index is never reclaimed by Velmora.");
    EXPECT_EQ(check.refusal(dockerPart), std::nullopt);
    EXPECT_EQ(check.refusal(dockerMove), "Not a file or folder.");
    EXPECT_EQ(check.refusal(bareMove), "Not a file or folder.");
    EXPECT_EQ(check.refusal(clone), "What is in the Trash is never reclaimed by Velmora.");
}

// A path is judged where a move would really act: its folder with the links
// resolved, joined with its own name. A link to the home folder (~/old -> ~)
// or into a system folder leads to the places the rules refuse; the link
// itself moves as a link and is judged as what it is.
TEST(NeverReclaimedPaths, APathThroughALinkedFolderIsJudgedWhereItLeads) {
    TempDir dir;
    const std::string home = std::filesystem::canonical(dir.path()).string();
    std::filesystem::create_directories(home + "/.ssh");
    std::filesystem::create_directories(home + "/.velmora");
    std::filesystem::create_directories(home + "/Projects/cache");
    std::filesystem::create_directory_symlink(home, home + "/old");
    std::filesystem::create_directory_symlink("/usr", home + "/system");
    const NeverReclaimedPaths check(home, "/nowhere/index.sqlite", PlatformPathRules::system(), noMounts());
    struct Case {
        std::string path;
        std::optional<std::string> message;
    };
    const std::vector<Case> cases{
        {home + "/old/.ssh/models--x--y", "Your key and keyring store is never reclaimed by Velmora."},
        {home + "/old/.velmora/models--x--y", "Velmora's own index is never reclaimed by Velmora."},
        {home + "/old/Documents", "A top-level folder of your home is never reclaimed by Velmora."},
        {home + "/old/old/.ssh", "Your key and keyring store is never reclaimed by Velmora."},
        {home + "/system/share", "A system folder is never reclaimed by Velmora."},
        {home + "/old/Projects/cache", std::nullopt},
        {home + "/old", std::nullopt},
        {home + "/system", std::nullopt},
        // A folder that cannot be resolved is judged as written.
        {home + "/gone/.ssh", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(check.refusal(c.path), c.message) << c.path;
    // A plan's left-out item is named as it was written.
    ReclaimPlan plan;
    plan.items = {pathItem(home + "/old/.ssh/models--x--y"), pathItem(home + "/old/Projects/cache")};
    const auto checked = check.apply(plan);
    ASSERT_EQ(checked.items.size(), 1u);
    EXPECT_EQ(checked.neverReclaimed,
              (std::vector<LeftOutPath>{{home + "/old/.ssh/models--x--y",
                                         "Your key and keyring store is never reclaimed by Velmora."}}));
}

// The user's folders are the home's top-level folders whatever the desktop
// named them; one elsewhere is refused as one of the user's folders, and a
// folder that holds one further down is refused too (moving it would carry
// the user's folder along). What lies in them, and the folders beside them,
// stay reclaimable, and a user folder that is the home folder itself makes
// nothing else in the home folder a user folder.
TEST(NeverReclaimedPaths, TheUserFoldersAndTheFoldersThatHoldThemAreRefused) {
    const std::string home = "/home/me";
    const NeverReclaimedPaths check(home, "/nowhere/index.sqlite", PlatformPathRules::system(), noMounts(),
                                    {home, home + "/Dokumente", home + "/Bilder/", home + "/Stuff/Fotos",
                                     home + "/a/b/Music", "/data/Musik", "/data/media/Musik"});
    struct Case {
        std::string path;
        std::optional<std::string> message;
    };
    const std::string topLevel = "A top-level folder of your home is never reclaimed by Velmora.";
    const std::string userFolder = "One of your user folders is never reclaimed by Velmora.";
    const std::string holder = "A folder that holds one of your user folders is never reclaimed by Velmora.";
    const std::vector<Case> cases{
        {home + "/Dokumente", topLevel},
        {home + "/Dokumente/", topLevel},
        {home + "/Bilder", topLevel},
        {home + "/Stuff/Fotos", userFolder},
        {"/data/Musik", userFolder},
        {home, "Your home folder is never reclaimed by Velmora."},
        {home + "/Dokumente/brief.txt", std::nullopt},
        {home + "/Dokumente2", std::nullopt},
        {home + "/Stuff", holder},
        {home + "/Stuff/", holder},
        {home + "/a", holder},
        {home + "/a/b", holder},
        {home + "/a/b/Music", userFolder},
        {"/data/media", holder},
        {home + "/a/b/Musicals", std::nullopt},
        {home + "/a/c", std::nullopt},
        {home + "/Stuff2", std::nullopt},
        {home + "/Projects/old", std::nullopt},
        {"/data/Musik/album", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(check.refusal(c.path), c.message) << c.path;
}

// The mount table is read when a judgment is made, not when the gate was
// built: a drive mounted later makes its folder refused at once, and one
// unmounted frees it again.
TEST(NeverReclaimedPaths, TheMountTableIsReadAtEachJudgment) {
    class ChangingMounts final : public MountTable {
    public:
        std::string text;
        std::vector<MountInfoEntry> entries() const override { return MountInfo::parse(text); }
        std::optional<std::uint64_t> mountId(const std::string&) const override { return std::nullopt; }
        std::optional<FileSystemSpace> space(const std::string&) const override { return std::nullopt; }
    };
    const auto mounts = std::make_shared<ChangingMounts>();
    const NeverReclaimedPaths check("/home/me", "/nowhere/index.sqlite", PlatformPathRules::system(), mounts);
    ReclaimPlan plan;
    plan.items = {pathItem("/home/me/holder")};
    EXPECT_EQ(check.refusal(plan.items[0]), std::nullopt);

    mounts->text = "40 22 0:50 / /home/me/holder/mnt rw,relatime shared:7 - tmpfs tmpfs rw\n";
    const std::string holds = "A folder that holds a mounted drive is never reclaimed by Velmora.";
    EXPECT_EQ(check.refusal(plan.items[0]), holds);
    EXPECT_EQ(check.apply(plan).neverReclaimed, (std::vector<LeftOutPath>{{"/home/me/holder", holds}}));

    mounts->text.clear();
    EXPECT_EQ(check.refusal(plan.items[0]), std::nullopt);
}

// Only a folder can carry a mount along: while the mount table cannot be
// read, every folder is refused with its sentence, at plan time and at each
// judgment after, and files and links (a link moves as the link) stay
// reclaimable. Once the table reads again, the folder passes.
TEST(NeverReclaimedPaths, FoldersAreRefusedWhileTheMountTableCannotBeRead) {
    TempDir dir;
    const std::string home = std::filesystem::canonical(dir.path()).string();
    test::writeFile(home + "/Projects/old/build.o", "object");
    test::writeFile(home + "/Projects/big.iso", "image");
    std::filesystem::create_directory_symlink(home + "/Projects/old", home + "/Projects/link");
    const std::string refused =
        "A folder while the mount table cannot be read is never reclaimed by Velmora.";
    const NeverReclaimedPaths check(home, "/nowhere/index.sqlite", PlatformPathRules::system(),
                                    unreadableMounts());
    struct Case {
        std::string path;
        std::optional<std::string> message;
    };
    const std::vector<Case> cases{
        {home + "/Projects/old", refused},
        {home + "/Projects/old/", refused},
        {home + "/Projects", refused},
        {home + "/Projects/old/build.o", std::nullopt},
        {home + "/Projects/big.iso", std::nullopt},
        {home + "/Projects/link", std::nullopt},
        {home + "/Projects/gone", std::nullopt},
        // The other rules come first.
        {home, "Your home folder is never reclaimed by Velmora."},
    };
    for (const auto& c : cases) EXPECT_EQ(check.refusal(c.path), c.message) << c.path;

    ReclaimPlan plan;
    plan.items = {pathItem(home + "/Projects/old"), pathItem(home + "/Projects/big.iso")};
    const auto checked = check.apply(plan);
    ASSERT_EQ(checked.items.size(), 1u);
    EXPECT_EQ(checked.items[0].filePath(), home + "/Projects/big.iso");
    EXPECT_EQ(checked.neverReclaimed, (std::vector<LeftOutPath>{{home + "/Projects/old", refused}}));
    EXPECT_EQ(check.refusal(plan.items[0]), refused);

    const NeverReclaimedPaths readable(home, "/nowhere/index.sqlite", PlatformPathRules::system(),
                                       noMounts());
    EXPECT_EQ(readable.refusal(home + "/Projects/old"), std::nullopt);
}

// A dotfile manager's layout (GNU stow and its kin): the key folders, the
// configuration folder, Velmora's own folder, a user folder and the Trash
// are links into folders of the user's own. Each is kept where it really
// is, with what its kind keeps inside it, and every folder that holds one;
// what lies beside them, and in a top-level folder, stays reclaimable.
TEST(NeverReclaimedPaths, ProtectedPlacesAreKeptWhereTheirLinksLead) {
    GateHome world;
    const std::string h = world.home;
    world.link(".ssh", "dotfiles/ssh");
    world.link(".gnupg", "dotfiles/gnupg");
    world.link(".config", "dotfiles/config");
    world.link(".velmora", "state/velmora");
    world.link("Music", "data/media/Music");
    world.link(".local/share/Trash", "data/Trash");
    test::writeFile(h + "/dotfiles/ssh/id_ed25519", "private key");
    test::writeFile(h + "/dotfiles/config/user-dirs.dirs", "XDG_MUSIC_DIR=\"$HOME/Music\"\n");
    test::writeFile(h + "/data/Trash/files/old.bin", "trashed");
    const NeverReclaimedPaths check = world.gate();
    struct Case {
        std::string path;
        std::optional<std::string> message;
    };
    const std::vector<Case> cases{
        {h + "/dotfiles/ssh/id_ed25519", kKeys},
        {h + "/dotfiles/ssh", kKeys},
        {h + "/dotfiles/gnupg", kKeys},
        {h + "/dotfiles", kHoldsKeys},
        {h + "/.ssh/id_ed25519", kKeys},
        {h + "/dotfiles/config", kHomeTopLevel},
        {h + "/dotfiles/config/app/cache", std::nullopt},
        {h + "/state/velmora", kHomeTopLevel},
        {h + "/state/velmora/run/velmora.sock", kOwnIndex},
        {h + "/state", kOwnIndex},
        {h + "/data/media/Music", kUserFolder},
        {h + "/data/media/Music/album", std::nullopt},
        {h + "/data/media", kHoldsUserFolder},
        {h + "/data", kHoldsUserFolder},
        {h + "/data/Trash", kInTrash},
        {h + "/data/Trash/files/old.bin", kInTrash},
        {h + "/data/old.iso", std::nullopt},
        {h + "/data/media/Musicals", std::nullopt},
        {h + "/dotfiles2", std::nullopt},
        {h + "/Projects/old", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(check.refusal(c.path), c.message) << c.path;

    ReclaimPlan plan;
    plan.items = {pathItem(h + "/dotfiles"), pathItem(h + "/data/old.iso"), pathItem(h + "/data")};
    const auto checked = check.apply(plan);
    ASSERT_EQ(checked.items.size(), 1u);
    EXPECT_EQ(checked.items[0].filePath(), h + "/data/old.iso");
    EXPECT_EQ(checked.neverReclaimed,
              (std::vector<LeftOutPath>{{h + "/dotfiles", kHoldsKeys}, {h + "/data", kHoldsUserFolder}}));
}

// The places' links are read at each judgment: a key folder made a link
// after the gate was built is kept where it now leads, and a folder that no
// longer holds it is free again.
TEST(NeverReclaimedPaths, APlaceIsJudgedWhereItsLinkLeadsNow) {
    GateHome world;
    const std::string h = world.home;
    test::writeFile(h + "/dotfiles/gnupg/pubring.kbx", "keyring");
    const NeverReclaimedPaths check = world.gate();
    ReclaimPlanItem item = pathItem(h + "/dotfiles/gnupg");
    EXPECT_EQ(check.refusal(item), std::nullopt);

    std::filesystem::create_directory_symlink(h + "/dotfiles/gnupg", h + "/.gnupg");
    EXPECT_EQ(check.refusal(item), kKeys);
    EXPECT_EQ(check.refusal(h + "/dotfiles"), kHoldsKeys);

    std::filesystem::remove(h + "/.gnupg");
    std::filesystem::create_directories(h + "/vault/gnupg");
    std::filesystem::create_directory_symlink(h + "/vault/gnupg", h + "/.gnupg");
    EXPECT_EQ(check.refusal(item), std::nullopt);
    EXPECT_EQ(check.refusal(h + "/vault"), kHoldsKeys);
}

// The Trash in use lies where XDG_DATA_HOME says, here inside a project: the
// Trash, what is in it and every folder that holds it are refused, as for a
// user folder; the project's other folders are not.
TEST(NeverReclaimedPaths, EveryFolderThatHoldsTheTrashInUseIsRefused) {
    GateHome world;
    const std::string h = world.home;
    const ScopedEnv data("XDG_DATA_HOME", h + "/proj/data");
    test::writeFile(h + "/proj/data/Trash/files/old.bin", "trashed");
    test::writeFile(h + "/proj/src/main.c", "int main;");
    const NeverReclaimedPaths check = world.gate();
    struct Case {
        std::string path;
        std::optional<std::string> message;
    };
    const std::vector<Case> cases{
        {h + "/proj", kHoldsTrash},
        {h + "/proj/", kHoldsTrash},
        {h + "/proj/data", kHoldsTrash},
        {h + "/proj/data/Trash", kInTrash},
        {h + "/proj/data/Trash/files/old.bin", kInTrash},
        {h + "/proj/data/Trash/info", kInTrash},
        {h + "/proj/src", std::nullopt},
        {h + "/proj/data/other", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(check.refusal(c.path), c.message) << c.path;
}

// The index file itself a link, and the folder its link leads into: the
// file it really is, its companions there and that folder are the index.
// SQLite keeps its "-wal" beside the real file, and a run takes its lock
// there too, so the reclaim lock a run makes through the link is the index.
TEST(NeverReclaimedPaths, TheIndexIsKeptWhereItsFileReallyIs) {
    TempDir dir;
    const std::string root = std::filesystem::canonical(dir.path()).string();
    test::writeFile(root + "/store/index.sqlite", "");
    std::filesystem::create_directories(root + "/db");
    std::filesystem::create_symlink(root + "/store/index.sqlite", root + "/db/index.sqlite");
    const NeverReclaimedPaths check("/home/me", root + "/db/index.sqlite");
    const std::string lock = ReclaimRunLock::fileOf(root + "/db/index.sqlite").string();
    ASSERT_EQ(lock, root + "/store/index.sqlite.reclaim.lock");
    { const ReclaimRunLock run(root + "/db/index.sqlite"); }
    ASSERT_TRUE(std::filesystem::exists(lock));
    test::writeFile(root + "/store/index.sqlite-wal", "");
    for (const auto* name : {"index.sqlite", "index.sqlite-wal", "index.sqlite-shm", "index.sqlite-journal",
                             "index.sqlite.reclaim.lock"})
        EXPECT_EQ(check.refusal(root + "/store/" + name), kOwnIndex) << name;
    EXPECT_EQ(check.refusal(root + "/store"), kOwnIndex);
    EXPECT_EQ(check.refusal(root + "/db"), kOwnIndex);
    EXPECT_EQ(check.refusal(root + "/store/notes.txt"), std::nullopt);
    EXPECT_EQ(check.refusal(root + "/store/index.sqlite.bak"), std::nullopt);

    // The folder of the link to the index a link as well: the side files
    // are found where both links lead.
    std::filesystem::create_directory_symlink(root + "/db", root + "/via");
    const NeverReclaimedPaths linked("/home/me", root + "/via/index.sqlite");
    EXPECT_EQ(ReclaimRunLock::fileOf(root + "/via/index.sqlite").string(), lock);
    EXPECT_EQ(linked.refusal(lock), kOwnIndex);
    EXPECT_EQ(linked.refusal(root + "/store/index.sqlite-wal"), kOwnIndex);
    EXPECT_EQ(linked.refusal(root + "/store/notes.txt"), std::nullopt);
}

// A gate is made once, before a question that may wait; fresh() reads the
// user's folders again, as a run does when it starts.
TEST(NeverReclaimedPaths, AFreshGateReadsTheUserFoldersAgain) {
    GateHome world;
    const std::string h = world.home;
    test::writeFile(h + "/a/b/Music/song.ogg", "la la");
    const NeverReclaimedPaths check = world.gate();
    EXPECT_EQ(check.refusal(h + "/a/b"), std::nullopt);

    test::writeFile(h + "/.config/user-dirs.dirs", "XDG_MUSIC_DIR=$HOME/a/b/Music\n");
    EXPECT_EQ(check.refusal(h + "/a/b"), std::nullopt);
    const NeverReclaimedPaths fresh = check.fresh();
    EXPECT_EQ(fresh.refusal(h + "/a/b"), kHoldsUserFolder);
    EXPECT_EQ(fresh.refusal(h + "/a/b/Music"), kUserFolder);
    EXPECT_EQ(fresh.refusal(h + "/a/b/Music/song.ogg"), std::nullopt);
}
