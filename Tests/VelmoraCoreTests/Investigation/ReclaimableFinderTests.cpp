// The reclaimable finder: what lies inside a folder, each path claimed once,
// and the developer-cache location around it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Investigation/ReclaimableFinder.hpp"
#include "UnusedItemFixture.hpp"

namespace velmora {
namespace {

DevCacheRecord finderRow(std::string detector, std::string path, std::int64_t size, std::string safety = "auto",
                   std::optional<std::vector<DevCacheMember>> members = std::nullopt) {
    // A row built without members keeps membersJSON unset and counts as one whole path. That
    // differs from a row whose member list is present but empty, which a later test sets by hand.
    DevCacheRecord record;
    record.scanId = "s";
    record.detectorName = std::move(detector);
    record.path = std::move(path);
    record.sizeBytes = size;
    record.safety = std::move(safety);
    if (members) {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& member : *members) list.push_back(member.toJSON());
        record.membersJSON = list.dump();
    }
    return record;
}

std::vector<std::string> paths(const ReclaimableFinder::Result& result) {
    std::vector<std::string> out;
    // Path and size go into one string in the order of the result, so a single comparison checks
    // the contents, the sizes and the sorting.
    for (const auto& item : result.inside) out.push_back(item.path + " " + std::to_string(item.bytes));
    return out;
}

TEST(ReclaimableFinderTests, OuterClaimsWinAndEachPathCountsOnce) {
    // Each input after the first two shows a separate reason for being left out or kept: this
    // build lies inside the npm row, the next but one shares its path with the pip row, and the
    // blocked document carries a blocker signal.
    const auto build = test::plainItem(UnusedKind::inactiveProjectBuild, "/h/.npm/_cacache/build", 40);
    const auto download = test::plainItem(UnusedKind::neverOpenedDownload, "/h/Downloads/a.iso", 30);
    const auto sameAsRow = test::plainItem(UnusedKind::staleDocument, "/h/.cache/pip", 90);
    auto blocked = test::plainItem(UnusedKind::staleDocument, "/h/Documents/x", 70);
    blocked.signals.push_back(test::blockerSignal("kept"));
    // This path is not a file path below /h, so the item is not inside the folder despite its 80
    // bytes.
    const auto pseudo = test::plainItem(UnusedKind::unreferencedDockerImage, "docker://images/x", 80);
    const auto incremental = test::worktreeItem(WorktreeDetail::Role::incrementalCache, "/h/repo", "/h/repo-wt", 60,
                                                std::string("/h/repo-wt/target/incremental"));
    // The result runs from the largest size to the smallest: 100, 90, 30. The row of zero bytes is
    // dropped, as there is nothing to gain from it.
    const auto result = ReclaimableFinder::find(
        "/h", {finderRow("NPM", "/h/.npm", 100), finderRow("Pip", "/h/.cache/pip", 90, "confirm"), finderRow("Zero", "/h/zero", 0)},
        {build, download, sameAsRow, blocked, pseudo, incremental});
    // The row of the package folder hides the build item inside it; the row
    // and the item at one path list the row only.
    EXPECT_EQ(paths(result), (std::vector<std::string>{"/h/.npm 100", "/h/.cache/pip 90", "/h/Downloads/a.iso 30"}));
    // At the shared path both candidates have 90 bytes, so the size cannot tell which one was
    // kept; the source and the row's confirm tier can.
    EXPECT_EQ(result.inside[1].source, ReclaimableSource::devCache);
    EXPECT_EQ(result.inside[1].tier, ReclaimSafety::confirm);
    EXPECT_EQ(result.inside[2].source, ReclaimableSource::unused);
    EXPECT_EQ(result.inside[2].detail, "neverOpenedDownload");
    EXPECT_FALSE(result.enclosing);
}

TEST(ReclaimableFinderTests, MemberRowsCountOnlyTheirMembersInsideTheFolder) {
    // The members add up to the row's 70 bytes, but only the first two lie below /h/code, so that
    // folder may claim 10 + 20 = 30.
    const std::vector<DevCacheMember> members{{"/h/code/a/node_modules", 10}, {"/h/code/b/node_modules", 20},
                                              {"/h/other/c/node_modules", 40}};
    const auto two = ReclaimableFinder::find("/h/code", {finderRow("NodeModules", "/h", 70, "confirm", members)}, {});
    ASSERT_EQ(two.inside.size(), 1u);
    // With several members inside, the entry takes the path of the folder that was asked about,
    // while planKey and title still come from the row at /h, which a plan has to name.
    EXPECT_EQ(two.inside[0].path, "/h/code");
    EXPECT_EQ(two.inside[0].bytes, 30);
    EXPECT_EQ(two.inside[0].planKey, "/h");
    EXPECT_EQ(two.inside[0].title, "h");

    const auto one = ReclaimableFinder::find("/h/code/b", {finderRow("NodeModules", "/h", 70, "confirm", members)}, {});
    ASSERT_EQ(one.inside.size(), 1u);
    // A single member inside is specific enough to be listed under its own path, with its own 20
    // bytes.
    EXPECT_EQ(one.inside[0].path, "/h/code/b/node_modules");
    EXPECT_EQ(one.inside[0].bytes, 20);

    // Neither inside nor around: nothing, even though the row's root encloses the folder.
    const auto none = ReclaimableFinder::find("/h/docs", {finderRow("NodeModules", "/h", 70, "confirm", members)}, {});
    EXPECT_TRUE(none.inside.empty());
    EXPECT_FALSE(none.enclosing);

    auto empty = finderRow("NodeModules", "/h/code", 70);
    // An empty list means that no member is left to claim, so the row's size of 70 is not used in
    // its place.
    empty.membersJSON = "[]";
    EXPECT_TRUE(ReclaimableFinder::find("/h", {empty}, {}).inside.empty());
}

TEST(ReclaimableFinderTests, TheDeepestRowAroundTheFolderEnclosesIt) {
    // Both /h/.cache and /h/.cache/pip lie around the folder, and the deeper one wins although it
    // is smaller. The row at /h/.cache/pi0 is only a sibling with a similar name, and the empty
    // row at the folder itself does not count as enclosing.
    const auto result = ReclaimableFinder::find(
        "/h/.cache/pip/http/x",
        {finderRow("Outer", "/h/.cache", 500), finderRow("Inner", "/h/.cache/pip", 300, "destructive"),
         finderRow("Same", "/h/.cache/pi0", 200), finderRow("Itself", "/h/.cache/pip/http/x", 0)},
        {});
    ASSERT_TRUE(result.enclosing);
    EXPECT_EQ(result.enclosing->path, "/h/.cache/pip");
    EXPECT_EQ(result.enclosing->bytes, 300);
    EXPECT_EQ(result.enclosing->tier, ReclaimSafety::destructive);

    // A row at the folder itself is inside, not around.
    const auto self = ReclaimableFinder::find("/h/.cache", {finderRow("Outer", "/h/.cache", 500)}, {});
    EXPECT_FALSE(self.enclosing);
    ASSERT_EQ(self.inside.size(), 1u);
    EXPECT_EQ(self.inside[0].path, "/h/.cache");
}

TEST(ReclaimableFinderTests, RootFolderHoldsEveryAbsolutePathAndEqualBytesSortById) {
    // The root already ends in a slash, so a test for the folder plus another slash would find
    // nothing below it. Both entries have 50 bytes, which leaves their order to the id and keeps
    // it the same from run to run.
    const auto result = ReclaimableFinder::find(
        "/", {finderRow("Ollama", "/h/.ollama", 50)}, {test::plainItem(UnusedKind::staleDocument, "/h/a", 50)});
    ASSERT_EQ(result.inside.size(), 2u);
    EXPECT_EQ(result.inside[0].source, ReclaimableSource::agentModel);
    EXPECT_EQ(result.inside[1].source, ReclaimableSource::unused);
    EXPECT_FALSE(result.enclosing);
}

TEST(ReclaimableFinderTests, CoveredWalksUpToTheRoot) {
    // The check goes up parent by parent: /a/b/c/d, /a/b/c, then /a/b, which is taken. Whole
    // components are compared, so /a/bc is not covered by /a/b, and a parent is not covered by its
    // child. The root itself is the last step, so a taken "/" covers /x/y.
    const std::set<std::string, std::less<>> taken{"/a/b"};
    EXPECT_TRUE(ReclaimableFinder::isCovered("/a/b", taken));
    EXPECT_TRUE(ReclaimableFinder::isCovered("/a/b/c/d", taken));
    EXPECT_FALSE(ReclaimableFinder::isCovered("/a/bc", taken));
    EXPECT_FALSE(ReclaimableFinder::isCovered("/a", taken));
    EXPECT_TRUE(ReclaimableFinder::isCovered("/x/y", {"/"}));
}

}  // namespace
}  // namespace velmora
