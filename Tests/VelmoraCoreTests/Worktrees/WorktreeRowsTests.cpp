/*
 * Each test builds a list of items with the shared fixture, passes it to WorktreeRepoModel::build
 * and checks the repositories and rows that come out. Build groups items by repository path and
 * then by worktree path, so several items with one worktree path end up in a single row. A row may
 * have a whole item, which stands for the worktree itself, and build items for folders inside it.
 * What the row offers, from removal and unlocking to clearing and the command text, depends on
 * which of these it has and on their blocker signals.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UnusedItemFixture.hpp"
#include "Worktrees/WorktreeRepoModel.hpp"
#include "Worktrees/WorktreeRowModel.hpp"

namespace velmora {
namespace {

using Role = WorktreeDetail::Role;
using test::blockerSignal;
using test::plainItem;
using test::worktreeItem;

std::vector<std::string> rowIDs(const WorktreeRepoModel& repo) {
    std::vector<std::string> out;
    for (const auto& row : repo.rows) out.push_back(row.id);
    return out;
}

TEST(WorktreeRepoModel, IgnoresOtherKindsAndItemsWithoutDetail) {
    // An item of the right kind whose detail was reset names no repository, so it is dropped just
    // like an item of another kind.
    auto bare = worktreeItem(Role::worktree, "/r/app", "/r/wt", 10);
    bare.worktree.reset();
    EXPECT_TRUE(WorktreeRepoModel::build({}).empty());
    EXPECT_TRUE(WorktreeRepoModel::build({plainItem(UnusedKind::staleDocument, "/d", 5), bare}).empty());
}

TEST(WorktreeRepoModel, RepositoryWithOnlyItsPruneItemHasNoRows) {
    auto prune = worktreeItem(Role::pruneEntries, "/src/app", "", 0);
    // The prune item has an empty worktree path. It creates the repository and is kept in its
    // prune member, but no row is made for it.
    prune.worktree->pruneCount = 3;
    const auto repos = WorktreeRepoModel::build({prune});
    ASSERT_EQ(repos.size(), 1u);
    EXPECT_EQ(repos[0].id, "/src/app");
    EXPECT_EQ(repos[0].name, "app");
    EXPECT_EQ(repos[0].defaultBranch, "main");
    EXPECT_TRUE(repos[0].rows.empty());
    EXPECT_EQ(repos[0].prune, prune);
    EXPECT_EQ(repos[0].totalBytes(), 0);
}

TEST(WorktreeRepoModel, DefaultBranchIsTheFirstOneFound) {
    auto first = worktreeItem(Role::buildOutput, "/r/app", "/r/wt", 5, "/r/wt/dist");
    // The items carry no branch, then trunk, then other. An item without a branch does not settle
    // the value, and a later branch does not replace the one found.
    first.worktree->defaultBranch.reset();
    auto second = worktreeItem(Role::worktree, "/r/app", "/r/wt", 50);
    second.worktree->defaultBranch = "trunk";
    auto third = worktreeItem(Role::worktree, "/r/app", "/r/wt2", 50);
    third.worktree->defaultBranch = "other";
    EXPECT_EQ(WorktreeRepoModel::build({first, second, third})[0].defaultBranch, "trunk");
}

TEST(WorktreeRowModel, BuildItemsOnlyGiveARowThatCannotBeRemoved) {
    struct Case {
        std::optional<std::string> branch;
        std::string title;
    };
    // Without a whole item the title is the branch name, or "detached" when the detail has no
    // branch.
    for (const auto& c : {Case{"topic", "topic"}, Case{std::nullopt, "detached"}}) {
        auto build = worktreeItem(Role::buildOutput, "/r/app", "/r/wt", 40, "/r/wt/node_modules", c.branch);
        build.worktree->worktreeStatus = {"Not stale"};
        auto inUse = worktreeItem(Role::buildOutput, "/r/app", "/r/wt", 30, "/r/wt/target", c.branch);
        // A blocker signal keeps the item listed under builds but takes it out of clearable(),
        // which is why clearableBytes() is 40 and not 40 + 30.
        inUse.signals.push_back(blockerSignal("In use", UnusedSignalKind::worktreeOpenProcess));
        // An incremental cache is kept apart from the builds: its 7 bytes show up in neither
        // builds nor clearableBytes().
        auto cache = worktreeItem(Role::incrementalCache, "/r/app", "/r/wt", 7,
                                  "/r/wt/target/debug/incremental", c.branch);

        const auto repos = WorktreeRepoModel::build({build, inUse, cache});
        ASSERT_EQ(repos.size(), 1u);
        ASSERT_EQ(repos[0].rows.size(), 1u);
        const auto& row = repos[0].rows[0];
        EXPECT_FALSE(row.whole);
        EXPECT_FALSE(row.isRemovable());
        EXPECT_FALSE(row.canUnlockAndRemove());
        EXPECT_EQ(row.title(), c.title);
        EXPECT_EQ(row.builds, (std::vector<UnusedItem>{build, inUse}));
        EXPECT_EQ(row.clearable(), (std::vector<UnusedItem>{build}));
        EXPECT_EQ(row.clearableBytes(), 40);
        EXPECT_EQ(row.clearableIncrementals(), (std::vector<UnusedItem>{cache}));
        EXPECT_TRUE(row.evidence().empty());
        // With no whole item the label comes from worktreeStatus, with no detail lines. The "In
        // use" signal of a build item does not become a label of the row.
        EXPECT_EQ(row.blockerLabels(), (std::vector<WorktreeRowModel::BlockerLabel>{{"Not stale", {}}}));
        EXPECT_EQ(row.gitExecutable(), "/usr/bin/git");
    }
}

TEST(WorktreeRowModel, AWholeItemTakesOverTheDetailButLaterBuildsDoNot) {
    auto build = worktreeItem(Role::buildOutput, "/r/app", "/r/wt", 10, "/r/wt/dist");
    // The totals 1, 200 and 3 differ so that the checks show whose detail the row kept.
    build.worktree->totalBytes = 1;
    auto whole = worktreeItem(Role::worktree, "/r/app", "/r/wt", 100);
    whole.worktree->totalBytes = 200;
    // Set above the total of 200, so that buildBytes() has to cut it down to 200.
    whole.worktree->buildBytes = 500;
    auto later = worktreeItem(Role::buildOutput, "/r/app", "/r/wt", 20, "/r/wt/.next");
    later.worktree->totalBytes = 3;

    const auto row = WorktreeRepoModel::build({build, whole, later})[0].rows[0];
    EXPECT_EQ(row.detail, *whole.worktree);
    EXPECT_EQ(row.whole, whole);
    EXPECT_EQ(row.builds, (std::vector<UnusedItem>{build, later}));
    EXPECT_EQ(row.title(), "Worktree /r/wt");
    EXPECT_EQ(row.totalBytes(), 200);  // the detail's total beats the item's size
    EXPECT_EQ(row.buildBytes(), 200);  // never above the total
    EXPECT_TRUE(row.isRemovable());

    // Alone, the build item supplies the detail, so the total is the detail's 1 and not the item's
    // size of 10.
    const auto first = WorktreeRepoModel::build({build})[0].rows[0];
    EXPECT_EQ(first.detail, *build.worktree);
    EXPECT_EQ(first.totalBytes(), 1);
}

TEST(WorktreeRowModel, BlockerLabelsAndEvidenceOfAWholeItem) {
    auto whole = worktreeItem(Role::worktree, "/r/app", "/r/wt", 100);
    // Two blockers surround one signal that speaks for removal. The blockers become labels in
    // their given order, the first with its list of changed files, and the remaining signal
    // becomes the evidence.
    whole.signals = {blockerSignal("Uncommitted changes", UnusedSignalKind::worktreeChanges,
                                   std::vector<std::string>{"M a.txt", "?? b"}),
                     test::unusedSignal(test::fixtureDay(-3), UnusedSignalKind::worktreeMergedAncestor),
                     blockerSignal("Locked")};
    whole.worktree->worktreeStatus = {"ignored without a whole item"};
    const auto row = WorktreeRepoModel::build({whole})[0].rows[0];
    EXPECT_FALSE(row.isRemovable());
    EXPECT_EQ(row.blockerLabels(), (std::vector<WorktreeRowModel::BlockerLabel>{
                                       {"Uncommitted changes", {"M a.txt", "?? b"}}, {"Locked", {}}}));
    ASSERT_EQ(row.evidence().size(), 1u);
    EXPECT_EQ(row.evidence()[0].kind, UnusedSignalKind::worktreeMergedAncestor);
}

TEST(WorktreeRowModel, UnlockAndRemoveOnlyWithADeadHolderAndTheLockAsOnlyBlocker) {
    const auto locked = blockerSignal("Locked", UnusedSignalKind::worktreeLocked);
    const auto changes = blockerSignal("Uncommitted changes", UnusedSignalKind::worktreeChanges);
    struct Case {
        const char* name;
        bool pidDead;
        std::vector<UnusedSignal> signals;
        bool hasWhole;
        bool expected;
    };
    // The first case meets every condition. A repeated lock signal still counts as the lock alone,
    // while each of the last four cases breaks one condition and must turn the answer to false.
    const std::vector<Case> cases = {
        {"dead holder, lock only", true, {locked}, true, true},
        {"two lock signals", true, {locked, locked}, true, true},
        {"holder still runs", false, {locked}, true, false},
        {"another blocker too", true, {locked, changes}, true, false},
        {"no blocker at all", true, {}, true, false},
        {"no whole item", true, {locked}, false, false},
    };
    for (const auto& c : cases) {
        // A build output item yields a row without a whole item, even though it carries the same
        // lock signal.
        auto item = worktreeItem(c.hasWhole ? Role::worktree : Role::buildOutput, "/r/app", "/r/wt", 10);
        item.signals.insert(item.signals.end(), c.signals.begin(), c.signals.end());
        item.worktree->lockPidDead = c.pidDead;
        EXPECT_EQ(WorktreeRepoModel::build({item})[0].rows[0].canUnlockAndRemove(), c.expected) << c.name;
    }
}

TEST(WorktreeRepoModel, OrdersRowsAndRepositoriesBySizeThenPathOrName) {
    // The three beta rows add up to 10 + 10 + 30 = 50, which ties with alpha and leaves the name
    // to decide. Inside beta, wt-b1 and wt-b2 tie at 10 and are given in reverse, so the path has
    // to put them in order.
    const auto items = std::vector<UnusedItem>{
        worktreeItem(Role::worktree, "/x/beta", "/x/wt-b2", 10),
        worktreeItem(Role::worktree, "/x/beta", "/x/wt-b1", 10),
        worktreeItem(Role::worktree, "/x/beta", "/x/wt-b3", 30),
        worktreeItem(Role::worktree, "/y/alpha", "/y/wt-a", 50),
        worktreeItem(Role::worktree, "/z/gamma", "/z/wt-g", 70),
    };
    const auto repos = WorktreeRepoModel::build(items);
    ASSERT_EQ(repos.size(), 3u);
    EXPECT_EQ(repos[0].name, "gamma");  // 70
    EXPECT_EQ(repos[1].name, "alpha");  // 50, before beta by name
    EXPECT_EQ(repos[2].name, "beta");   // 50
    EXPECT_EQ(rowIDs(repos[2]), (std::vector<std::string>{"/x/wt-b3", "/x/wt-b1", "/x/wt-b2"}));
}

TEST(WorktreeRowModel, RemoveCommandQuotesBlanksAndStartsWithBareGit) {
    auto located = worktreeItem(Role::worktree, "/src/my app", "/tmp/wt one", 10);
    // The executable of the suggested action becomes gitExecutable(), while the command text still
    // starts with plain git.
    located.suggestedAction =
        UnusedAction::shell("/opt/homebrew/bin/git", {"-C", "/src/my app", "worktree", "remove"});
    const auto fallback =
        worktreeItem(Role::buildOutput, "/src/my app", "/tmp/wt one", 10, "/tmp/wt one/dist");
    // Both paths hold a blank and need quotes. The "--" ends git's options, so a path that begins
    // with a dash is still read as a path.
    const std::string expected = "git -C '/src/my app' worktree remove -- '/tmp/wt one'";

    const auto withWhole = WorktreeRepoModel::build({located})[0].rows[0];
    EXPECT_EQ(withWhole.gitExecutable(), "/opt/homebrew/bin/git");
    EXPECT_EQ(withWhole.removeCommand(), expected);
    // A row without a whole item or a suggested action gives the same command, as the detail holds
    // both paths.
    EXPECT_EQ(WorktreeRepoModel::build({fallback})[0].rows[0].removeCommand(), expected);
}

}  // namespace
}  // namespace velmora
