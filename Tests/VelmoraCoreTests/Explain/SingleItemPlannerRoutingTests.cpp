/*
 * Checks how one path chosen by the user becomes either a reclaim plan or a refusal with a reason.
 * The planner weighs the path against the Trash, the protection list, the scan's dev cache rows,
 * the unused items and the platform's built-in places, and a path that passes is planned with a
 * route telling which source it came from. The order of these checks is part of the contract,
 * because it decides which message a path gets when several apply. The fixture supplies a
 * temporary index, a small set of rows and a stubbed existence check, so the paths need not exist
 * on disk.
 */
#include <gtest/gtest.h>

#include "Explain/SingleItemPlanner.hpp"
#include "IndexStore/IndexStore.hpp"
#include "IndexStore/ScanRecordStore.hpp"
#include "Protection/ProtectionStore.hpp"
#include "TestSupport.hpp"

using namespace velmora;
using namespace velmora::test;

namespace {

// Shared by the rows and the planner. The two must agree, since the home rules and the rows are
// both matched against absolute paths.
const std::string routingHome = "/home/ann";

// The defaults describe a plain row of the current scan, "scan-1", with no members and a directory
// removal as its command. A test overrides only what it is about; members and command are raw
// JSON, so malformed text can be passed too.
DevCacheRecord row(std::string detector, std::string path, std::string safety = "auto",
                   std::optional<std::string> members = std::nullopt, std::string scanId = "scan-1",
                   std::string command = R"({"removeDirectory":{}})") {
    DevCacheRecord r;
    r.scanId = std::move(scanId);
    r.detectorName = std::move(detector);
    r.path = std::move(path);
    // Differs from the member sizes used below, so a test can tell whether a size came from the
    // row or from a member.
    r.sizeBytes = 100;
    r.safety = std::move(safety);
    r.cleanCommandJSON = std::move(command);
    r.membersJSON = std::move(members);
    return r;
}

// The path goes into both the item and its suggested action, so the two can't disagree. Without
// signals nothing blocks the item.
UnusedItem unusedItem(std::string path, std::vector<UnusedSignal> signals = {}) {
    UnusedItem item;
    item.path = path;
    item.title = "Old download";
    item.allocSize = 77;
    item.kind = UnusedKind::neverOpenedDownload;
    item.signals = std::move(signals);
    item.suggestedAction = UnusedAction::trash(path);
    return item;
}

// Declaration order matters: the store opens its database inside dir, so dir has to be built first
// and destroyed last.
struct Fixture {
    TempDir dir;
    IndexStore store{dir / "index.sqlite"};
    // The rows cover different routes: a model row with one listed member, a model row with none,
    // a tool row with a shell command, and a row sitting on a built-in place. Tests rely on
    // sha256-a being the only Ollama member.
    std::vector<DevCacheRecord> rows{
        row("Ollama", routingHome + "/.ollama/models", "confirm",
            R"([{"path":")" + routingHome + R"(/.ollama/models/blobs/sha256-a","sizeBytes":40}])"),
        row("HuggingFace", routingHome + "/.cache/huggingface/hub", "confirm"),
        row("Node", routingHome + "/.npm", "auto", std::nullopt, "scan-1",
            R"({"shellCommand":{"executable":"npm","args":["cache","clean","--force"]}})"),
        row("Xcode", routingHome + "/Library/Caches", "destructive"),
    };
    // Starts empty; tests that need unused items fill it before calling plan().
    std::vector<UnusedItem> unused;

    // A new planner is made per call from the current rows and unused items, so a test may change
    // them between calls. Passing an empty list is not the same as passing nullopt, which sends
    // the planner to the protection file.
    SingleItemPlanResult plan(std::string_view path, std::optional<std::string> scanId = "scan-1",
                              std::optional<ProtectionList> list = ProtectionList::empty(),
                              const PlatformPathRules& rules = PlatformPathRules::system(),
                              bool exists = true, std::optional<std::int64_t> allocSize = std::nullopt) {
        // The existence check is a lambda returning a constant, so the made-up paths count as
        // present unless a test says otherwise.
        SingleItemPlanner planner(
            store, routingHome, std::move(list), [exists](const std::string&) { return exists; }, rules);
        return planner.plan(scanId, path, allocSize, rows, unused);
    }
    // Returns "(planned)" when there is no refusal, so a path that slips through shows up as a
    // readable text mismatch instead of a null dereference.
    std::string refusal(std::string_view path, const PlatformPathRules& rules = PlatformPathRules::system()) {
        auto result = plan(path, "scan-1", ProtectionList::empty(), rules);
        return result.refusal() ? result.refusal()->message() : "(planned)";
    }
};

}  // namespace

