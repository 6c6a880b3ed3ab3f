// The projects list's search, sorts and totals, and the selection with the
// removal requests it yields.

#include <gtest/gtest.h>

#include "Projects/ProjectCatalog.hpp"
#include "Projects/ProjectSelection.hpp"

namespace velmora {
namespace {

using Status = ProjectBuildFolder::Status;
using Request = ProjectBuildRecheck::Request;

// A fixed moment keeps the ages in these tests independent of the clock, so the 89 and 90 day
// cases stay exactly on their sides of the limit.
const UnusedDate now = UnusedDate(std::chrono::seconds(1'709'294'400));
UnusedDate daysAgo(int64_t days) { return now - std::chrono::seconds(days * 86'400); }

// Leaves the counts of changes and unpushed commits at their defaults. A branch with both a remote
// and an upstream is what keeps the state free of other labels.
ProjectGitState clean() {
    ProjectGitState state;
    state.hasRemote = true;
    state.branch = "main";
    state.upstream = "origin/main";
    return state;
}

// A ready, verified project with one freeable node_modules of `freeable` bytes.
ProjectRecord project(std::string root, int64_t freeable, std::optional<UnusedDate> lastCommit = std::nullopt) {
    ProjectRecord record;
    record.root = root;
    record.phase = ProjectRecord::Phase::ready;
    record.git = clean();
    record.lastCommit = lastCommit;
    // The total equals the build output, so sorting by size and by build output differ only for
    // records whose total a test changes afterwards.
    record.totalBytes = freeable;
    record.folders = {{root + "/node_modules", freeable, Status::freeable()}};
    return record;
}

std::vector<std::string> roots(const std::vector<ProjectRecord>& records) {
    std::vector<std::string> result;
    for (const auto& record : records) result.push_back(record.root);
    return result;
}

TEST(ProjectCatalog, SearchAndSorts) {
    auto unmeasured = project("/h/z", 5);
    // An unknown size is not a size of zero. By size this record comes after the measured zero,
    // yet by build output its 5 bytes still put it ahead.
    unmeasured.totalBytes.reset();
    auto zero = project("/h/zero", 0);
    const std::vector<ProjectRecord> records{
        project("/h/webapp", 10, daysAgo(1)), project("/h/Web/site", 30, daysAgo(365)), project("/h/api", 20),
        unmeasured, zero, project("/h/b", 20)};

    // The api and b projects both have 20 bytes, so the root path decides between them. The query
    // " Web " starts with a wide Unicode space, which has to be trimmed as well, and it matches
    // "/h/Web/site" by its path although the project's name is "site".
    const struct {
        const char* name;
        std::string query;
        ProjectSort::Case sort;
        std::vector<std::string> roots;
    } cases[] = {
        {"blanks keep every project, build output largest first", " \t ", ProjectSort::Case::buildOutput,
         {"/h/Web/site", "/h/api", "/h/b", "/h/webapp", "/h/z", "/h/zero"}},
        {"query trimmed and lowered, name or path", "\u2003Web ", ProjectSort::Case::buildOutput,
         {"/h/Web/site", "/h/webapp"}},
        {"size: unmeasured after zero, ties by root", "", ProjectSort::Case::size,
         {"/h/Web/site", "/h/api", "/h/b", "/h/webapp", "/h/zero", "/h/z"}},
        {"last commit: oldest first, undated by build output", "", ProjectSort::Case::lastCommit,
         {"/h/Web/site", "/h/webapp", "/h/api", "/h/b", "/h/z", "/h/zero"}},
        {"no match", "nothing", ProjectSort::Case::size, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(roots(ProjectCatalog::rows(records, c.query, ProjectSort{c.sort})), c.roots);
    }

    auto unverified = project("/h/u", 100);
    unverified.git = ProjectGitState::unverified("git status failed or timed out", {});
    // The unverified project's folder still has the freeable status, so it counts as build output,
    // 7 + 100 = 107. It adds nothing to the freeable sum, because nothing may be removed from a
    // project git could not verify.
    EXPECT_EQ(ProjectCatalog::buildBytes({project("/h/a", 7), unverified}), 107);
    EXPECT_EQ(ProjectCatalog::freeableBytes({project("/h/a", 7), unverified}), 7);

    EXPECT_EQ(ProjectSort::fromRawValue("lastCommit"), ProjectSort{ProjectSort::Case::lastCommit});
    // Raw values are matched with their exact case, and an unknown one gives an empty result
    // instead of a default sort.
    EXPECT_FALSE(ProjectSort::fromRawValue("LastCommit"));
    EXPECT_EQ(ProjectSort{ProjectSort::Case::buildOutput}.title(), "Build output");
    EXPECT_EQ(ProjectSort{ProjectSort::Case::size}.title(), "Size");
}

TEST(ProjectSelection, ToggleAllIdleAndPrune) {
    auto sizing = project("/h/sizing", 10);
    sizing.phase = ProjectRecord::Phase::checking;
    auto unverified = project("/h/unverified", 10);
    unverified.git = ProjectGitState::unverified("git is not installed", {});
    const auto empty = project("/h/empty", 0);

    ProjectSelection selection;
    // Each record fails for one reason alone: still being checked, not verified, or zero bytes to
    // free. Toggling such a record must leave the selection empty.
    for (const auto& record : {sizing, unverified, empty}) {
        selection.toggle(record);
        EXPECT_TRUE(selection.isEmpty()) << record.root;
    }
    // With no selectable record in the list the answer is false, not true for want of a
    // counterexample.
    EXPECT_FALSE(selection.allSelected({sizing, unverified}));
    selection.toggleAll({sizing, unverified});
    EXPECT_TRUE(selection.isEmpty());

    const auto a = project("/h/a", 10, daysAgo(90));
    const auto b = project("/h/b", 10, daysAgo(89));
    const auto c = project("/h/c", 10);
    selection.toggle(a);
    EXPECT_TRUE(selection.contains("/h/a"));
    auto aInUse = a;
    // Its only folder is now in use, so nothing in the project is freeable and it can no longer be
    // picked.
    aInUse.folders[0].status = Status::inUse({"node (4711)"});
    selection.toggle(aInUse);
    EXPECT_FALSE(selection.contains("/h/a")) << "a picked project that became unselectable is removed";

    selection.ids = {"/h/b", "/h/gone"};
    // Only b is picked among the selectable records, so the toggle adds a and c instead of
    // clearing. The sizing record is passed over, and "/h/gone" stays because it is not among the
    // records given.
    selection.toggleAll({a, b, c, sizing});
    EXPECT_EQ(selection.ids, (std::set<std::string>{"/h/a", "/h/b", "/h/c", "/h/gone"}));
    EXPECT_TRUE(selection.allSelected({a, b, c, sizing}));
    selection.toggleAll({a, b, c, sizing});
    EXPECT_EQ(selection.ids, (std::set<std::string>{"/h/gone"}));

    selection.ids = {"/h/b"};
    // Replaces the selection instead of adding to it, so b disappears. The limit is inclusive: 90
    // days qualifies, 89 does not, and c has no commit date and so is never idle.
    selection.selectIdle({a, b, c}, now, 90);
    EXPECT_EQ(selection.ids, (std::set<std::string>{"/h/a"}));

    selection.ids = {"/h/a", "/h/b", "/h/gone"};
    // Drops ids that are missing from the list as well as those whose project became unselectable,
    // here "/h/gone" and a.
    selection.prune({aInUse, b});
    EXPECT_EQ(selection.ids, (std::set<std::string>{"/h/b"}));
}

TEST(ProjectSelection, PlanRequestsKeepOutermostFolders) {
    // Of these folders only app/build may be requested. The cache lies inside it, "/h/p" is the
    // project itself, the path with ".." leaves the project, and dist is tracked.
    auto app = project("/h/p", 0);
    app.folders = {{"/h/p/app/build", 100, Status::freeable()},
                   {"/h/p/app/build/cache", 40, Status::freeable()},
                   {"/h/p", 5, Status::freeable()},
                   {"/h/p/../x/node_modules", 5, Status::freeable()},
                   {"/h/p/dist", 9, Status::tracked()}};
    auto inner = project("/h/p/app", 0);
    inner.folders = {{"/h/p/app/build", 120, Status::freeable()}, {"/h/p/app/node_modules", 7, Status::freeable()}};
    const std::vector<ProjectRecord> records{app, inner};

    ProjectSelection selection;
    selection.ids = {"/h/p", "/h/p/app"};
    // Both projects list app/build, and it is requested once, under the first record. The inner
    // project then contributes only its node_modules.
    EXPECT_EQ(selection.planRequests(records),
              (std::vector<Request>{{"/h/p", "/h/p/app/build"}, {"/h/p/app", "/h/p/app/node_modules"}}));
    // The shared folder counts once and with the inner record's 120 bytes, not the 100 of the
    // outer one: 120 + 7 = 127.
    EXPECT_EQ(selection.summary(records), (ProjectSelection::Summary{127, 2, 2}));

    selection.ids = {"/h/p"};
    EXPECT_EQ(selection.planRequests(records), (std::vector<Request>{{"/h/p", "/h/p/app/build"}}));
    // The 120 bytes come from the inner record although that project is not selected, so the total
    // for a folder does not depend on which of its projects is picked.
    EXPECT_EQ(selection.summary(records), (ProjectSelection::Summary{120, 1, 1}));
}

}  // namespace
}  // namespace velmora
