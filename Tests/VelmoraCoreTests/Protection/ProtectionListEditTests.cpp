/*
 * Edits protection lists and judges paths against them, mostly with real folders and symbolic
 * links in temporary directories. An added path is stored with its links resolved, whereas an item
 * to be judged has only its parent folder resolved, because removing a link leaves its target
 * alone. The edit tests cover adding, refusing and removing entries; the link tests check that
 * single verdicts, row states, plan filtering and a pass over many items agree.
 */
#include <gtest/gtest.h>

#include "Action/ReclaimPlan.hpp"
#include "Protection/ProtectionList.hpp"
#include "TestSupport.hpp"

using namespace velmora;
using velmora::test::TempDir;
using velmora::test::TempHome;
using Kind = ProtectionList::AddResult::Kind;

namespace {

const auto kNow = std::chrono::sys_days{std::chrono::March / 1 / 2025};

// Throws for a path that does not exist, so the folder has to be created before its expected form
// is computed.
std::string real(const std::filesystem::path& p) {
    return std::filesystem::canonical(p).string();
}

}  // namespace

TEST(ProtectionListEdit, AddStoresTheCanonicalFormAndReportsCoverage) {
    TempHome home;
    std::filesystem::create_directories(home.path() / "Projects" / "app");
    std::filesystem::create_directory_symlink(home.path() / "Projects", home.path() / "Work");
    const std::string h = home.path().string();
    const std::string projects = real(home.path() / "Projects");

    ProtectionList list;
    // The "~" is expanded and the trailing slash dropped before storing, so the next call, written
    // without the slash, meets the same entry.
    EXPECT_EQ(list.add("~/Projects/", ProtectionKind::protected_, kNow, h),
              ProtectionList::AddResult::added(projects));
    EXPECT_EQ(list.add("~/Projects", ProtectionKind::protected_, kNow, h),
              ProtectionList::AddResult::alreadyCovered(projects));
    // A link is stored as its target, so it is covered as well.
    EXPECT_EQ(list.add(h + "/Work/app", ProtectionKind::protected_, kNow, h),
              ProtectionList::AddResult::alreadyCovered(projects));
    // The two lists are independent.
    EXPECT_EQ(list.add(h + "/Projects", ProtectionKind::skipped, kNow, h).kind, Kind::added);
    // The two covered additions stored nothing, and the skipped entry went to the other half.
    ASSERT_EQ(list.protected_.size(), 1u);
    EXPECT_EQ(list.protected_[0].addedAt, kNow);
}

// Coverage works downwards only: a parent does not count as covered by its child, and adding it
// leaves the child in place. The child's protection therefore does not hang on the parent's entry.
// Entries stay in the order they were added.
TEST(ProtectionListEdit, AddingAParentKeepsTheEntriesInsideIt) {
    TempDir dir;
    std::filesystem::create_directories(dir / "a" / "b");
    ProtectionList list;
    // This home folder is not created, and the added folders lie outside it; neither stands in the
    // way of adding them.
    const auto home = (dir / "home").string();
    list.add((dir / "a" / "b").string(), ProtectionKind::protected_, kNow, home);
    EXPECT_EQ(list.add((dir / "a").string(), ProtectionKind::protected_, kNow, home).kind, Kind::added);
    EXPECT_EQ(list.protectedPaths(), (std::vector<std::string>{real(dir / "a" / "b"), real(dir / "a")}));
}

TEST(ProtectionListEdit, Refusals) {
    TempHome home;
    const std::string h = home.path().string();
    ProtectionList list;
    EXPECT_EQ(list.add("/", ProtectionKind::protected_, kNow, h),
              ProtectionList::AddResult::refused("The whole disk cannot be listed"));
    EXPECT_EQ(list.add("no/such/relative/path", ProtectionKind::skipped, kNow, h),
              ProtectionList::AddResult::refused("Not a full path"));
    EXPECT_EQ(list.add("~", ProtectionKind::protected_, kNow, h),
              ProtectionList::AddResult::refused("Pick a folder inside your home"));
    // The full spelling of home with a slash at the end is refused just like "~".
    EXPECT_EQ(list.add(h + "/", ProtectionKind::protected_, kNow, h).kind, Kind::refused);
    // A refused path must leave no trace in either half.
    EXPECT_TRUE(list.isEmpty());
    // Despite the wording of the message for "~", a path outside home is not refused.
    EXPECT_EQ(ProtectionList::refusal("/outside/home", h), std::nullopt);
}