// Uses the rules of the running system and expects the Linux wording, "A system folder" rather
// than "A macOS system folder".
TEST(SingleItemPlanner, RefusalsOnTheLiveTable) {
    Fixture f;
    const std::string system = "A system folder is never reclaimed by Velmora.";
    const std::string topLevel = "A top-level folder is never reclaimed by Velmora.";
    const std::string volume = "A whole volume is never reclaimed by Velmora.";
    const std::string trash = "Already in the Trash.";
    // Neighbouring entries mark where one rule ends and the next begins. Under /run, for example,
    // /run/user/1000 is a system folder, /run/media and /run/media/ann are top-level folders, and
    // /run/media/ann/USB is a whole volume. Where two rules could fit, the message shows which one
    // comes first.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"/", topLevel},
        {"/System", system},
        {"/System/Library/Fonts", system},
        // Equal to or inside.
        {"/usr", system},
        {"/usr/local", system},
        {"/bin", system},
        {"/sbin/init", system},
        {"/etc", system},
        {"/etc/ssh", system},
        {"/boot", system},
        {"/lib", system},
        {"/lib32", system},
        {"/lib64/x", system},
        {"/libx32", system},
        {"/proc/1", system},
        {"/sys/kernel", system},
        {"/dev/sda", system},
        {"/run", system},
        {"/run/user/1000", system},
        {"/snap/core", system},
        {"/var/lib", system},
        {"/var/lib/dpkg/status", system},
        {"/var/cache/apt", system},
        {"/var/cache/apt/archives/a.deb", system},
        // What lies in /var, /srv and /opt belongs to services and packages.
        {"/opt", system},
        {"/opt/tool/cache", system},
        {"/srv", system},
        {"/var/tmp/x", system},
        {"/var", system},
        {"/var/", system},
        // Equal to only.
        {"/home", topLevel},
        {"/root", topLevel},
        {"/mnt", topLevel},
        {"/media", topLevel},
        {"/media/ann", topLevel},
        {"/run/media", topLevel},
        {"/run/media/ann", topLevel},
        {"/tmp", topLevel},
        // Whole volumes, nothing deeper.
        {"/Volumes/X", volume},
        {"/media/ann/USB", volume},
        {"/run/media/ann/USB", volume},
        {"/mnt/disk", volume},
        // Velmora's own folder and index.
        {routingHome + "/.velmora", "A top-level folder of your home is never reclaimed by Velmora."},
        {routingHome + "/.velmora/index.sqlite", "Velmora's own index is never reclaimed by Velmora."},
        {routingHome, "Your home folder is never reclaimed by Velmora."},
        // An agent's settings folder, but not what lies in it.
        {routingHome + "/.claude", "Holds the app's settings; clean it from Dev Caches"},
        {routingHome + "/.claude/", "Holds the app's settings; clean it from Dev Caches"},
        {routingHome + "/.cache/huggingface", "Holds the app's settings; clean it from Dev Caches"},
        // Inside a model row without being one of its members.
        {routingHome + "/.ollama/models/blobs/sha256-b", "Part of an Ollama item. Reclaim it from Dev Caches."},
        {routingHome + "/.cache/huggingface/hub/models--x",
         "Part of a Hugging Face item. Reclaim it from Dev Caches."},
        // Already in a Trash, with the Linux and the Mac markers.
        {routingHome + "/.local/share/Trash/files/old.iso", trash},
        {routingHome + "/.local/share/Trash/files", trash},
        {"/mnt/disk/.Trash-1000/files/a", trash},
        {"/mnt/disk/.Trash/1000/files/a", trash},
        {routingHome + "/.Trash", trash},
        {routingHome + "/.Trash/x", trash},
        {"/Volumes/X/.Trashes/501/x", trash},
        // The Trash folders themselves and their "info" folders.
        {routingHome + "/.local/share/Trash", trash},
        {routingHome + "/.local/share/Trash/info/old.iso.trashinfo", trash},
        {"/mnt/disk/.Trash-1000", trash},
        {"/mnt/disk/.Trash-1000/info", trash},
    };
    // The message is compared as well as the refusal, so a path refused by the wrong rule also
    // fails.
    for (const auto& [path, message] : cases) EXPECT_EQ(f.refusal(path), message) << path;

    // What the table does not refuse goes on.
    for (const std::string& path :
         std::vector<std::string>{"/mnt/disk/sub", "/media/ann/USB/a", "/tmp/build", "/run/media/ann/USB/x",
                                  routingHome + "/.claude/projects/x"}) {
        // These lie one step past a refused place: /mnt/disk is a whole volume but /mnt/disk/sub
        // is planned, and .claude is refused while .claude/projects/x is not.
        EXPECT_EQ(f.refusal(path), "(planned)") << path;
    }
}

