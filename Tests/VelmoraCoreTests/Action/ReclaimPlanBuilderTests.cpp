/*
 * Checks how a reclaim plan is put together from the stored rows of a scan. Each test seeds a
 * SQLite index in a temporary folder, then hands selectors or paths to a builder, which sorts what
 * it finds into items to reclaim, items withheld by protection and paths that are never reclaimed.
 * Seeding has to come before the build, under the scan id that the build asks for.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>

#include "Action/ReclaimPlanBuilder.hpp"
#include "Apps/AppRollupStore.hpp"
#include "DevCaches/DevCacheStore.hpp"
#include "IndexStore/ScanRecordStore.hpp"
#include "Protection/ProtectionStore.hpp"
#include "ScanFixture.hpp"
#include "TestSupport.hpp"
#include "Unused/UnusedStore.hpp"
#include "UnusedItemFixture.hpp"

using namespace velmora;
using namespace velmora::test;

namespace {

using test::fileRecord;

// Keeps error messages and drops the rest, so an expected line also proves the level at which the
// builder reported the problem.
class BuilderLog : public SystemLog {
public:
    std::vector<std::string> lines;
    void write(std::string_view, std::string_view, Level level, std::string_view message) override {
        if (level == Level::error) lines.emplace_back(message);
    }
};

// Without members a row becomes one plan item for its own path; with a JSON list of members the
// builder emits one item for each member instead.
DevCacheRecord row(const std::string& detector, const std::string& path, int64_t size, const std::string& safety,
                   const std::string& command, std::optional<std::string> members = std::nullopt) {
    DevCacheRecord r;
    r.scanId = "scan-1";
    r.detectorName = detector;
    r.path = path;
    r.sizeBytes = size;
    r.safety = safety;
    r.cleanCommandJSON = command;
    r.membersJSON = std::move(members);
    return r;
}

// Declaration order matters: the index is opened inside dir, and log takes sink, so each must
// stand after what it uses.
struct BuilderFixture {
    TempDir dir;
    IndexStore store{dir / "index.sqlite"};
    std::shared_ptr<BuilderLog> sink = std::make_shared<BuilderLog>();
    Logger log{"test", "core.scan", sink};
    // Not created on disk; its 5000 bytes come from the scan record, so a plan that reports them
    // took the size from the index.
    std::string big = (dir / "big.iso").string();

    BuilderFixture() {
        const auto npmMembers = R"([{"path":"/h/.npm/_cacache","sizeBytes":300},{"path":"/h/.npm/_logs","sizeBytes":20}])";
        DevCacheStore::write(store, row("Node", "/h/.npm", 320, "auto", R"({"shellCommand":{"executable":"npm","args":["cache","clean"]}})", npmMembers));
        DevCacheStore::write(store, row("Xcode", "/h/Library/Developer/Xcode/DerivedData", 900, "auto", R"({"removeDirectory":{}})"));
        // If this unreadable row were not skipped, its destructive safety would raise a plan for
        // the same detector to a consequence warning.
        DevCacheStore::write(store, row("Xcode", "/h/Library/Developer/Xcode/Archives", 50, "destructive", "{not json"));
        DevCacheStore::write(store, row("Docker", "docker://images", 700, "weird", R"({"shellCommand":{"executable":"docker","args":["image","prune","-a","-f"]}})"));
        // The shared bundle id is how an application selector finds files in unrelated folders.
        // Their 4000 and 600 bytes make up the rollup's 4600.
        ScanRecordStore::write(store, {fileRecord("/Applications/Slack.app", 4000, "com.tinyspeck.slackmacgap"),
                                       fileRecord("/h/Library/Application Support/Slack", 600, "com.tinyspeck.slackmacgap"),
                                       fileRecord(big, 5000)});
        AppRollup rollup;
        rollup.scanId = "scan-1";
        rollup.bundleId = "com.tinyspeck.slackmacgap";
        rollup.displayName = "Slack";
        rollup.totalAllocSize = 4600;
        rollup.breakdownJSON = "{}";
        AppRollupStore::write(store, rollup);
    }

    // An empty list means nothing is protected; nullopt makes the builder read the list stored
    // beside the index at each build.
    ReclaimPlanBuilder builder(std::optional<ProtectionList> list = ProtectionList::empty()) {
        return ReclaimPlanBuilder(store, std::move(list), log);
    }
};

std::vector<std::string> paths(const std::vector<ReclaimPlanItem>& items) {
    std::vector<std::string> result;
    for (const auto& item : items) result.push_back(item.path);
    return result;
}

}  // namespace

// Selectors are answered in the order given. Within the caches the rows come by falling size, 900,
// 700, then 320, not in the order they were stored, and the members of the 320-byte row stand
// together in its place.
TEST(ReclaimPlanBuilder, ThreeSelectorsInOrderWithMembersAndSkippedRows) {
    BuilderFixture f;
    const auto plan = f.builder().build(
        "scan-1", {ReclaimSelector::allDevCaches(), ReclaimSelector::appBundle("com.tinyspeck.slackmacgap"),
                   ReclaimSelector::path(ReclaimPlanItem::fileURL(f.big))});
    EXPECT_EQ(paths(plan.items),
              (std::vector<std::string>{"file:///h/Library/Developer/Xcode/DerivedData", "docker://local/images",
                                        "file:///h/.npm/_cacache", "file:///h/.npm/_logs",
                                        "file:///Applications/Slack.app",
                                        "file:///h/Library/Application%20Support/Slack",
                                        ReclaimPlanItem::fileURL(f.big)}));
    EXPECT_EQ(f.sink->lines, (std::vector<std::string>{"Skipping dev cache row Xcode "
                                                       "/h/Library/Developer/Xcode/Archives: clean command unreadable"}));
    // Members are Trash moves whatever the row's command; unknown safety is confirm.
    EXPECT_EQ(plan.items[2], (ReclaimPlanItem{"file:///h/.npm/_cacache", 300, ReclaimSafety::auto_,
                                              CleanCommand::removeDirectory(), ReclaimSource::devCache("Node")}));
    EXPECT_EQ(plan.items[1].safety, ReclaimSafety::confirm);
    // Files found through an application are destructive. These two items alone lift the tier to
    // the consequence warning, since the others are auto or confirm.
    EXPECT_EQ(plan.items[4], (ReclaimPlanItem{"file:///Applications/Slack.app", 4000, ReclaimSafety::destructive,
                                              CleanCommand::removeDirectory(),
                                              ReclaimSource::appBundle("com.tinyspeck.slackmacgap", "Slack")}));
    EXPECT_EQ(plan.items[6], (ReclaimPlanItem{ReclaimPlanItem::fileURL(f.big), 5000, ReclaimSafety::confirm,
                                              CleanCommand::removeDirectory(), ReclaimSource::path("big.iso")}));
    EXPECT_EQ(plan.tier(), PlanTier::requiresConsequenceWarning);
    // The sum is 11520; the skipped row's 50 bytes are not in it.
    EXPECT_EQ(plan.totalBytes(), 900 + 700 + 320 + 4600 + 5000);
    // 36 characters is the length of a UUID as text. A build with no selectors still gets an id of
    // its own.
    EXPECT_EQ(plan.id.size(), 36u);
    EXPECT_NE(f.builder().build("scan-1", {}).id, plan.id);
}

// Seven selectors give four items. The exact name Xcode yields DerivedData both times, as
// duplicates are not merged; the lower-case name, the empty name and the unknown application match
// nothing and do not throw; the two paths give one item each.
TEST(ReclaimPlanBuilder, DuplicatesUnknownNamesAndPathSizes) {
    BuilderFixture f;
    writeFile(f.dir / "unindexed.bin", std::string(1234, 'x'));
    const auto plan = f.builder().build(
        "scan-1", {ReclaimSelector::devCache("Xcode"), ReclaimSelector::devCache("xcode"),
                   ReclaimSelector::devCache(""), ReclaimSelector::devCache("Xcode"),
                   ReclaimSelector::appBundle("com.unknown"),
                   ReclaimSelector::path(ReclaimPlanItem::fileURL((f.dir / "unindexed.bin").string())),
                   ReclaimSelector::path(ReclaimPlanItem::fileURL((f.dir / "nowhere").string()))});
    ASSERT_EQ(plan.items.size(), 4u);
    EXPECT_EQ(plan.items[0], plan.items[1]);
    // Neither path is in the index. The one on disk is measured there; the absent one still
    // becomes an item, with size 0.
    EXPECT_EQ(plan.items[2].sizeBytes, 1234);
    EXPECT_EQ(plan.items[3].sizeBytes, 0);
    EXPECT_EQ(plan.items[3].source, ReclaimSource::path("nowhere"));
    EXPECT_EQ(plan.tier(), PlanTier::requiresConfirmation);
}

// A folder's size is its own record plus those below it: 10 + 100 + 1000 = 1110. The match has to
// stop at a path separator, or /p/project2 would add its 7 bytes. The selector's trailing slash is
// dropped from the item's path.
TEST(ReclaimPlanBuilder, IndexedFolderTotalAndAppWithoutRollup) {
    BuilderFixture f;
    ScanRecordStore::write(f.store, {fileRecord("/p/proj", 10), fileRecord("/p/proj/a", 100), fileRecord("/p/proj/b/c", 1000),
                                     fileRecord("/p/project2", 7), fileRecord("/x/y", 5, "org.no.rollup")});
    const auto plan = f.builder().build("scan-1", {ReclaimSelector::path(ReclaimPlanItem::fileURL("/p/proj/")),
                                                   ReclaimSelector::appBundle("org.no.rollup")});
    ASSERT_EQ(plan.items.size(), 2u);
    EXPECT_EQ(plan.items[0].path, "file:///p/proj");
    EXPECT_EQ(plan.items[0].sizeBytes, 1110);
    // With no rollup to give a display name, the bundle id serves as the label too.
    EXPECT_EQ(plan.items[1].source, ReclaimSource::appBundle("org.no.rollup", "org.no.rollup"));
}

// Three paths are asked for. The signal with verdict blocker keeps b.key out, and a.dmg appears
// twice because repeats are kept here too, which leaves two items.
TEST(ReclaimPlanBuilder, UnusedSelectorsSkipBlockedItems) {
    BuilderFixture f;
    f.store.write([](SQLiteDatabase& db) {
        const char* sql =
            "INSERT INTO unused_items (scanId, kind, path, title, allocSize, confidence, safety, actionJSON, "
            "signalsJSON) VALUES ('scan-1', ?, ?, ?, ?, 'high', 'confirm', ?, ?)";
        db.run(sql, "neverOpenedDownload", "/h/Downloads/a.dmg", "a.dmg", 10LL,
               R"({"trash":{"path":"/h/Downloads/a.dmg"}})", "[]");
        db.run(sql, "staleDocument", "/h/Documents/b.key", "b.key", 20LL,
               R"({"trash":{"path":"/h/Documents/b.key"}})",
               R"([{"kind":"worktreeOpenProcess","verdict":"blocker","detail":"Open","source":"open files",)"
               R"("isStrong":false}])");
    });
    const auto plan = f.builder().buildUnused("scan-1", {"/h/Downloads/a.dmg", "/h/Documents/b.key",
                                                         "/h/Downloads/a.dmg"});
    ASSERT_EQ(plan.items.size(), 2u);
    EXPECT_EQ(plan.items[0].source, ReclaimSource::unused("neverOpenedDownload", "a.dmg"));
}

// One builder serves both builds, and the file changes between them, so the list must be read at
// build time and not when the builder is made.
TEST(ReclaimPlanBuilder, ProtectionWithholdsItemsAndAnUnreadableFileWithholdsAll) {
    BuilderFixture f;
    const auto store = ProtectionStore::forDatabase(f.dir / "index.sqlite");
    ProtectionList list;
    // Protecting the parent folder covers DerivedData below it, and the result names that parent
    // as the path responsible.
    list.add("/h/Library/Developer/Xcode", ProtectionKind::protected_, std::chrono::system_clock::now(), "/h");
    store.save(list);
    const auto builder = f.builder(std::nullopt);
    auto plan = builder.build("scan-1", {ReclaimSelector::allDevCaches()});
    ASSERT_EQ(plan.protectedItems.size(), 1u);
    EXPECT_EQ(plan.protectedItems[0].item.path, "file:///h/Library/Developer/Xcode/DerivedData");
    EXPECT_EQ(plan.protectedItems[0].reason, "Protected");
    EXPECT_EQ(plan.protectedItems[0].protectedPath, "/h/Library/Developer/Xcode");
    EXPECT_EQ(paths(plan.items), (std::vector<std::string>{"docker://local/images", "file:///h/.npm/_cacache",
                                                            "file:///h/.npm/_logs"}));

    // A list that cannot be parsed is not treated as empty, since that would release what the user
    // protected. The four items of the readable rows are withheld with no protected path, as no
    // entry was matched.
    writeFile(f.dir / "protection.json", "{broken");
    plan = builder.build("scan-1", {ReclaimSelector::allDevCaches()});
    EXPECT_TRUE(plan.items.empty());
    ASSERT_EQ(plan.protectedItems.size(), 4u);
    EXPECT_EQ(plan.protectedItems[1].reason, "Protected list unreadable");
    EXPECT_EQ(plan.protectedItems[1].protectedPath, std::nullopt);
}

// A chosen path whose name is not UTF-8 keeps its bytes in the item's path;
// its label shows U+FFFD for them, so the item can be stored as JSON (the
// undo log does) and read back naming the same file.
TEST(ReclaimPlanBuilder, ANameThatIsNotUTF8KeepsItsBytesInThePath) {
    BuilderFixture f;
    const std::string odd = "/p/odd\xff" "name";
    ScanRecordStore::write(f.store, {fileRecord(odd, 700)});
    const auto plan = f.builder().build("scan-1", {ReclaimSelector::path(ReclaimPlanItem::fileURL(odd))});
    ASSERT_EQ(plan.items.size(), 1u);
    EXPECT_EQ(plan.items[0].filePath(), odd);
    EXPECT_EQ(plan.items[0].sizeBytes, 700);
    EXPECT_EQ(plan.items[0].source, ReclaimSource::path("odd\xef\xbf\xbd" "name"));
    // The strict handler makes dump throw on text that is not UTF-8, so the URL must carry the
    // 0xFF byte in escaped form, which filePath turns back into the byte.
    const std::string stored =
        plan.items[0].toJSON().dump(-1, ' ', false, nlohmann::json::error_handler_t::strict);
    EXPECT_EQ(ReclaimPlanItem::fromJSON(nlohmann::json::parse(stored)), plan.items[0]);
}

namespace {

// A home folder and an index outside it with Velmora's own files, a file
// in the Trash and one ordinary file planted on disk and in the scan.
struct PlantedFixture {
    TempHome home;
    TempDir dir;
    IndexStore store{dir / "index.sqlite"};
    std::string wal = (dir / "index.sqlite-wal").string();
    std::string trashed = (home.path() / ".local/share/Trash/files/old-backup.tar").string();
    std::string journal = (home.path() / ".velmora/run/changes.sqlite").string();
    std::string ordinary = (home.path() / "Downloads/installer.iso").string();

    PlantedFixture() {
        // The write-ahead log is SQLite's own, there while the index is open.
        for (const auto& path : {trashed, journal, ordinary}) writeFile(path, std::string(4096, 'x'));
        std::vector<ScanRecord> records;
        for (const auto& path : all()) records.push_back(fileRecord(path, 4096, "org.example.Tool"));
        ScanRecordStore::write(store, records);
    }
    std::vector<std::string> all() const { return {wal, trashed, journal, ordinary}; }
    // Listed in the order of all(), without the ordinary file. The test sorts by all() before
    // comparing, so the two must keep the same order.
    std::vector<LeftOutPath> refused() const {
        return {{wal, "Velmora's own index is never reclaimed by Velmora."},
                {trashed, "What is in the Trash is never reclaimed by Velmora."},
                {journal, "Velmora's own index is never reclaimed by Velmora."}};
    }
};

}  // namespace

// Whatever the items come from, the index's write-ahead log, a file in the
// Trash and the change journal are left out of the plan with their
// sentences, and the ordinary file stays.
TEST(ReclaimPlanBuilder, LeavesOutWhatIsNeverReclaimedForEverySourceOfItems) {
    PlantedFixture f;
    ASSERT_TRUE(std::filesystem::exists(f.wal));
    // The row's own path is an ordinary folder under home, while its members lie elsewhere, so the
    // builder has to judge each member by its own path.
    auto members = nlohmann::json::array();
    for (const auto& path : f.all()) members.push_back({{"path", path}, {"sizeBytes", 4096}});
    DevCacheStore::write(f.store, row("Agent", (f.home.path() / "agent").string(), 16384, "auto",
                                      R"({"removeDirectory":{}})", members.dump()));
    for (const auto& path : f.all())
        DevCacheStore::write(f.store, row("Whole", path, 4096, "confirm", R"({"removeDirectory":{}})"));
    std::vector<UnusedItem> unused;
    for (const auto& path : f.all()) unused.push_back(plainItem(UnusedKind::neverOpenedDownload, path, 4096));
    UnusedStore::writeUnusedReport(f.store, reportOf("scan-1", unused));

    std::vector<ReclaimSelector> paths;
    std::vector<ReclaimSelector> unusedPaths;
    for (const auto& path : f.all()) {
        paths.push_back(ReclaimSelector::path(ReclaimPlanItem::fileURL(path)));
        unusedPaths.push_back(ReclaimSelector::unused(path));
    }
    struct Case {
        std::string source;
        std::vector<ReclaimSelector> selectors;
    };
    const std::vector<Case> cases{
        {"paths (chosen files, Time Range and Large Files rows)", paths},
        {"a dev-cache row's members", {ReclaimSelector::devCache("Agent")}},
        {"whole dev-cache rows", {ReclaimSelector::devCache("Whole")}},
        {"unused items", unusedPaths},
        {"an application's files", {ReclaimSelector::appBundle("org.example.Tool")}},
    };
    // Each case reaches the same four files by another route and must end the same way, with one
    // kept item and three refusals.
    for (const auto& c : cases) {
        const auto plan = ReclaimPlanBuilder(f.store, ProtectionList::empty()).build("scan-1", c.selectors);
        std::vector<std::string> kept;
        for (const auto& item : plan.items) kept.push_back(item.filePath().value_or(item.path));
        EXPECT_EQ(kept, std::vector<std::string>{f.ordinary}) << c.source;
        auto leftOut = plan.neverReclaimed;
        // Puts the refusals into the order of all(), so the comparison does not depend on the
        // order a source yields them in. The local copy is needed because all() returns a new
        // vector at each call, and both searches must use iterators from one vector.
        std::sort(leftOut.begin(), leftOut.end(), [&](const auto& a, const auto& b) {
            const auto all = f.all();
            return std::find(all.begin(), all.end(), a.path) < std::find(all.begin(), all.end(), b.path);
        });
        EXPECT_EQ(leftOut, f.refused()) << c.source;
        EXPECT_TRUE(plan.protectedItems.empty()) << c.source;
    }
}