TEST(ProtectionListEdit, RemoveMatchesByKeyButKeepsDeeperEntries) {
    ProtectionList list;
    list.protected_ = {{"/a", {}}, {"/a/b", {}}, {"/c", {}}};
    // Case and a trailing slash do not matter to the key, so "/A/" removes "/a". It has to be the
    // whole path: "/a/b" lies below it and remains.
    list.remove("/A/", ProtectionKind::protected_);
    EXPECT_EQ(list.protectedPaths(), (std::vector<std::string>{"/a/b", "/c"}));
    // Names the other half, so the protected "/c" is untouched.
    list.remove("/c", ProtectionKind::skipped);
    EXPECT_EQ(list.protectedPaths(), (std::vector<std::string>{"/a/b", "/c"}));
}

TEST(ProtectionListEdit, RemoveAlsoMatchesTheNormalisedForm) {
    TempDir dir;
    std::filesystem::create_directory(dir / "target");
    std::filesystem::create_directory_symlink(dir / "target", dir / "link");
    ProtectionList list;
    list.protected_ = {{real(dir / "target"), {}}};
    // The text ".../link" matches no stored entry. Only after resolving it to the target is the
    // entry found, so a folder can be removed by the same linked name that could add it.
    list.remove((dir / "link").string(), ProtectionKind::protected_);
    EXPECT_TRUE(list.protected_.empty());
}

// A folder whose name is not UTF-8 and its twin named with U+FFFD are two
// entries: each is added, protects and is removed on its own.
TEST(ProtectionListEdit, TwinsThatDifferInBytesThatAreNotUTF8StayTwo) {
    TempHome home;
    const std::string h = real(home.path());
    // The byte FF cannot occur in UTF-8. Code that turned names into text by replacing bad bytes
    // with U+FFFD would give both folders one name, and protecting one would protect the other.
    const std::string raw = h + "/p\xFF";
    const std::string twin = h + "/p\uFFFD";
    std::filesystem::create_directory(raw);
    std::filesystem::create_directory(twin);

    ProtectionList list;
    EXPECT_EQ(list.add("~/p\xFF", ProtectionKind::protected_, kNow, h),
              ProtectionList::AddResult::added(raw));
    // The suffix is joined as a separate string. Written inside the literal, an "f" straight after
    // \xFF would be read as a further hex digit.
    EXPECT_EQ(list.verdict(raw + "/f"), ProtectionVerdict::inside(raw));
    EXPECT_TRUE(list.verdict(twin + "/f").isAllowed());
    EXPECT_FALSE(list.contains(twin, ProtectionKind::protected_));
    // Must come out as added; alreadyCovered here would mean that the two names had been folded
    // together.
    EXPECT_EQ(list.add("~/p\uFFFD", ProtectionKind::protected_, kNow, h),
              ProtectionList::AddResult::added(twin));
    EXPECT_EQ(list.add(raw, ProtectionKind::protected_, kNow, h),
              ProtectionList::AddResult::alreadyCovered(raw));
    EXPECT_EQ(list.protectedPaths(), (std::vector<std::string>{raw, twin}));

    // With both present, removing one must not take the other, which is the costly mistake: raw
    // would silently lose its protection.
    list.remove(twin, ProtectionKind::protected_);
    EXPECT_EQ(list.protectedPaths(), (std::vector<std::string>{raw}));
    EXPECT_TRUE(list.verdict(twin + "/f").isAllowed());
    EXPECT_EQ(list.verdict(raw + "/f"), ProtectionVerdict::inside(raw));
}