TEST(SingleItemPlanner, RefusalsWithTheMacTable) {
    Fixture f;
    // Only the rules change; the home folder stays /home/ann. The Mac table can therefore be
    // tested on another system, as the rules are passed in and not chosen by the build.
    const auto& mac = PlatformPathRules::macOS();
    EXPECT_EQ(f.refusal("/System/Library", mac), "A macOS system folder is never reclaimed by Velmora.");
    EXPECT_EQ(f.refusal("/usr/local", mac), "A macOS system folder is never reclaimed by Velmora.");
    EXPECT_EQ(f.refusal("/private/var/db/x", mac), "A macOS system folder is never reclaimed by Velmora.");
    EXPECT_EQ(f.refusal("/opt/homebrew", mac), "A top-level folder is never reclaimed by Velmora.");
    EXPECT_EQ(f.refusal("/Applications", mac), "A top-level folder is never reclaimed by Velmora.");
    EXPECT_EQ(f.refusal("/Volumes/Data", mac), "A whole volume is never reclaimed by Velmora.");
    EXPECT_EQ(f.refusal("/Volumes/Data/Projects", mac), "(planned)");
    // Linux places are plain folders on the Mac table.
    EXPECT_EQ(f.refusal("/etc/x", mac), "(planned)");
    // The same path is a whole volume on the Linux table, so the two tables must not leak into
    // each other.
    EXPECT_EQ(f.refusal("/media/ann/USB", mac), "(planned)");
}

// Each path here meets more than one condition, and the message shows which check answered first.
// Reordering the planner's checks changes what users read even when the path is refused either
// way.
TEST(SingleItemPlanner, ChecksComeInTheirOrder) {
    Fixture f;
    auto protectedList = ProtectionList::empty();
    // The protected path is also the path of the Node row, so protection and row routing compete
    // for it.
    protectedList.add(routingHome + "/.npm", ProtectionKind::protected_, std::chrono::system_clock::now(), routingHome);

    // The Trash comes first, also without a scan.
    EXPECT_EQ(*f.plan(routingHome + "/.local/share/Trash/files/a", std::nullopt).refusal(),
              SingleItemRefusal::inTrash());
    // The protection verdict comes before a row of exactly this path.
    EXPECT_EQ(*f.plan(routingHome + "/.npm", "scan-1", protectedList).refusal(),
              SingleItemRefusal::userProtected(routingHome + "/.npm"));
    // An unreadable list can't prove that a path is unprotected, so planning stops instead of
    // treating the list as empty.
    EXPECT_EQ(f.plan(routingHome + "/.npm", "scan-1", ProtectionList::unreadable()).refusal()->message(),
              "The protected list could not be read.");
    // An ordinary path with no scan has no rows or sizes to go by, so the user is asked to scan
    // first.
    EXPECT_EQ(f.plan(routingHome + "/x", std::nullopt).refusal()->message(), "Scan first.");
    // A row for a built-in place is routed as a row, and the never-reclaimed
    // rules that every plan passes then leave its item out.
    EXPECT_EQ(f.refusal(routingHome + "/Library/Caches"),
              "A top-level folder of your home is never reclaimed by Velmora.");
    // Existence is asked only after the table.
    EXPECT_EQ(f.plan(routingHome + "/gone", "scan-1", ProtectionList::empty(), PlatformPathRules::system(), false)
                  .refusal()
                  ->message(),
              "It is no longer on disk.");
}

