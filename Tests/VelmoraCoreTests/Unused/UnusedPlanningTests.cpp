/*
 * Follows unused items from a written report through catalog and selection to a reclaim plan. The
 * steps depend on their order: the report and the kept worktree must be stored before the catalog
 * reads them, and the plan takes its paths from the selection. Two filters act at different
 * points, since kept and nested items drop out in the selection while protected ones are held back
 * by the builder.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Action/ReclaimPlanBuilder.hpp"
#include "IndexStore/IndexStore.hpp"
#include "ScanFixture.hpp"
#include "TestSupport.hpp"
#include "Unused/UnusedSelection.hpp"
#include "Unused/UnusedStore.hpp"
#include "UnusedItemFixture.hpp"

namespace velmora {
namespace {

using test::plainItem;

// The road from a stored unused report to a reclaim plan: the catalog over
// the scan's stored items and kept worktrees, a selection of everything, and
// the plan built from the selection's paths.
TEST(UnusedPlanning, SelectionPathsBecomePlanItemsInOrderWithProtectedOnesWithheld) {
    test::TempDir dir;
    IndexStore store(dir / "index.sqlite");
    test::writeRecords(store, "S", "/u", 0, 3);

    auto image = plainItem(UnusedKind::unreferencedDockerImage, "docker://sha256/aa", 200);
    image.suggestedAction = UnusedAction::shell("/usr/bin/docker", {"image", "rm", "sha256:aa"});
    const std::vector<UnusedItem> items = {
        plainItem(UnusedKind::staleDocument, "/u/Documents/a.pdf", 300),
        plainItem(UnusedKind::inactiveProjectBuild, "/u/code/p/node_modules", 1000),
        plainItem(UnusedKind::staleDocument, "/u/code/p/node_modules/x.pdf", 50),
        plainItem(UnusedKind::staleDocument, "/u/Secret/b.pdf", 40),
        image,
        test::worktreeItem(WorktreeDetail::Role::worktree, "/r/app", "/w/one", 500),
        test::worktreeItem(WorktreeDetail::Role::worktree, "/r/app", "/w/kept", 900),
    };
    UnusedReport report;
    // The same scan id is needed for reading the items back and for building the plan.
    report.summary.scanId = "S";
    report.summary.computedAt = test::fixtureDay();
    report.summary.itemCount = static_cast<std::int64_t>(items.size());
    report.items = items;
    UnusedStore::writeUnusedReport(store, report);
    UnusedStore::keepUnused(store, "/r/app", "/w/kept", test::fixtureDay());

    // Protection is left empty here so that /u/Secret/b.pdf gets through the selection and reaches
    // the builder.
    const UnusedCatalog catalog(UnusedStore::unusedItems(store, "S"), UnusedStore::keptUnused(store),
                                ProtectionList::empty());
    ASSERT_NE(catalog.entry("worktree.kept|/w/kept"), nullptr);
    EXPECT_TRUE(catalog.entry("worktree.kept|/w/kept")->isKept);
    UnusedSelection selection;
    selection.toggleEverything(catalog);
    const auto paths = selection.planPaths(catalog);
    // Five of seven paths remain, without the nested x.pdf and the kept worktree. The order is not
    // purely by size: the 200 byte image comes after the 40 byte b.pdf.
    EXPECT_EQ(paths, (std::vector<std::string>{"/u/code/p/node_modules", "/w/one", "/u/Documents/a.pdf",
                                               "/u/Secret/b.pdf", "docker://sha256/aa"}));

    ProtectionList protection;
    protection.protected_.push_back({"/u/Secret", test::fixtureDay()});
    const ReclaimPlanBuilder builder(store, protection);
    const auto plan = builder.buildUnused("S", paths);
    std::vector<std::string> planned;
    for (const auto& item : plan.items) planned.push_back(item.path);
    EXPECT_EQ(planned,
              (std::vector<std::string>{
                  ReclaimPlanItem::fileURL("/u/code/p/node_modules"), ReclaimPlanItem::fileURL("/w/one"),
                  ReclaimPlanItem::fileURL("/u/Documents/a.pdf"), "docker://local/sha256/aa"}));
    // Stops the test here on a wrong count, because the next line indexes the first element.
    ASSERT_EQ(plan.protectedItems.size(), 1u);
    EXPECT_EQ(plan.protectedItems[0].item.path, ReclaimPlanItem::fileURL("/u/Secret/b.pdf"));
    std::int64_t plannedBytes = 0;
    for (const auto& item : plan.items) plannedBytes += item.sizeBytes;
    // Selected are 1000 + 500 + 300 + 40 + 200 = 2040 bytes, and the plan holds 2000, the
    // difference being the protected b.pdf.
    EXPECT_EQ(plannedBytes, selection.summary(catalog).bytes - 40);
}

}  // namespace
}  // namespace velmora