// A selector names the thing to act on, so a link in last place stays a link, while links in the
// folders above it are followed.
TEST(ProtectionListEdit, SelectorPathsResolveTheirParentOnly) {
    TempDir dir;
    std::filesystem::create_directory(dir / "target");
    std::filesystem::create_directory_symlink(dir / "target", dir / "link");
    const auto base = real(dir.path());
    // The slash at the end is dropped before resolving; otherwise it would make the path go
    // through the link to target.
    EXPECT_EQ(ProtectionList::canonicalSelectorPath((dir / "link").string() + "/"), base + "/link");
    EXPECT_EQ(ProtectionList::canonicalSelectorPath((dir / "link" / "x").string()), base + "/target/x");
    // x does not exist, yet ".." still cancels it, leaving link/y and so target/y.
    EXPECT_EQ(ProtectionList::canonicalSelectorPath((dir / "link" / "x" / ".." / "y").string()),
              base + "/target/y");
    // Relative paths come back as written; they are not joined to the current directory.
    EXPECT_EQ(ProtectionList::canonicalSelectorPath("relative/x"), "relative/x");
    EXPECT_EQ(ProtectionList::canonicalSelectorPath("//"), "/");
    EXPECT_EQ(ProtectionList::canonicalSelectorPath("/nonexistent-top"), "/nonexistent-top");
    // The call takes no home argument, so the temporary home has to be in place before "~" is
    // expanded.
    TempHome home;
    EXPECT_EQ(ProtectionList::canonicalSelectorPath("~/Downloads"), real(home.path()) + "/Downloads");
}

// An item reached through a linked folder must not escape a protection that
// names the real folder, or the real folder's entry would move.
TEST(ProtectionListLinks, ItemsThroughLinkedFoldersAreJudgedWhereTheyReallyAre) {
    TempDir dir;
    std::filesystem::create_directories(dir / "real" / "keep" / "inner");
    std::filesystem::create_directories(dir / "real" / "free");
    std::filesystem::create_directory_symlink(dir / "real", dir / "alias");
    const auto keep = real(dir / "real" / "keep");
    ProtectionList list;
    list.protected_ = {{keep, {}}};
    const auto alias = (dir / "alias").string();

    // Compared as text, alias/keep has nothing in common with the entry. Resolving its parent
    // gives real/keep, the protected folder itself, which also counts as inside.
    EXPECT_EQ(list.verdict(alias + "/keep"), ProtectionVerdict::inside(keep));
    EXPECT_EQ(list.verdict(alias + "/keep/inner/"), ProtectionVerdict::inside(keep));
    EXPECT_EQ(list.verdict(alias + "/free"), ProtectionVerdict::allowed());
    // A folder reached through a link that holds the protected folder.
    std::filesystem::create_directories(dir / "outer");
    std::filesystem::create_directory_symlink(dir / "real", dir / "outer" / "via");
    // Following via and then keep/.. ends at real, which holds keep. The ".." matters: outer/via
    // alone would name just the link, as in the next check.
    EXPECT_EQ(list.verdict((dir / "outer" / "via").string() + "/keep/.."), ProtectionVerdict::holds(keep));

    // A link named by the item itself moves only the link: not withheld.
    std::filesystem::create_directory_symlink(dir / "real" / "keep", dir / "shortcut");
    EXPECT_EQ(list.verdict((dir / "shortcut").string()), ProtectionVerdict::allowed());

    // The plan filter and the row states use the same rule.
    ReclaimPlan plan;
    // The item's text lies under alias, so a filter that compared text alone would let it through.
    plan.items = {{ReclaimPlanItem::fileURL(alias + "/keep/inner"), 1, ReclaimSafety::auto_,
                   CleanCommand::removeDirectory(), ReclaimSource::path("inner")}};
    EXPECT_TRUE(plan.applyingProtection(list).items.empty());
    EXPECT_EQ(list.rowState(alias + "/keep", std::nullopt, CleanCommand::removeDirectory()),
              ProtectionRowState::locked(ProtectionVerdict::inside(keep)));
    // The row's own path is not protected, so the state comes from the two paths listed: one lies
    // in keep and the other is free, which makes the row partial instead of locked.
    EXPECT_EQ(
        list.rowState((dir / "x").string(), std::vector<std::string>{alias + "/keep/inner", alias + "/free"},
                      CleanCommand::removeDirectory()),
        ProtectionRowState::partial(1));
}