TEST(SingleItemPlanner, RowsUnusedItemsAndTheirRoutes) {
    Fixture f;
    // A row of another scan counts only when the scan has none of that path.
    f.rows.push_back(row("Cargo", routingHome + "/.cargo/registry", "confirm", std::nullopt, "scan-0"));
    // Added after the scan-0 row of the same path and given a different command, so the command
    // kind in the plan reveals which row was taken.
    f.rows.push_back(row("Cargo", routingHome + "/.cargo/registry", "auto", std::nullopt, "scan-1",
                         R"({"shellCommand":{"executable":"cargo","args":["cache","--autoclean"]}})"));
    // This path has a row from scan-0 only, which is the case where the older row is used.
    f.rows.push_back(row("Gradle", routingHome + "/.gradle", "confirm", std::nullopt, "scan-0"));
    // The trailing slash has to be ignored when the path is compared with the row's path.
    auto cargo = f.plan(routingHome + "/.cargo/registry/");
    ASSERT_TRUE(cargo.plan());
    // The scan-0 row would have given removeDirectory, so shellCommand proves that the current
    // scan's row won.
    EXPECT_EQ(cargo.plan()->items.front().cleanCommand.kind, CleanCommand::Kind::shellCommand);
    EXPECT_EQ(*f.plan(routingHome + "/.gradle").route(), SingleItemRoute::devCacheRow("Gradle"));

    // A member of a model row is planned alone.
    auto member = f.plan(routingHome + "/.ollama/models/blobs/sha256-a");
    // ASSERT rather than EXPECT, because the lines below dereference the plan.
    ASSERT_TRUE(member.plan());
    EXPECT_EQ(*member.route(), SingleItemRoute::devCacheMember("Ollama"));
    ASSERT_EQ(member.plan()->items.size(), 1u);
    // 40 is the member's own size from the JSON; the row's 100 would overstate what this one file
    // frees.
    EXPECT_EQ(member.plan()->items.front().sizeBytes, 40);

    // Inside a tool row: one Trash move with the row's tier, whatever its command.
    auto inside = f.plan(routingHome + "/.npm/_cacache", "scan-1", ProtectionList::empty(),
                         PlatformPathRules::system(), true, 5000);
    ASSERT_TRUE(inside.plan());
    EXPECT_EQ(*inside.route(), SingleItemRoute::insideDevCache("Node"));
    const auto& item = inside.plan()->items.front();
    // The row's command would clean the whole npm cache, far more than the one folder asked for.
    // Only the safety tier and the source are taken from the row.
    EXPECT_EQ(item.cleanCommand, CleanCommand::removeDirectory());
    EXPECT_EQ(item.safety, ReclaimSafety::auto_);
    EXPECT_EQ(item.source, ReclaimSource::devCache("Node"));
    EXPECT_EQ(item.sizeBytes, 5000);  // the view's size is larger than the index's

    // Unused items: a blocked one is refused with its first blocker.
    f.unused = {unusedItem(routingHome + "/Downloads/a.dmg", {{UnusedSignalKind::dateAdded,
                                                        UnusedVerdict::context,
                                                        {},
                                                        "Downloaded 2 years ago",
                                                        "file system",
                                                        false,
                                                        {}},
                                                       {UnusedSignalKind::worktreeOpenProcess,
                                                        UnusedVerdict::blocker,
                                                        {},
                                                        "Open in Preview",
                                                        "open files",
                                                        false,
                                                        {}},
                                                       {UnusedSignalKind::worktreeChanges,
                                                        UnusedVerdict::blocker,
                                                        {},
                                                        "Second",
                                                        "git status",
                                                        false,
                                                        {}}}),
                unusedItem(routingHome + "/Downloads/b.dmg")};
    // The first signal is mere context and is passed over. Of the two blockers, the earlier one
    // supplies the text, so signal order matters and "Second" is not shown.
    EXPECT_EQ(f.plan(routingHome + "/Downloads/a.dmg").refusal()->message(), "Blocked: Open in Preview");
    auto unused = f.plan(routingHome + "/Downloads/b.dmg");
    // The route carries the kind's name, so the caller can tell which sort of unused item was
    // matched.
    EXPECT_EQ(*unused.route(), SingleItemRoute::unused("neverOpenedDownload"));
}

