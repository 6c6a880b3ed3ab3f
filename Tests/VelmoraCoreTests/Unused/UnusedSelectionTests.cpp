/*
 * Checks a selection of catalog entries, held as a set of ids, and what it yields for a plan. The
 * ids may include blocked entries or ones the catalog does not have, so most operations take the
 * catalog, a group or a list and work on its selectable entries. Toggles and check states change
 * or describe the set; planPaths and summary then resolve it against a catalog, leave out what
 * lies inside a planned folder and add up the bytes. Catalogs are built from small items whose
 * falling sizes fix their order.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Unused/UnusedSelection.hpp"
#include "UnusedItemFixture.hpp"

namespace velmora {
namespace {

using test::blockerSignal;
using test::plainItem;
using CheckState = UnusedSelection::CheckState;

// The defaults, high confidence and confirm, make an entry that the high-confidence selection
// accepts. A test that wants it skipped changes one of the two.
UnusedItem document(std::string path, std::int64_t size, UnusedConfidence confidence = UnusedConfidence::high,
                    ReclaimSafety safety = ReclaimSafety::confirm) {
    return plainItem(UnusedKind::staleDocument, std::move(path), size, confidence, safety);
}

// Takes the item by value, so the caller's own item stays unblocked. The added blocker signal is
// what makes the entry unselectable.
UnusedItem blocked(UnusedItem item) {
    item.signals.push_back(blockerSignal("Open in an app"));
    return item;
}

// An entry id is the kind's raw name, a bar and the path. The same path under another kind is
// therefore another id.
const std::string docA = "staleDocument|/d/a";
const std::string docB = "staleDocument|/d/b";
const std::string docC = "staleDocument|/d/c";

// Three selectable documents, one blocked document, one blocked download.
UnusedCatalog documents() {
    return UnusedCatalog(
        {document("/d/a", 30), document("/d/b", 20), document("/d/c", 10), blocked(document("/d/x", 5)),
         blocked(plainItem(UnusedKind::neverOpenedDownload, "/dl/y", 7))},
        {}, ProtectionList::empty());
}

TEST(UnusedSelection, ToggleAddsOnlySelectableEntriesButAlwaysRemoves) {
    const auto catalog = documents();
    // Refers into the catalog, which must outlive the reference.
    const UnusedEntry& blockedEntry = *catalog.entry("staleDocument|/d/x");
    UnusedSelection selection;
    selection.toggle(blockedEntry);
    EXPECT_TRUE(selection.isEmpty());
    // Unlike toggle, set does not look at whether an entry is selectable, so a blocked id can get
    // in.
    selection.set({blockedEntry.id}, true);
    EXPECT_TRUE(selection.contains(blockedEntry.id));
    // The blocked id is in the set but adds no bytes and no count, so the summary equals an empty
    // one.
    EXPECT_EQ(selection.summary(catalog), UnusedSelection::Summary{});
    // Removing needs no check, otherwise a blocked entry could not be taken out again this way.
    selection.toggle(blockedEntry);
    EXPECT_TRUE(selection.isEmpty());

    selection.toggle(*catalog.entry(docA));
    EXPECT_EQ(selection.ids, (std::set<std::string>{docA}));
    selection.toggle(*catalog.entry(docA));
    EXPECT_TRUE(selection.isEmpty());
}

TEST(UnusedSelection, GroupStatesAndGroupToggles) {
    const auto catalog = documents();
    const auto& group = *catalog.group(UnusedKindGroup::documents);
    // Holds one of the three selectable documents and the blocked one. The blocked id counts
    // neither for the state nor for the number, hence some and 1.
    UnusedSelection selection(std::set<std::string>{docB, "staleDocument|/d/x"});
    EXPECT_EQ(selection.state(group), CheckState::some);
    EXPECT_EQ(selection.selectedCount(group), 1);

    // A partly selected group is filled first, not cleared: /d/a and /d/c join /d/b, which gives
    // all and 3.
    selection.toggleGroup(group);
    EXPECT_EQ(selection.state(group), CheckState::all);
    EXPECT_EQ(selection.selectedCount(group), 3);
    // A full group is cleared of its selectable ids. The blocked id was not put there by the
    // toggle and stays.
    selection.toggleGroup(group);
    EXPECT_EQ(selection.state(group), CheckState::none);
    EXPECT_EQ(selection.ids, (std::set<std::string>{"staleDocument|/d/x"}));

    // A group without selectable entries is none and its toggle changes nothing.
    const auto& downloads = *catalog.group(UnusedKindGroup::downloads);
    UnusedSelection empty;
    EXPECT_EQ(empty.state(downloads), CheckState::none);
    empty.toggleGroup(downloads);
    EXPECT_TRUE(empty.isEmpty());

    // An id listed twice counts twice.
    EXPECT_EQ(UnusedSelection(std::set<std::string>{docA}).state({docA, docA}), CheckState::all);
    // Two of the three listed ids are selected, because docA counts at both places, so this is
    // some.
    EXPECT_EQ(UnusedSelection(std::set<std::string>{docA}).state({docA, docB, docA}), CheckState::some);
    // An empty list is none, although all of its zero ids are selected.
    EXPECT_EQ(UnusedSelection().state(std::vector<std::string>{}), CheckState::none);
}

TEST(UnusedSelection, ToggleAllOfAFilteredListLeavesOtherIDsAlone) {
    const auto catalog = documents();
    const auto& group = *catalog.group(UnusedKindGroup::documents);
    // Largest first gives /d/a with 30 and /d/b with 20 as the first two rows. /d/c is left out of
    // the filtered list below and stands for an entry the filter hides.
    const auto visible = UnusedCatalog::rows(group.entries, "/d/", UnusedCatalog::Sort::largest);
    const std::vector<UnusedEntry> filtered = {visible[0], visible[1], *catalog.entry("staleDocument|/d/x")};
    UnusedSelection selection(std::set<std::string>{docC, "elsewhere"});
    // The selected docC is not in the list, so it does not help, and neither docA nor docB is
    // selected yet.
    EXPECT_FALSE(selection.allSelected(filtered));
    selection.toggleAll(filtered);
    EXPECT_EQ(selection.ids, (std::set<std::string>{docA, docB, docC, "elsewhere"}));
    // The list also holds the blocked /d/x, which was not added. It must not keep the list from
    // counting as fully selected, or the next toggle could never clear it.
    EXPECT_TRUE(selection.allSelected(filtered));
    selection.toggleAll(filtered);
    EXPECT_EQ(selection.ids, (std::set<std::string>{docC, "elsewhere"}));
    // With nothing selectable in the list the answer is false, not true for want of a
    // counterexample.
    EXPECT_FALSE(
        UnusedSelection().allSelected(std::vector<UnusedEntry>{*catalog.entry("staleDocument|/d/x")}));
}

TEST(UnusedSelection, ToggleEverything) {
    const UnusedCatalog nothingSelectable({blocked(document("/d/x", 5))}, {}, ProtectionList::empty());
    UnusedSelection kept(std::set<std::string>{"other"});
    EXPECT_FALSE(kept.allSelected(nothingSelectable));
    // Nothing can be added here, and the unrelated id must survive the toggle.
    kept.toggleEverything(nothingSelectable);
    EXPECT_EQ(kept.ids, (std::set<std::string>{"other"}));

    const auto catalog = documents();
    // Starts with one of three documents and an id the catalog does not have.
    UnusedSelection selection(std::set<std::string>{docA, "gone|/old"});
    EXPECT_FALSE(selection.allSelected(catalog));
    selection.toggleEverything(catalog);
    EXPECT_EQ(selection.ids, (std::set<std::string>{docA, docB, docC, "gone|/old"}));
    EXPECT_TRUE(selection.allSelected(catalog));
    // Once all is selected the toggle empties the whole set, the unknown id included. This differs
    // from toggleAll on a list, which removes only the ids of that list.
    selection.toggleEverything(catalog);
    EXPECT_TRUE(selection.isEmpty());
}

TEST(UnusedSelection, HighConfidenceSelectionSkipsMediumAndDestructiveEntries) {
    const UnusedCatalog catalog(
        {document("/d/high", 30), document("/d/medium", 20, UnusedConfidence::medium),
         document("/d/destructive", 10, UnusedConfidence::high, ReclaimSafety::destructive),
         blocked(document("/d/blocked", 40))},
        {}, ProtectionList::empty());
    // The blocked entry is the largest and has high confidence, but is not selectable. Medium and
    // destructive entries are left to a deliberate choice.
    EXPECT_EQ(UnusedSelection::highConfidenceIDs(catalog),
              (std::vector<std::string>{"staleDocument|/d/high"}));
    UnusedSelection selection(std::set<std::string>{"staleDocument|/d/medium"});
    // Replaces the selection instead of adding to it, so the medium id chosen before is gone.
    selection.selectHighConfidence(catalog);
    EXPECT_EQ(selection.ids, (std::set<std::string>{"staleDocument|/d/high"}));
}

TEST(UnusedSelection, PruneDropsWhatBecameProtectedOrDisappeared) {
    const std::vector<UnusedItem> items = {document("/d/a", 30), document("/d/b", 20), document("/d/c", 10)};
    const UnusedCatalog before(items, {}, ProtectionList::empty());
    UnusedSelection selection(std::set<std::string>{docA, docB, "gone|/old"});
    // The unknown id resolves to no entry, so two entries with 30 + 20 = 50 bytes are counted, not
    // three.
    EXPECT_EQ(selection.summary(before), (UnusedSelection::Summary{50, 2, 1, false}));

    ProtectionList list;
    // Protecting /d/b takes it out of what the second catalog offers, though both catalogs get the
    // same items. The selection notices only when prune is called with the new catalog.
    list.protected_.push_back({"/d/b", test::fixtureDay()});
    const UnusedCatalog after(items, {}, list);
    selection.prune(after);
    EXPECT_EQ(selection.ids, (std::set<std::string>{docA}));
    EXPECT_EQ(selection.summary(after), (UnusedSelection::Summary{30, 1, 1, false}));
}

TEST(UnusedSelection, AFolderIsPlannedAloneWithWhatLiesInsideIt) {
    auto folder = plainItem(UnusedKind::inactiveProjectBuild, "/u/code/p/node_modules", 1000);
    folder.safety = ReclaimSafety::destructive;
    const auto inside = document("/u/code/p/node_modules/big.pdf", 100);
    // Shares the folder's name as a prefix without lying inside it, so a plain prefix test would
    // wrongly drop it.
    const auto sibling = document("/u/code/p/node_modules2", 5);
    const UnusedCatalog catalog({inside, folder, sibling}, {}, ProtectionList::empty());
    UnusedSelection selection(std::set<std::string>{inside.id(), folder.id()});
    EXPECT_EQ(selection.planPaths(catalog), (std::vector<std::string>{"/u/code/p/node_modules"}));
    // The file's 100 bytes are part of the folder's 1000 and are not added again, but both entries
    // still count as selected. The flag is true because the folder is destructive.
    EXPECT_EQ(selection.summary(catalog), (UnusedSelection::Summary{1000, 2, 2, true}));

    selection.set({sibling.id()}, true);
    EXPECT_EQ(selection.planPaths(catalog),
              (std::vector<std::string>{"/u/code/p/node_modules", "/u/code/p/node_modules2"}));
}

// A planned folder takes along whatever lies below it at any depth, and only
// that: a place that merely starts with its name, or has its length, stays.
TEST(UnusedSelection, APlannedFolderTakesAlongEveryDepthBelowItAndNothingBeside) {
    struct Case {
        std::string path;
        bool planned;
    };
    // Rows are grouped by what a wrong comparison would confuse: a prefix without a following
    // slash, another place of the same length, and a parent shorter by one letter.
    const std::vector<Case> cases{
        {"/u/a", true},                        // a folder
        {"/u/a/b", false},                     // one level below it
        {"/u/a/b/c/d/e.pdf", false},           // several levels below it
        {"/u/ab/x.pdf", true},                 // beside it, its name a prefix
        {"/u/a.pdf", true},                    // beside it, its name a prefix
        {"/w/abcd", true},                     // a folder
        {"/w/abce/f.pdf", true},               // under a place of the same length
        {"/w/abcd2/f.pdf", true},              // under a longer place with its name as prefix
        {"/x/long/folder/name", true},         // a deeper folder
        {"/x/long/folder/name/in/it", false},  // below it
        {"/x/long/folder/nam/e", true},        // under a shorter place
        {"/", true},                           // the root names no folder that takes anything
    };
    std::vector<UnusedItem> items;
    std::set<std::string> ids;
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Sizes fall with the table's order, so the catalog keeps it.
        items.push_back(document(cases[i].path, static_cast<std::int64_t>(1000 - i)));
        // The path was given to the item, so the id is taken from the stored item, which is also
        // what the catalog will see.
        ids.insert(items.back().id());
        // Kept as a list, since planPaths must return the paths in catalog order and not merely
        // the right ones.
        if (cases[i].planned) expected.push_back(cases[i].path);
    }
    const UnusedCatalog catalog(items, {}, ProtectionList::empty());
    const UnusedSelection selection(ids);
    EXPECT_EQ(selection.planPaths(catalog), expected);
    // Nine of the twelve rows are planned, at indexes that add up to 54, so the sum is 9000 - 54 =
    // 8946. The count in the summary is still twelve, as nested entries are selected too.
    std::int64_t bytes = 0;
    for (std::size_t i = 0; i < cases.size(); ++i)
        bytes += cases[i].planned ? 1000 - static_cast<std::int64_t>(i) : 0;
    EXPECT_EQ(selection.summary(catalog),
              (UnusedSelection::Summary{bytes, static_cast<std::int64_t>(cases.size()), 1, false}));
}

TEST(UnusedSelection, APathSharedByTwoEntriesIsPlannedOnce) {
    const auto asDocument = document("/u/file.iso", 70);
    const auto asDownload = plainItem(UnusedKind::neverOpenedDownload, "/u/file.iso", 70);
    const UnusedCatalog catalog({asDocument, asDownload}, {}, ProtectionList::empty());
    UnusedSelection selection;
    selection.toggleEverything(catalog);
    // The two ids differ by kind but name one file. It must be planned once and its 70 bytes
    // counted once, while the entry count stays 2.
    EXPECT_EQ(selection.planPaths(catalog), (std::vector<std::string>{"/u/file.iso"}));
    EXPECT_EQ(selection.summary(catalog), (UnusedSelection::Summary{70, 2, 2, false}));
}

TEST(UnusedSelection, PseudoPathsAreNeverDroppedAsNested) {
    const auto image = plainItem(UnusedKind::unreferencedDockerImage, "docker://sha256/aa", 10);
    // Looks like a child of the first image, but a pseudo-path is no folder, so both must be
    // planned.
    const auto inImage = plainItem(UnusedKind::oldSimulatorRuntime, "docker://sha256/aa/bb", 20);
    const auto root = plainItem(UnusedKind::staleDocument, "/big", 30);
    const auto underRoot = plainItem(UnusedKind::neverOpenedDownload, "/big/x", 40);
    const UnusedCatalog catalog({image, inImage, root, underRoot}, {}, ProtectionList::empty());
    UnusedSelection selection;
    selection.toggleEverything(catalog);
    const auto paths = selection.planPaths(catalog);
    // Compared as sets, because order is not the point here. Of the four selected entries only
    // /big/x is dropped, as it lies in the real folder /big.
    EXPECT_EQ(std::set<std::string>(paths.begin(), paths.end()),
              (std::set<std::string>{"docker://sha256/aa", "docker://sha256/aa/bb", "/big"}));
}

TEST(UnusedSelection, WorktreeEntriesPlanTheirItemsInCatalogOrder) {
    using Role = WorktreeDetail::Role;
    auto whole = test::worktreeItem(Role::worktree, "/r/app", "/w/one", 500);
    auto blockedWhole = test::worktreeItem(Role::worktree, "/r/app", "/w/two", 90);
    blockedWhole.signals.push_back(blockerSignal("Unpushed commits"));
    const auto buildA = test::worktreeItem(Role::buildOutput, "/r/app", "/w/two", 40, "/w/two/node_modules");
    const auto buildB = test::worktreeItem(Role::buildOutput, "/r/app", "/w/two", 30, "/w/two/dist");
    // Has no worktree path and no size, and is planned under its repository, /r/app.
    auto prune = test::worktreeItem(Role::pruneEntries, "/r/app", "", 0);
    const UnusedCatalog catalog({buildA, whole, blockedWhole, buildB, prune}, {}, ProtectionList::empty());
    UnusedSelection selection;
    selection.toggleGroup(*catalog.group(UnusedKindGroup::worktrees));
    // Five items give three selected entries. The blocked worktree /w/two is not among them, but
    // its build outputs can still be chosen.
    EXPECT_EQ(selection.count(), 3);
    EXPECT_EQ(selection.planPaths(catalog),
              (std::vector<std::string>{"/w/one", "/r/app", "/w/two/node_modules", "/w/two/dist"}));
    // 500 + 40 + 30 + 0 = 570. The 90 bytes of the blocked worktree stay out.
    EXPECT_EQ(selection.summary(catalog), (UnusedSelection::Summary{570, 3, 1, false}));
}

TEST(UnusedSelection, AnEmptySelectionPlansNothing) {
    const auto catalog = documents();
    const UnusedSelection selection;
    EXPECT_TRUE(selection.entries(catalog).empty());
    EXPECT_TRUE(selection.planItems(catalog).empty());
    EXPECT_EQ(selection.summary(catalog), UnusedSelection::Summary{});
}

}  // namespace
}  // namespace velmora
