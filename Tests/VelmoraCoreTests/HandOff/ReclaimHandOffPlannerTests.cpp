/*
 * Runs the hand-off planner against a temporary home folder and index, and checks which selectors
 * become a plan, an app removal or a refusal. Each test passes selectors to route(), then reads
 * the kind of route, the planned paths and the list of left-out paths with their reasons. Whether
 * a path exists is answered by the fixture and not by the disk, so a test can name system paths or
 * files it has not written. Protection, links, app bundles and the index are set up with real
 * files and rows where the planner has to read them. The last tests also cover the planner's
 * helper functions and the summary made from a finished plan.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "DevCaches/DevCacheStore.hpp"
#include "HandOff/ReclaimHandOffOpened.hpp"
#include "HandOff/ReclaimHandOffPlanner.hpp"
#include "IndexStore/IndexStore.hpp"
#include "IndexStore/ScanRecordStore.hpp"
#include "TestSupport.hpp"

using namespace velmora;
using namespace velmora::test;
using Route = ReclaimHandOffPlanner::Route;

namespace {

// The index in a folder of its own beside the home folder: the folder of the
// index in use is never offered.
std::filesystem::path indexIn(const std::filesystem::path& folder) {
    // The folder has to be there before the store opens its database file in it, and this runs
    // while the fixture's members are still being initialised.
    std::filesystem::create_directories(folder);
    return folder / "index.sqlite";
}

struct Fixture {
    // The index in `indexFolder` of the temporary folder ("home" puts it in
    // the home folder itself).
    explicit Fixture(const std::string& indexFolder = "db") : store(indexIn(dir / indexFolder)) {
        writeFixture();
    }

    // The order of these members matters: they are initialised from top to bottom, and both home
    // and the store's path are built from dir. They are destroyed the other way round, so the
    // store goes before the folder that holds its file.
    TempDir dir;
    std::filesystem::path home = dir / "home";
    IndexStore store;
    std::set<std::string> gone;  // paths the existence tests report as absent

    void writeFixture() {
        writeFile(home / "Videos/film.mkv", std::string(10, 'x'));
        writeFile(home / "Projects/app/build/out.o", std::string(10, 'x'));
        // Shares the text of the build folder's path but is not inside it, which shows up a
        // comparison by bare prefix.
        writeFile(home / "Projects/app/buildx", std::string(10, 'x'));
    }

    std::string at(const std::string& relative) const { return (home / relative).string(); }

    ReclaimHandOffPlanner planner(std::optional<ProtectionList> list = ProtectionList::empty()) {
        // Looks into gone at the time of the call, so a path can be added after the planner is
        // made, but the planner must not outlive the fixture. With gone empty, every path counts
        // as present. The same function serves both of the planner's existence checks.
        auto exists = [this](const std::string& path) { return !gone.contains(path); };
        return ReclaimHandOffPlanner(store, home.string(), std::move(list), exists, exists);
    }

    Route route(std::vector<ReclaimSelector> selectors,
                std::optional<ProtectionList> list = ProtectionList::empty()) {
        // One text for each selector, made before the next line moves the selectors away.
        std::vector<std::string> specs(selectors.size(), "spec");
        return planner(std::move(list)).route({std::move(selectors), std::move(specs), "scan-1"});
    }
};

ReclaimSelector pathSelector(const std::string& path) {
    return ReclaimSelector::path(ReclaimPlanItem::fileURL(path));
}

std::vector<std::string> itemPaths(const ReclaimPlan& plan) {
    std::vector<std::string> out;
    for (const auto& item : plan.items) out.push_back(item.filePath().value_or(item.path));
    return out;
}

}  // namespace

TEST(ReclaimHandOffPlanner, AppSelectorsStandAlone) {
    Fixture f;
    auto alone = f.route({ReclaimSelector::appBundle("com.example.Tool")});
    EXPECT_EQ(alone.kind, Route::Kind::appRemoval);
    EXPECT_EQ(alone.bundleId, "com.example.Tool");

    // An app selector beside a path, or beside a second app, refuses the whole proposal. No single
    // path is to blame, so the left-out list stays empty.
    for (auto selectors :
         {std::vector<ReclaimSelector>{ReclaimSelector::appBundle("a.b"), pathSelector(f.at("Videos"))},
          std::vector<ReclaimSelector>{ReclaimSelector::appBundle("a.b"),
                                       ReclaimSelector::appBundle("c.d")}}) {
        auto refused = f.route(selectors);
        EXPECT_EQ(refused.kind, Route::Kind::refused);
        EXPECT_EQ(refused.refusal, ReclaimHandOffRefusal::appRemovalAlone());
        EXPECT_TRUE(refused.leftOut.empty());
    }

    auto none = f.route({});
    EXPECT_EQ(none.refusal, ReclaimHandOffRefusal::nothingToReview());
    EXPECT_TRUE(none.leftOut.empty());
}

TEST(ReclaimHandOffPlanner, AFolderAndItsChildAndRepeatsArePlannedOnce) {
    Fixture f;
    // out.o comes first but lies inside build, so the folder takes its place, and the second build
    // is dropped as a repeat. buildx stays, because overlap goes by whole path parts. What is
    // dropped this way is still covered by the plan, so it is not reported as left out.
    auto route =
        f.route({pathSelector(f.at("Projects/app/build/out.o")), pathSelector(f.at("Projects/app/build")),
                 pathSelector(f.at("Projects/app/build")), pathSelector(f.at("Projects/app/buildx"))});
    // Has to be an ASSERT: the lines below dereference route.plan.
    ASSERT_EQ(route.kind, Route::Kind::plan);
    EXPECT_EQ(itemPaths(*route.plan),
              (std::vector<std::string>{f.at("Projects/app/build"), f.at("Projects/app/buildx")}));
    EXPECT_TRUE(route.leftOut.empty());
    EXPECT_EQ(route.plan->scanId, "scan-1");
    // Planning runs nothing: the files are all still there.
    EXPECT_TRUE(std::filesystem::exists(f.at("Projects/app/build/out.o")));
}

TEST(ReclaimHandOffPlanner, LeftOutPathsWithTheirReasonsInOrder) {
    Fixture f;
    // Gives the bundle an identifier that can be read from disk. The tool file inside it is not
    // written, as its existence is answered by the fixture. The upper-case extension shows that
    // .APP counts as an app bundle too.
    writeFile(f.dir / "Applications/Tool.APP/Contents/Info.plist",
              R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>)"
              R"(<key>CFBundleIdentifier</key><string>com.example.Tool</string></dict></plist>)");
    const std::string bundled = (f.dir / "Applications/Tool.APP/Contents/MacOS/tool").string();
    // This bundle has no Info.plist, so its reason can name no identifier and shows the <bundleId>
    // placeholder instead.
    const std::string noId = (f.dir / "Other.app/Contents/Resources").string();
    f.gone.insert(f.at("Videos/old.mkv"));
    // The expected reasons below follow this order. The film is the one path with nothing against
    // it.
    auto route = f.route({pathSelector(bundled), pathSelector(f.home.string()), pathSelector("/usr/lib"),
                          pathSelector(noId), pathSelector(f.at("Videos/old.mkv")),
                          pathSelector(f.at("Videos/film.mkv"))});
    ASSERT_EQ(route.kind, Route::Kind::plan);
    EXPECT_EQ(itemPaths(*route.plan), (std::vector<std::string>{f.at("Videos/film.mkv")}));
    EXPECT_EQ(route.leftOut,
              (std::vector<ReclaimHandOffLeftOut>{
                  {bundled, "An app bundle. Use app:com.example.Tool so the app removal checks apply."},
                  {f.home.string(), "Your home folder is never reclaimed by Velmora."},
                  {"/usr/lib", "A system folder is never reclaimed by Velmora."},
                  {noId, "An app bundle. Use app:<bundleId> so the app removal checks apply."},
                  {f.at("Videos/old.mkv"), "It is no longer on disk."},
              }));
}

// A dotfile manager's links: ~/.ssh leads into ~/dotfiles, the Trash into
// ~/data. An agent's proposal of a key named through ~/.ssh, of the places
// where they really are, or of a folder that holds one, offers none of them;
// the ordinary file beside them is planned.
TEST(ReclaimHandOffPlanner, ProtectedPlacesAreLeftOutWhereTheirLinksLead) {
    Fixture f;
    // Points the configuration and data folders into the fixture's home, so the Trash is looked
    // for under this .local/share whatever the environment of the test run. Both must be set
    // before the planner is used.
    const ScopedEnv config("XDG_CONFIG_HOME", f.at(".config"));
    const ScopedEnv data("XDG_DATA_HOME", f.at(".local/share"));
    writeFile(f.at("dotfiles/ssh/id_ed25519"), "private key");
    writeFile(f.at("data/Trash/files/old.bin"), "trashed");
    writeFile(f.at("data/old.iso"), std::string(10, 'x'));
    std::filesystem::create_directory_symlink(f.at("dotfiles/ssh"), f.at(".ssh"));
    // Creating a link does not create its parent folder, so .local/share is made first.
    std::filesystem::create_directories(f.at(".local/share"));
    std::filesystem::create_directory_symlink(f.at("data/Trash"), f.at(".local/share/Trash"));
    // Built from the text form an agent sends, not with pathSelector, so the parsing of path:
    // texts is covered as well.
    const auto selectors = ReclaimSelector::fromMCP(nlohmann::json::array(
        {"path:" + f.at(".ssh/id_ed25519"), "path:" + f.at("dotfiles"), "path:" + f.at("data/Trash"),
         "path:" + f.at("data"), "path:" + f.at("data/old.iso")}));
    const std::vector<std::string> specs(selectors.size(), "spec");
    const auto route = f.planner().route({selectors, specs, "scan-1"});
    ASSERT_EQ(route.kind, Route::Kind::plan);
    EXPECT_EQ(itemPaths(*route.plan), (std::vector<std::string>{f.at("data/old.iso")}));
    // The key is reported at dotfiles/ssh, where the link leads, and not under the .ssh path that
    // was proposed. The folders dotfiles and data are refused for what they hold, with a sentence
    // of their own.
    EXPECT_EQ(
        route.leftOut,
        (std::vector<ReclaimHandOffLeftOut>{
            {f.at("dotfiles/ssh/id_ed25519"), "Your key and keyring store is never reclaimed by Velmora."},
            {f.at("dotfiles"),
             "A folder that holds your key and keyring store is never reclaimed by Velmora."},
            {f.at("data/Trash"), "What is in the Trash is never reclaimed by Velmora."},
            {f.at("data"), "A folder that holds the Trash is never reclaimed by Velmora."},
        }));
}

// The index in use is never offered, wherever it lives: the same check as
// the command line and preview_reclaim.
TEST(ReclaimHandOffPlanner, TheIndexInUseIsNeverOffered) {
    Fixture f;
    const std::string wal = (f.dir / "db/index.sqlite-wal").string();
    const std::string folder = (f.dir / "db").string();
    // One file beside the database, and then the folder that holds it.
    auto route = f.route({pathSelector(wal), pathSelector(folder)});
    // With every path left out there is no plan, yet the route still carries the reasons next to
    // the refusal.
    ASSERT_EQ(route.kind, Route::Kind::refused);
    EXPECT_EQ(route.refusal, ReclaimHandOffRefusal::nothingToReview());
    EXPECT_EQ(route.leftOut, (std::vector<ReclaimHandOffLeftOut>{
                                 {wal, "Velmora's own index is never reclaimed by Velmora."},
                                 {folder, "Velmora's own index is never reclaimed by Velmora."},
                             }));
}

// An index in the home folder itself keeps only its own files out; the rest
// of the home folder is offered as usual.
TEST(ReclaimHandOffPlanner, AnIndexInTheHomeFolderKeepsOnlyItselfOut) {
    // With the default db folder the whole folder is left out, as the test above shows. Here the
    // same rule would block the entire home folder, so the film must still be planned.
    Fixture f("home");
    const std::string wal = f.at("index.sqlite-wal");
    auto route = f.route({pathSelector(f.at("Videos/film.mkv")), pathSelector(wal)});
    ASSERT_EQ(route.kind, Route::Kind::plan);
    EXPECT_EQ(itemPaths(*route.plan), (std::vector<std::string>{f.at("Videos/film.mkv")}));
    EXPECT_EQ(route.leftOut, (std::vector<ReclaimHandOffLeftOut>{
                                 {wal, "Velmora's own index is never reclaimed by Velmora."},
                             }));
}

TEST(ReclaimHandOffPlanner, EverythingProtectedOrGoneLeavesNothingToReview) {
    Fixture f;
    // Two members of one developer cache, which come out as
    // [{"path":".../cache/a","sizeBytes":1},{"path":".../cache/b","sizeBytes":2}].
    const std::string members = R"([{"path":")" + f.at("cache/a") + R"(","sizeBytes":1},{"path":")" +
                                f.at("cache/b") + R"(","sizeBytes":2}])";
    DevCacheRecord row;
    // The same scan id that route() passes on, and the detector name below is what the devCache
    // selector asks for.
    row.scanId = "scan-1";
    row.detectorName = "Node";
    row.path = f.at("cache");
    row.safety = "auto";
    row.cleanCommandJSON = R"({"removeDirectory":{}})";
    row.membersJSON = members;
    DevCacheStore::write(f.store, row);
    // Each member drops out for a different cause: b is gone and a is protected. No member is
    // left, so the cache adds nothing to the plan.
    f.gone.insert(f.at("cache/b"));
    auto list = ProtectionList::empty();
    list.add(f.at("cache/a"), ProtectionKind::protected_, std::chrono::system_clock::now(), f.home.string());

    auto route = f.route({pathSelector("/etc/passwd"), ReclaimSelector::devCache("Node")}, list);
    EXPECT_EQ(route.kind, Route::Kind::refused);
    EXPECT_EQ(route.refusal, ReclaimHandOffRefusal::nothingToReview());
    // One list for both kinds of selector, in the order of the selectors and then of the members.
    // A missing cache member reads "Already gone.", while a missing path selector reads "It is no
    // longer on disk."
    EXPECT_EQ(route.leftOut, (std::vector<ReclaimHandOffLeftOut>{
                                 {"/etc/passwd", "A system folder is never reclaimed by Velmora."},
                                 {f.at("cache/a"), "Protected."},
                                 {f.at("cache/b"), "Already gone."},
                             }));
}

TEST(ReclaimHandOffPlanner, UnreadableListLeavesEveryPathOut) {
    Fixture f;
    // When the list cannot be read, nobody can tell what the user protected, so the path is left
    // out and not planned as if the list were empty.
    auto route = f.route({pathSelector(f.at("Videos/film.mkv"))}, ProtectionList::unreadable());
    EXPECT_EQ(route.refusal, ReclaimHandOffRefusal::nothingToReview());
    EXPECT_EQ(route.leftOut, (std::vector<ReclaimHandOffLeftOut>{
                                 {f.at("Videos/film.mkv"), "The protected list could not be read."}}));
}

TEST(ReclaimHandOffPlanner, SixtyLeftOutPathsAreAllKept) {
    Fixture f;
    std::vector<ReclaimSelector> selectors;
    for (int i = 0; i < 60; ++i) selectors.push_back(pathSelector("/usr/share/x" + std::to_string(i)));
    auto route = f.route(selectors);
    EXPECT_EQ(route.refusal, ReclaimHandOffRefusal::nothingToReview());
    // Must stop the test if it fails, since the next line reads element 59. That element also
    // shows that the order is kept up to the end.
    ASSERT_EQ(route.leftOut.size(), 60u);
    EXPECT_EQ(route.leftOut[59].path, "/usr/share/x59");
}

TEST(ReclaimHandOffPlanner, HelpersForBundlesAndOverlaps) {
    EXPECT_EQ(ReclaimHandOffPlanner::appBundle("/Applications/Tool.app/Contents/x"),
              "/Applications/Tool.app");
    // Doubled slashes are folded in the result and the extension matches in any case, while the
    // name keeps its spelling.
    EXPECT_EQ(ReclaimHandOffPlanner::appBundle("//a//B.APP/c"), "/a/B.APP");
    // A part that is nothing but .app has no name before the extension and is no bundle; .apps is
    // a different extension.
    EXPECT_EQ(ReclaimHandOffPlanner::appBundle("/a/.app/c"), std::nullopt);
    EXPECT_EQ(ReclaimHandOffPlanner::appBundle("/a/b.apps/c"), std::nullopt);

    auto item = [](std::string url) {
        return ReclaimPlanItem{std::move(url), 1, ReclaimSafety::auto_, CleanCommand::removeDirectory(), {}};
    };
    // Six items become three: /a/b/c falls under /a/b, and the second /a/b and the second docker
    // item are repeats. /a/bc stays, as it is a sibling of /a/b. Items that are not files take
    // part in the check for repeats too.
    auto kept = ReclaimHandOffPlanner::withoutOverlaps({item("file:///a/b/c"), item("docker://local/images"),
                                                        item("file:///a/b"), item("file:///a/bc"),
                                                        item("docker://local/images"), item("file:///a/b")});
    std::vector<std::string> urls;
    for (const auto& i : kept) urls.push_back(i.path);
    EXPECT_EQ(urls, (std::vector<std::string>{"docker://local/images", "file:///a/b", "file:///a/bc"}));
}

TEST(ReclaimHandOffOpened, SummaryOfAPlan) {
    ReclaimPlan plan;
    plan.id = "ID";
    plan.scanId = "scan-1";
    // Sizes 1, 2 and 3 make the expected total of 6 bytes, and the confirm safety of the items is
    // what the expected tier reflects.
    for (int size : {1, 2, 3})
        plan.items.push_back({"file:///x" + std::to_string(size),
                              size,
                              ReclaimSafety::confirm,
                              CleanCommand::removeDirectory(),
                              {}});
    // Counted apart from the items: one gone path leaves itemCount at 3.
    plan.alreadyGone.resize(1);
    auto opened = ReclaimHandOffOpened::from(plan);
    EXPECT_EQ(opened.itemCount, 3);
    EXPECT_EQ(opened.totalBytes, 6);
    EXPECT_EQ(opened.tier, PlanTier::requiresConfirmation);
    EXPECT_EQ(opened.alreadyGoneCount, 1);
    EXPECT_EQ(opened.protectedCount, 0);
    EXPECT_EQ(opened.planId, "ID");
    EXPECT_FALSE(opened.appName);
}

// A hand-off's dev-cache selectors go through the plan builder and its
// paths through the single-item planner: both leave out the index's
// write-ahead log, a file in the Trash and the change journal, each with its
// sentence in the left-out list and in the plan's own list.
TEST(ReclaimHandOffPlanner, LeavesOutWhatIsNeverReclaimedFromEverySelector) {
    Fixture f;
    // Taken from the store itself, so it names the log of the very database the planner works
    // with.
    const std::string wal = f.store.databasePath() + "-wal";
    const std::string trashed = f.at(".local/share/Trash/files/old-backup.tar");
    const std::string journal = f.at(".velmora/run/changes.sqlite");
    writeFile(trashed, std::string(10, 't'));
    writeFile(journal, std::string(10, 'j'));
    const std::vector<std::string> planted{wal, trashed, journal, f.at("Videos/film.mkv")};
    std::string members;
    // Puts a comma before each member but the first; the brackets are added where membersJSON is
    // set.
    for (const auto& path : planted)
        members += (members.empty() ? "" : ",") + ("{\"path\":\"" + path + "\",\"sizeBytes\":10}");
    DevCacheRecord agent;
    agent.scanId = "scan-1";
    agent.detectorName = "Agent";
    agent.path = f.at("agent");
    // Four members of 10 bytes each.
    agent.sizeBytes = 40;
    agent.safety = "auto";
    agent.cleanCommandJSON = R"({"removeDirectory":{}})";
    agent.membersJSON = "[" + members + "]";
    DevCacheStore::write(f.store, agent);
    std::vector<ReclaimSelector> paths;
    for (const auto& path : planted) paths.push_back(pathSelector(path));

    // The plan and the route use different types for a left-out path, so the same expected entries
    // are kept in both forms, in the order of planted without the film.
    const std::vector<LeftOutPath> refused{{wal, "Velmora's own index is never reclaimed by Velmora."},
                                           {trashed, "What is in the Trash is never reclaimed by Velmora."},
                                           {journal, "Velmora's own index is never reclaimed by Velmora."}};
    std::vector<ReclaimHandOffLeftOut> leftOut;
    for (const auto& item : refused) leftOut.push_back({item.path, item.message});
    // The same four paths go in twice, first as members of one developer cache and then as four
    // path selectors. Both ways must end in the same plan and the same reasons.
    for (const auto& selectors : {std::vector<ReclaimSelector>{ReclaimSelector::devCache("Agent")}, paths}) {
        const auto route = f.route(selectors);
        ASSERT_EQ(route.kind, Route::Kind::plan);
        EXPECT_EQ(itemPaths(*route.plan), std::vector<std::string>{f.at("Videos/film.mkv")});
        EXPECT_EQ(route.leftOut, leftOut);
        EXPECT_EQ(route.plan->neverReclaimed, refused);
    }
}