TEST(SingleItemPlanner, PlainPathsInsideTheHomeFolderArePlanned) {
    Fixture f;
    ScanRecord record;
    record.scanId = "scan-1";
    record.path = routingHome + "/Videos/film.mkv";
    // Both sizes are set to 1000, well above the 10 passed to plan() below, so the origin of the
    // planned size is clear.
    record.size = record.allocSize = 1000;
    record.isRegularFile = true;
    // Has to happen before plan(), which looks the path up in the index.
    ScanRecordStore::write(f.store, {record});
    auto film = f.plan(routingHome + "/Videos/film.mkv", "scan-1", ProtectionList::empty(),
                       PlatformPathRules::system(), true, 10);
    ASSERT_TRUE(film.plan());
    EXPECT_EQ(*film.route(), SingleItemRoute::trash());
    // The larger of the two sizes is kept: 1000 from the index against 10 from the caller. In the
    // .npm/_cacache case it is the caller's 5000 that is used.
    EXPECT_EQ(film.plan()->items.front().sizeBytes, 1000);
    // With no row to lend a tier, a plain path gets confirm and not auto.
    EXPECT_EQ(film.plan()->items.front().safety, ReclaimSafety::confirm);
    EXPECT_EQ(film.plan()->scanId, "scan-1");

    // A place whose exact signature says it does not come back is destructive;
    // a signature matched through a parent folder changes nothing.
    EXPECT_EQ(f.plan(routingHome + "/.claude/projects").plan()->items.front().safety, ReclaimSafety::destructive);
    // One level below the signature's own path, so the tier falls back to confirm.
    EXPECT_EQ(f.plan(routingHome + "/.claude/projects/x").plan()->items.front().safety, ReclaimSafety::confirm);
}

TEST(SingleItemPlanner, ProtectionOfTheRoutedPlan) {
    Fixture f;
    // Two members under one row, so that protection can cover one or both of them.
    f.rows.push_back(row("Agents", routingHome + "/work", "confirm",
                         R"([{"path":")" + routingHome + R"(/work/a","sizeBytes":1},{"path":")" + routingHome +
                             R"(/work/b","sizeBytes":2}])"));
    auto both = ProtectionList::empty();
    both.add(routingHome + "/work/a", ProtectionKind::protected_, std::chrono::system_clock::now(), routingHome);
    // Copied between the two add() calls on purpose: this list protects only a, while the other
    // goes on to protect a and b.
    auto some = both;
    both.add(routingHome + "/work/b", ProtectionKind::protected_, std::chrono::system_clock::now(), routingHome);

    // With both members protected nothing is left to plan, so the row is refused. The message
    // names a, the first of them, by its last path component.
    EXPECT_EQ(f.plan(routingHome + "/work", "scan-1", both).refusal()->message(), "Holds protected a.");
    auto partial = f.plan(routingHome + "/work", "scan-1", some);
    ASSERT_TRUE(partial.plan());
    EXPECT_EQ(partial.plan()->items.size(), 1u);
    // The protected member is reported beside the plan and not silently dropped: b is in items, a
    // in protectedItems.
    EXPECT_EQ(partial.plan()->protectedItems.size(), 1u);
}

TEST(SingleItemPlanner, WithoutAListTheProtectionFileBesideTheIndexIsRead) {
    Fixture f;
    // Writes a valid empty list first, so the first plan below starts from a file that can be
    // read.
    ProtectionStore(f.store).save(ProtectionList::empty());
    // The nullopt is what makes the planner read the file. The same planner is used to the end of
    // the test, so the later results also show that the file is read again for each plan and not
    // cached at construction.
    SingleItemPlanner planner(f.store, routingHome, std::nullopt, [](const std::string&) { return true; });
    EXPECT_TRUE(planner.plan("scan-1", routingHome + "/.npm", std::nullopt, f.rows, {}).plan());
    // Changes the file behind the planner's back, through another store object on the same index.
    ProtectionStore(f.store).edit([](ProtectionList& list) {
        list.add(routingHome + "/.npm", ProtectionKind::protected_, std::chrono::system_clock::now(), routingHome);
    });
    EXPECT_EQ(planner.plan("scan-1", routingHome + "/.npm", std::nullopt, f.rows, {}).refusal()->message(),
              "Protected. Unprotect it to reclaim.");
    // Replaces the list with text that doesn't parse. The path must then be refused for the
    // unreadable list, neither planned nor reported as protected.
    writeFile(ProtectionStore(f.store).url(), "{broken");
    EXPECT_EQ(planner.plan("scan-1", routingHome + "/.npm", std::nullopt, f.rows, {}).refusal()->message(),
              "The protected list could not be read.");
}