// A plan's items judged in one pass share what their folders resolve to on
// disk; each must still get the verdict it gets when judged alone, and the
// next pass reads the disk again.
TEST(ProtectionListLinks, OnePassOverAPlanJudgesEachItemAsAlone) {
    TempDir dir;
    std::filesystem::create_directories(dir / "real" / "keep" / "inner");
    std::filesystem::create_directories(dir / "real" / "free");
    std::filesystem::create_directories(dir / "other" / "keep");
    std::filesystem::create_directory_symlink(dir / "real", dir / "alias");
    // Points two levels down, so that hop/.. is keep and not the folder in which hop lies.
    std::filesystem::create_directory_symlink(dir / "real" / "keep" / "inner", dir / "hop");
    const auto keep = real(dir / "real" / "keep");
    ProtectionList list;
    list.protected_ = {{keep, {}}};
    const auto d = dir.path().string();
    const auto inside = ProtectionVerdict::inside(keep);
    const auto allowed = ProtectionVerdict::allowed();

    struct Case {
        std::string path;
        ProtectionVerdict verdict;
    };
    // Items of the same folder are kept apart on purpose: keep, free, then keep again shows
    // whether a shared result leaks into another folder or is lost on return. The paths with ".."
    // check that a folder is resolved on disk before its parent is taken: alias/free/.. is real,
    // which holds keep.
    const std::vector<Case> cases = {
        {d + "/alias/keep/a", inside},
        {d + "/alias/free/a", allowed},
        {d + "/alias/keep/b", inside},  // a sibling after another folder's item
        {d + "/real/free/b", allowed},
        {d + "/real/keep", inside},
        {d + "/alias/free/..", ProtectionVerdict::holds(keep)},
        {d + "/alias/free/.", allowed},
        {d + "/alias/free/../keep/c", inside},
        // Written it lies outside; its folder "hop/.." is the protected one.
        {d + "/hop/../x", inside},
        {d + "/x", allowed},
        {d + "/alias/missing/x", allowed},
        {d + "/alias/keep/missing/x", allowed},
        {d, ProtectionVerdict::holds(keep)},
        {d + "/alias", allowed},  // the link itself moves, not what it names
    };
    std::vector<ReclaimPlanItem> items;
    for (const auto& c : cases)
        items.push_back({ReclaimPlanItem::fileURL(c.path), 1, ReclaimSafety::auto_,
                         CleanCommand::removeDirectory(), ReclaimSource::path("x")});
    // Added after the cases, so items[i] still belongs to cases[i]. It has no place on disk, and a
    // readable list lets it pass.
    items.push_back({"docker://local/images", 1, ReclaimSafety::confirm,
                     CleanCommand::shellCommand("docker", {"image", "prune"}),
                     ReclaimSource::devCache("Docker")});

    const auto together = list.verdicts(items);
    ASSERT_EQ(together.size(), items.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(together[i], cases[i].verdict) << cases[i].path;
        // Compares with a verdict asked for on its own, so a difference caused by sharing shows up
        // even where the table itself is wrong.
        EXPECT_EQ(together[i], list.verdict(items[i])) << cases[i].path;
    }
    EXPECT_EQ(together.back(), allowed);

    ReclaimPlan plan;
    plan.items = items;
    const auto filtered = plan.applyingProtection(list);
    std::vector<std::string> withheld;
    for (const auto& item : filtered.protectedItems) withheld.push_back(item.item.path);
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        if (!cases[i].verdict.isAllowed()) expected.push_back(items[i].path);
    }
    // Seven of the fourteen cases are withheld, in plan order. With the docker item that makes 15
    // items, of which 8 stay.
    EXPECT_EQ(withheld, expected);
    EXPECT_EQ(filtered.items.size(), items.size() - expected.size());

    // The link now names another folder: the next pass judges by the disk as it is.
    std::filesystem::remove(dir / "alias");
    std::filesystem::create_directory_symlink(dir / "other", dir / "alias");
    const auto again = list.verdicts(items);
    // alias/keep is now other/keep, which no entry protects, so a result remembered from the first
    // pass would fail here. Item 4 names real/keep directly and remains inside.
    EXPECT_EQ(again[0], allowed);
    EXPECT_EQ(again[2], allowed);
    EXPECT_EQ(again[4], inside);
}