TEST(SingleItemPlanner, EnclosingRowAndSettingsFolders) {
    // The paths nest on purpose: the Cargo row lies inside the Node row's only member, so both
    // enclose /p/m/deep/x. The last row carries members that can't be parsed.
    std::vector<DevCacheRecord> rows{
        row("Node", "/p", "auto", R"([{"path":"/p/m","sizeBytes":1}])"),
        row("Cargo", "/p/m/deep"),
        row("Ollama", "/o"),
        row("Bad", "/b", "auto", "not json"),
    };
    // enclosingRow() returns null when no row fits; "-" stands for that and can't be mistaken for
    // a detector name.
    auto nameOf = [&](std::string_view path) {
        const auto* r = SingleItemPlanner::enclosingRow(path, rows);
        return r ? r->detectorName : std::string("-");
    };
    EXPECT_EQ(nameOf("/p/m/x"), "Node");
    EXPECT_EQ(nameOf("/p/other"), "-");         // inside the row but outside every member
    EXPECT_EQ(nameOf("/p/m/deep/x"), "Cargo");  // the longest path wins
    // A row's own path counts as enclosed, even for a model row without members.
    EXPECT_EQ(nameOf("/o"), "Ollama");
    // A model row encloses only what its members list, and this one lists none. The Cargo row has
    // no members either, yet it encloses what lies below it.
    EXPECT_EQ(nameOf("/o/x"), "-");
    // Unreadable members are not taken as "no members": it is unknown what the row covers, so
    // nothing inside it is claimed.
    EXPECT_EQ(nameOf("/b/x"), "-");
    // Matching follows whole path components: "/pm" begins with the text "/p" but does not lie in
    // that folder.
    EXPECT_EQ(nameOf("/pm"), "-");

    EXPECT_TRUE(SingleItemPlanner::isAppSettingsFolder(routingHome + "/.codex", routingHome));
    EXPECT_TRUE(SingleItemPlanner::isAppSettingsFolder(routingHome + "/Library/Application Support/Code/", routingHome));
    // Only the settings folder itself matches, so session data inside it can still be chosen.
    EXPECT_FALSE(SingleItemPlanner::isAppSettingsFolder(routingHome + "/.codex/sessions", routingHome));
    // Pins the size of the list, so adding or removing a folder has to be a deliberate change here
    // too.
    EXPECT_EQ(SingleItemPlanner::appSettingsFolders().size(), 11u);
}

// The index in use, wherever it lives, is never planned, whichever route a
// path takes: alone it is refused with the rule, among a row's members it
// is left out of the row's plan with its sentence.
TEST(SingleItemPlanner, TheNeverReclaimedRulesPassEveryRoute) {
    Fixture f;
    const std::string index = "Velmora's own index is never reclaimed by Velmora.";
    // SQLite keeps its write-ahead log beside the database under this suffix, and a shared-memory
    // file under "-shm". Removing them while the index is open could lose data, so they count as
    // the index.
    const std::string wal = f.store.databasePath() + "-wal";
    const std::string kept = routingHome + "/.gradle/caches/modules-2";
    // One member is the live log and the other an ordinary cache folder, so the row can be planned
    // only in part.
    f.rows.push_back(
        row("Gradle", routingHome + "/.gradle/caches", "confirm",
            R"([{"path":")" + wal + R"(","sizeBytes":10},{"path":")" + kept + R"(","sizeBytes":20}])"));
    f.unused.push_back(unusedItem(f.store.databasePath() + "-shm"));

    EXPECT_EQ(f.refusal(wal), index);                              // a plain path
    EXPECT_EQ(f.refusal(f.store.databasePath()), index);           // the index itself
    EXPECT_EQ(f.refusal(f.store.databasePath() + "-shm"), index);  // an unused item
    // The usual folder in the home is covered as well, although the store in use lies elsewhere.
    EXPECT_EQ(f.refusal(routingHome + "/.velmora/run/changes.sqlite"), index);

    const auto gradle = f.plan(routingHome + "/.gradle/caches");
    ASSERT_TRUE(gradle.plan());
    // Only the 20-byte member remains; the log is left out without refusing the whole row.
    ASSERT_EQ(gradle.plan()->items.size(), 1u);
    EXPECT_EQ(gradle.plan()->items[0].filePath(), kept);
    // Comparing the whole vector proves that just this path was left out, paired with the same
    // sentence a direct request for it gets.
    EXPECT_EQ(gradle.plan()->neverReclaimed, (std::vector<LeftOutPath>{{wal, index}}));
}
