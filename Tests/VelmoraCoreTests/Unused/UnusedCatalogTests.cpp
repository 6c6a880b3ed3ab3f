/*
 * Checks with GoogleTest how a list of unused items becomes a catalog of groups and entries, and
 * how those entries are then looked up, filtered and sorted. A typical test builds items with the
 * fixture helpers, passes them to `UnusedCatalog` with the keys of kept worktrees and a
 * `ProtectionList`, then compares ids, sizes and blocker labels. Ids are the thread through it: a
 * plain entry is "kind|path", while a worktree entry has a prefix that tells what can be done with
 * it, such as "worktree.remove|". Sizes count toward totals only for entries that can be selected,
 * so many expected totals are smaller than the sum of the items. The tests share no state, and
 * dates are offsets in days from `fixtureDay()`, so results don't depend on the clock.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Model/L10n.hpp"
#include "Unused/UnusedAge.hpp"
#include "Unused/UnusedCatalog.hpp"
#include "Unused/UnusedKeepKey.hpp"
#include "UnusedItemFixture.hpp"

namespace velmora {
namespace {

using Role = WorktreeDetail::Role;
using test::blockerSignal;
using test::fixtureDay;
using test::plainItem;
using test::worktreeItem;

// Keeps the order of the entries and any repeated id, so a comparison with its result checks
// sorting as well as membership.
std::vector<std::string> ids(const std::vector<UnusedEntry>& entries) {
    std::vector<std::string> out;
    for (const auto& e : entries) out.push_back(e.id);
    return out;
}

// Every id the catalog's entries have, once.
std::set<std::string> idsOf(const UnusedCatalog& catalog) {
    // A set loses the group order and merges repeated ids, which suits loops that look each id up
    // again through `entry()`.
    std::set<std::string> out;
    for (const auto& g : catalog.groups) {
        for (const auto& e : g.entries) out.insert(e.id);
    }
    return out;
}

std::vector<UnusedKindGroup> groupOrder(const UnusedCatalog& catalog) {
    std::vector<UnusedKindGroup> out;
    for (const auto& g : catalog.groups) out.push_back(g.id);
    return out;
}

// Takes the paths by value so that they can be moved into the list. Each gets the same fixture
// date, as the tests here depend on the paths alone.
ProtectionList protecting(std::vector<std::string> paths) {
    ProtectionList list;
    for (auto& p : paths) list.protected_.push_back({std::move(p), fixtureDay()});
    return list;
}

UnusedItem dockerImage(std::string id, std::int64_t size) {
    auto item = plainItem(UnusedKind::unreferencedDockerImage, "docker://" + id, size);
    item.suggestedAction = UnusedAction::shell("/usr/bin/docker", {"image", "rm", id});
    return item;
}

TEST(UnusedKindGroup, TableOfNamesKindsLinesAndCategories) {
    EXPECT_EQ(allUnusedKindGroups().front(), UnusedKindGroup::worktrees);
    // Goes from kind to group and back: the group a kind maps to must list that kind exactly once.
    // A kind added to one direction of the table but not the other fails here, and the streamed
    // raw value tells which one.
    for (auto kind : allUnusedKinds()) {
        const auto kindsOfGroup = kinds(unusedKindGroup(kind));
        EXPECT_EQ(std::count(kindsOfGroup.begin(), kindsOfGroup.end(), kind), 1) << rawValue(kind);
    }
    EXPECT_EQ(kinds(UnusedKindGroup::worktrees),
              (std::vector<UnusedKind>{UnusedKind::staleWorktree, UnusedKind::worktreeBuildOutput,
                                       UnusedKind::prunableWorktree}));
    EXPECT_EQ(kinds(UnusedKindGroup::simulators),
              (std::vector<UnusedKind>{UnusedKind::oldSimulatorRuntime, UnusedKind::oldSimulatorDevice}));
    EXPECT_EQ(displayName(UnusedKindGroup::iosBackups), "iOS backups");
    EXPECT_EQ(category(UnusedKindGroup::downloads), Category::media);
    EXPECT_EQ(category(UnusedKindGroup::iosBackups), Category::systemData);
    // The day counts in the lines below come from the thresholds passed in, so a change to the
    // standard values changes these texts too.
    const auto& standard = UnusedThresholds::standard();
    EXPECT_EQ(line(UnusedKindGroup::inactiveBuilds, standard),
              "node_modules, target and similar in projects idle 90+ days");
    EXPECT_EQ(line(UnusedKindGroup::apps, standard), "Apps not opened in 90 days");
    EXPECT_EQ(line(UnusedKindGroup::documents, standard), "Large documents not opened in 180 days");
    EXPECT_EQ(unusedKindGroupFromRaw("iosBackups"), UnusedKindGroup::iosBackups);
    // Raw names match by exact case, and an unknown one gives nothing instead of a default group.
    EXPECT_EQ(unusedKindGroupFromRaw("IOSBackups"), std::nullopt);
    EXPECT_EQ(title(WorktreeTab::freeBuild), "Free build folders");
    EXPECT_EQ(worktreeTabFromRaw("nothingToDo"), WorktreeTab::nothingToDo);
    EXPECT_EQ(UnusedCatalog::sortFromRaw("oldest"), UnusedCatalog::Sort::oldest);
}

TEST(UnusedCatalog, NoItemsGiveAnEmptyCatalog) {
    const UnusedCatalog catalog({}, {}, ProtectionList::empty());
    EXPECT_TRUE(catalog.isEmpty());
    EXPECT_EQ(catalog.totalBytes(), 0);
    EXPECT_EQ(catalog.itemCount(), 0);
    // Looking up an unknown id gives a null pointer, so callers have to check before they
    // dereference.
    EXPECT_EQ(catalog.entry("staleDocument|/x"), nullptr);
}

TEST(UnusedCatalog, GroupsEveryKindBySizeWithTableOrderBetweenEqualTotals) {
    // The largest item of the whole list is blocked. If its 9000 bytes counted, documents would
    // come first among the groups instead of third.
    auto blocked = plainItem(UnusedKind::staleDocument, "/u/Documents/huge.mov", 9000);
    blocked.signals.push_back(blockerSignal("Open in an app"));
    const std::vector<UnusedItem> items = {
        plainItem(UnusedKind::neverOpenedDownload, "/u/Downloads/a.dmg", 300),
        plainItem(UnusedKind::inactiveProjectBuild, "/u/code/p/node_modules", 700),
        plainItem(UnusedKind::oldSimulatorRuntime, "simruntime://iOS-16", 120),
        plainItem(UnusedKind::oldSimulatorDevice, "/u/Sim/Devices/X", 80),
        dockerImage("sha256:aa", 150),
        plainItem(UnusedKind::oldIOSBackup, "/u/Backup/1", 50),
        plainItem(UnusedKind::unlaunchedApp, "/Applications/B.app", 100),
        plainItem(UnusedKind::unlaunchedApp, "/Applications/A.app", 50),
        plainItem(UnusedKind::staleDocument, "/u/Documents/b.pdf", 400),
        blocked,
        worktreeItem(Role::worktree, "/u/code/app", "/u/wt/one", 500),
    };
    const UnusedCatalog catalog(items, {}, ProtectionList::empty());

    // Groups go by their selectable bytes, largest first. Simulators reach 200 from two kinds (120
    // + 80) and so precede docker. Docker and apps tie at 150 (apps are 100 + 50), and there the
    // fixed order of the group table decides.
    EXPECT_EQ(groupOrder(catalog),
              (std::vector<UnusedKindGroup>{UnusedKindGroup::inactiveBuilds, UnusedKindGroup::worktrees,
                                            UnusedKindGroup::documents, UnusedKindGroup::downloads,
                                            UnusedKindGroup::simulators, UnusedKindGroup::docker,
                                            UnusedKindGroup::apps, UnusedKindGroup::iosBackups}));
    // The count takes in the blocked document, while the total below leaves it out: 11 items, but
    // only 400 bytes for documents.
    EXPECT_EQ(catalog.itemCount(), 11);
    EXPECT_EQ(catalog.totalBytes(), 700 + 500 + 400 + 300 + 200 + 150 + 150 + 50);

    const auto* documents = catalog.group(UnusedKindGroup::documents);
    ASSERT_NE(documents, nullptr);
    // Within a group the full size decides the order, blocked or not. The 9000 byte entry is
    // therefore listed first although it adds nothing to the group's total and is missing from its
    // selectable ids.
    EXPECT_EQ(ids(documents->entries), (std::vector<std::string>{"staleDocument|/u/Documents/huge.mov",
                                                                 "staleDocument|/u/Documents/b.pdf"}));
    EXPECT_FALSE(documents->entries[0].isSelectable);
    EXPECT_EQ(documents->entries[0].blockerLabels(), (std::vector<std::string>{"Open in an app"}));
    EXPECT_EQ(documents->totalBytes, 400);
    EXPECT_EQ(documents->selectableIDs(), (std::vector<std::string>{"staleDocument|/u/Documents/b.pdf"}));

    const auto& app = catalog.group(UnusedKindGroup::apps)->entries[0];
    EXPECT_EQ(app.role, UnusedEntry::Role::item);
    EXPECT_EQ(app.title, "Item /Applications/B.app");
    EXPECT_EQ(app.lastUsed, fixtureDay(-100));
    // Only worktree entries belong to a tab; for an ordinary item the optional stays empty.
    EXPECT_FALSE(app.worktreeTab);
    EXPECT_EQ(app.item(), items[6]);
    EXPECT_EQ(catalog.entry("unlaunchedApp|/Applications/A.app")->bytes, 50);
}

// The item of 20 bytes leads. The two of 10 bytes arrive as c, a and must come out as a, c, which
// shows that the tie is settled by id and not by arrival.
TEST(UnusedCatalog, EqualSizesInAGroupFollowTheirIDs) {
    const UnusedCatalog catalog(
        {plainItem(UnusedKind::staleDocument, "/d/c", 10), plainItem(UnusedKind::staleDocument, "/d/a", 10),
         plainItem(UnusedKind::staleDocument, "/d/b", 20)},
        {}, ProtectionList::empty());
    EXPECT_EQ(ids(catalog.groups[0].entries),
              (std::vector<std::string>{"staleDocument|/d/b", "staleDocument|/d/a", "staleDocument|/d/c"}));
}

// The simulators group holds two kinds: equal sizes follow the whole ids,
// kind first, never the paths alone.
TEST(UnusedCatalog, EqualSizesOfTwoKindsFollowTheirWholeIDs) {
    struct Case {
        const char* name;
        std::vector<UnusedItem> items;
        std::vector<std::string> order;
    };
    // "oldSimulatorDevice" sorts before "oldSimulatorRuntime" as text, although the group's table
    // lists the runtime kind first. In the last case the three entries of 10 bytes come out as y,
    // b, c: by path alone y would be last of them, but its kind puts it first. Then follows z with
    // 5 bytes.
    const std::vector<Case> cases = {
        {"the device's path is the later",
         {plainItem(UnusedKind::oldSimulatorRuntime, "/s/a", 10),
          plainItem(UnusedKind::oldSimulatorDevice, "/s/b", 10)},
         {"oldSimulatorDevice|/s/b", "oldSimulatorRuntime|/s/a"}},
        {"one path, two kinds",
         {plainItem(UnusedKind::oldSimulatorRuntime, "/s/a", 10),
          plainItem(UnusedKind::oldSimulatorDevice, "/s/a", 10)},
         {"oldSimulatorDevice|/s/a", "oldSimulatorRuntime|/s/a"}},
        {"sizes first, then kinds, then paths",
         {plainItem(UnusedKind::oldSimulatorRuntime, "/s/c", 10),
          plainItem(UnusedKind::oldSimulatorDevice, "/s/z", 5),
          plainItem(UnusedKind::oldSimulatorRuntime, "/s/b", 10),
          plainItem(UnusedKind::oldSimulatorDevice, "/s/y", 10)},
         {"oldSimulatorDevice|/s/y", "oldSimulatorRuntime|/s/b", "oldSimulatorRuntime|/s/c",
          "oldSimulatorDevice|/s/z"}},
    };
    for (const auto& c : cases) {
        const UnusedCatalog catalog(c.items, {}, ProtectionList::empty());
        ASSERT_EQ(catalog.groups.size(), 1u) << c.name;
        EXPECT_EQ(ids(catalog.groups[0].entries), c.order) << c.name;
        // Sorting the rows again by size with an empty query has to reproduce the catalog's own
        // order, otherwise a list would jump when that sort is chosen.
        EXPECT_EQ(ids(UnusedCatalog::rows(catalog.groups[0].entries, "", UnusedCatalog::Sort::largest)),
                  c.order)
            << c.name;
    }
}

// A catalog built from a shared list points each entry at its item in the
// list, copying none; an entry copied out keeps the list alive once the
// catalog and every other holder are gone; a copy of a catalog finds its
// own entries.
TEST(UnusedCatalog, EntriesShareTheListTheyAreBuiltFrom) {
    auto list = std::make_shared<const std::vector<UnusedItem>>(
        std::vector<UnusedItem>{plainItem(UnusedKind::staleDocument, "/d/a", 10),
                                plainItem(UnusedKind::neverOpenedDownload, "/u/b", 30),
                                plainItem(UnusedKind::staleDocument, "/d/c", 20)});
    // Held in an optional so that the catalog can be destroyed in the middle of the test while
    // copies of its contents live on.
    std::optional<UnusedCatalog> catalog = UnusedCatalog::sharing(list, {}, ProtectionList::empty());
    for (std::size_t at = 0; at < list->size(); ++at) {
        const auto* e = catalog->entry((*list)[at].id());
        ASSERT_NE(e, nullptr) << at;
        ASSERT_EQ(e->items.size(), 1u) << at;
        // Compares addresses, not values: an entry that held an equal copy of its item would pass
        // the next check but fail this one.
        EXPECT_EQ(&e->items.front(), &(*list)[at]) << at;
        EXPECT_EQ(e->item(), (*list)[at]) << at;
    }

    const UnusedCatalog copy = *catalog;
    const auto* copied = copy.entry("staleDocument|/d/c");
    ASSERT_NE(copied, nullptr);
    // The copy's index must lead into the copy's own groups. An index that still pointed into the
    // source catalog would dangle after the reset below. The entry is first in its group because
    // 20 bytes outrank the 10 of "/d/a".
    EXPECT_EQ(copied, &copy.group(UnusedKindGroup::documents)->entries[0]);
    EXPECT_EQ(copy.idCount(), 3u);

    // The entry is copied by value before the resets, since a pointer from `entry()` points into
    // the catalog and dies with it.
    const UnusedEntry kept = *catalog->entry("neverOpenedDownload|/u/b");
    catalog.reset();
    list.reset();
    EXPECT_EQ(kept.items.front().path, "/u/b");
    EXPECT_EQ(kept.items, (std::vector<UnusedItem>{plainItem(UnusedKind::neverOpenedDownload, "/u/b", 30)}));
    // `copied` stays valid here because it points into `copy`, which is still alive and holds the
    // list as well.
    EXPECT_EQ(copied->items.front().path, "/d/c");
}

// Nothing is merged when ids collide: the group lists both entries, and only the lookup by id has
// to choose. The entry of 5 bytes is the later one both as given and after sorting by size, so it
// is the one found.
TEST(UnusedCatalog, TwoItemsOfOneKindAndPathShareAnIDAndTheIndexKeepsTheLater) {
    auto first = plainItem(UnusedKind::staleDocument, "/d/a", 10);
    auto second = plainItem(UnusedKind::staleDocument, "/d/a", 5);
    const UnusedCatalog catalog({first, second}, {}, ProtectionList::empty());
    EXPECT_EQ(catalog.groups[0].count(), 2);
    EXPECT_EQ(catalog.entry("staleDocument|/d/a")->bytes, 5);
}

// Entries that compare equal in every sort keep the order they came in, in
// the catalog and in each order of the rows; the index finds each entry in
// its group (the last of equal ids) once the groups are ordered by their
// totals; and an entry dates from its unused evidence alone.
TEST(UnusedCatalog, EqualEntriesKeepTheirOrderAndTheIndexFindsEveryEntry) {
    // Items 28 apart share their kind, path and size; the later kinds are the larger.
    std::vector<UnusedItem> items;
    // Four kinds and seven paths have no common factor, so the pair repeats only every 28 items.
    // The 60 items thus give 28 different ids: items 0 to 3 come three times (0, 28, 56 for the
    // first) and the others twice.
    const std::array<UnusedKind, 4> kinds{UnusedKind::neverOpenedDownload, UnusedKind::staleDocument,
                                          UnusedKind::unlaunchedApp, UnusedKind::oldIOSBackup};
    for (int i = 0; i < 60; ++i) {
        // The size depends on i % 28 as well, so items with one id also have one size. The last
        // term keeps the kinds apart: downloads get 10 to 32 bytes, documents 110 to 132, apps 210
        // to 232 and backups 310 to 332. For i = 1 that is 10 + 37 % 23 + 100 = 124.
        items.push_back(plainItem(kinds[static_cast<std::size_t>(i % 4)], "/u/f" + std::to_string(i % 7),
                                  10 + ((i % 28) * 37) % 23 + 100 * (i % 4)));
        // The title records the place in the input. It is the one thing that tells items with the
        // same id apart, and `titleOrder` reads it back as a number.
        items.back().title = std::to_string(i);
    }
    // The blocker is dated one day back, far more recent than the unused evidence at 100 days. If
    // blockers counted as use, the last check of this test would see day -1.
    auto blocker = blockerSignal("Open in an app");
    blocker.date = fixtureDay(-1);
    items[0].signals.push_back(blocker);
    const UnusedCatalog catalog(items, {}, ProtectionList::empty());

    // The groups come out in the reverse of the order in which their kinds first appear, so they
    // must have been moved after being filled. That is when an index of positions or pointers
    // would go stale.
    EXPECT_EQ(groupOrder(catalog),
              (std::vector<UnusedKindGroup>{UnusedKindGroup::iosBackups, UnusedKindGroup::apps,
                                            UnusedKindGroup::documents, UnusedKindGroup::downloads}));
    const auto titleOrder = [](const UnusedEntry& a, const UnusedEntry& b) {
        return std::stoi(a.title) < std::stoi(b.title);
    };
    std::map<std::string, const UnusedEntry*> last;
    std::size_t listed = 0;
    for (const auto& group : catalog.groups) {
        for (std::size_t i = 0; i < group.entries.size(); ++i) {
            const auto& e = group.entries[i];
            // Overwriting leaves the address of the last entry with each id, in the order of its
            // group. The lookup has to return that very entry, so addresses are compared below.
            last[e.id] = &e;
            ++listed;
            if (i > 0 && group.entries[i - 1].id == e.id) {
                EXPECT_TRUE(titleOrder(group.entries[i - 1], e)) << e.id;
            }
        }
    }
    EXPECT_EQ(listed, items.size());
    // Makes sure that the list really holds repeated ids; without them the checks of order would
    // pass without testing anything.
    EXPECT_LT(last.size(), items.size());
    EXPECT_EQ(catalog.idCount(), last.size());
    for (const auto& [id, entry] : last) {
        EXPECT_EQ(catalog.entry(id), entry) << id;
    }
    EXPECT_EQ(catalog.entry("staleDocument|/u/nothing"), nullptr);

    using Sort = UnusedCatalog::Sort;
    for (const auto& group : catalog.groups) {
        for (const auto sort : {Sort::largest, Sort::name, Sort::oldest}) {
            const auto rows = UnusedCatalog::rows(group.entries, "", sort);
            ASSERT_EQ(rows.size(), group.entries.size());
            for (std::size_t i = 1; i < rows.size(); ++i) {
                // Entries with the same id have the same size and the same evidence date, so only
                // a stable sort, or the title when sorting by name, keeps them in input order.
                if (rows[i - 1].id == rows[i].id) {
                    EXPECT_TRUE(titleOrder(rows[i - 1], rows[i])) << rows[i].id;
                }
            }
        }
        EXPECT_EQ(UnusedCatalog::rows(group.entries, "", Sort::largest), group.entries);
    }

    const auto& downloads = catalog.group(UnusedKindGroup::downloads)->entries;
    // Found by title because items 28 and 56 have the same id, and a lookup by id would return the
    // last of the three, which has no blocker.
    const auto blocked =
        std::find_if(downloads.begin(), downloads.end(), [](const UnusedEntry& e) { return e.title == "0"; });
    ASSERT_NE(blocked, downloads.end());
    EXPECT_FALSE(blocked->isSelectable);
    EXPECT_EQ(blocked->lastUsed, fixtureDay(-100));
}

// Worktree entries are ordered by tab first (remove, free build folders, nothing to do) and by
// size only within a tab. The 9000 byte worktree therefore comes last, and the prune entry with 0
// bytes still precedes the 800 byte build entry.
TEST(UnusedCatalog, WorktreeTabsStayInOrderWhateverTheSizes) {
    // This worktree can't be removed as a whole, but it has build output below. It should move to
    // the free build tab with the 800 bytes of that folder instead of its own 10, and not be
    // listed a second time as having nothing to do.
    auto blockedWhole = worktreeItem(Role::worktree, "/r/app", "/w/build", 10);
    blockedWhole.signals.push_back(blockerSignal("Unpushed commits"));
    auto nothing = worktreeItem(Role::worktree, "/r/app", "/w/nothing", 9000);
    nothing.signals.push_back(blockerSignal("Uncommitted changes"));
    auto prune = worktreeItem(Role::pruneEntries, "/r/app", "", 0);
    prune.worktree->pruneCount = 2;
    prune.worktree->lastActivity = fixtureDay(-9);
    const std::vector<UnusedItem> items = {
        nothing,
        blockedWhole,
        worktreeItem(Role::buildOutput, "/r/app", "/w/build", 800, "/w/build/node_modules"),
        worktreeItem(Role::worktree, "/r/app", "/w/small", 5),
        worktreeItem(Role::worktree, "/r/app", "/w/large", 50),
        prune,
    };
    const UnusedCatalog catalog(items, {}, ProtectionList::empty());
    ASSERT_EQ(catalog.groups.size(), 1u);
    const auto& group = catalog.groups[0];
    EXPECT_EQ(ids(group.entries),
              (std::vector<std::string>{"worktree.remove|/w/large", "worktree.remove|/w/small",
                                        "worktree.prune|prunableWorktree|/r/app", "worktree.build|/w/build",
                                        "worktree.kept|/w/nothing"}));
    EXPECT_EQ(ids(group.entriesIn(WorktreeTab::freeBuild)),
              (std::vector<std::string>{"worktree.build|/w/build"}));
    // Three entries can be removed: 50 + 5 bytes and the prune entry with 0. The single entry with
    // nothing to do is counted but gives 0 bytes, so the group's total is 55 + 800 = 855.
    EXPECT_EQ(group.tabSummary(WorktreeTab::remove), (UnusedCatalog::TabSummary{3, 55}));
    EXPECT_EQ(group.tabSummary(WorktreeTab::nothingToDo), (UnusedCatalog::TabSummary{1, 0}));
    EXPECT_EQ(group.totalBytes, 855);

    const auto& pruneEntry = *catalog.entry("worktree.prune|prunableWorktree|/r/app");
    EXPECT_EQ(pruneEntry.role, UnusedEntry::Role::prune);
    EXPECT_EQ(pruneEntry.title, "2 missing in app");
    EXPECT_EQ(pruneEntry.pruneCount, 2);
    // A prune entry takes its date from the worktree data of its item, set to nine days back
    // above, and can be selected although it frees no bytes. It stands for missing worktrees of a
    // repository, so it has no worktree row of its own.
    EXPECT_EQ(pruneEntry.lastUsed, fixtureDay(-9));
    EXPECT_TRUE(pruneEntry.isSelectable);
    EXPECT_FALSE(pruneEntry.worktree);

    const auto& build = *catalog.entry("worktree.build|/w/build");
    EXPECT_EQ(build.title, "Worktree /w/build: node_modules");
    EXPECT_EQ(build.worktreeTab, WorktreeTab::freeBuild);
    EXPECT_EQ(build.bytes, 800);

    const auto& kept = *catalog.entry("worktree.kept|/w/nothing");
    // The id says "worktree.kept", yet `isKept` is false: the prefix covers blocked worktrees as
    // well as those the user chose to keep. The row has no items, so there is nothing to remove,
    // but it still shows the worktree's full size.
    EXPECT_FALSE(kept.isSelectable);
    EXPECT_FALSE(kept.isKept);
    EXPECT_TRUE(kept.items.empty());
    EXPECT_EQ(kept.bytes, 9000);
    EXPECT_EQ(kept.blockerLabels(), (std::vector<std::string>{"Uncommitted changes"}));
}

// A keep key, made from the repository and the worktree path, outranks everything the worktree
// could offer. The removable whole and its 30 byte build folder collapse into one row that has no
// blocker label, can't be selected and adds 0 to the total.
TEST(UnusedCatalog, AKeptWorktreeIsOnlyListedAsNothingToDo) {
    const auto whole = worktreeItem(Role::worktree, "/r/app", "/w/one", 70);
    const auto build = worktreeItem(Role::buildOutput, "/r/app", "/w/one", 30, "/w/one/dist");
    const UnusedCatalog catalog({whole, build}, {UnusedKeepKey::make("/r/app", "/w/one")},
                                ProtectionList::empty());
    const auto& group = catalog.groups[0];
    ASSERT_EQ(group.entries.size(), 1u);
    const auto& e = group.entries[0];
    EXPECT_EQ(e.id, "worktree.kept|/w/one");
    EXPECT_EQ(e.role, UnusedEntry::Role::worktreeKept);
    EXPECT_TRUE(e.isKept);
    EXPECT_FALSE(e.isSelectable);
    EXPECT_EQ(e.worktreeTab, WorktreeTab::nothingToDo);
    EXPECT_EQ(e.title, "Worktree /w/one");
    EXPECT_TRUE(e.blockerLabels().empty());
    EXPECT_EQ(group.totalBytes, 0);
    EXPECT_TRUE(group.selectableIDs().empty());
}

TEST(UnusedCatalog, WorktreeBuildEntriesNameEachFolderOnceAndOfferCachesOnlyWithoutBuilds) {
    auto whole = worktreeItem(Role::worktree, "/r/app", "/w/one", 70);
    // The blocker rules out removing the whole worktree, which leaves its build folders as what
    // can be freed.
    whole.signals.push_back(blockerSignal("Unpushed commits"));
    auto medium = worktreeItem(Role::buildOutput, "/r/app", "/w/one", 20, "/w/one/pkg/node_modules");
    medium.confidence = UnusedConfidence::medium;
    const std::vector<UnusedItem> oneRow = {
        whole,
        worktreeItem(Role::buildOutput, "/r/app", "/w/one", 10, "/w/one/node_modules"),
        medium,
        worktreeItem(Role::buildOutput, "/r/app", "/w/one", 5, "/w/one/dist"),
        worktreeItem(Role::incrementalCache, "/r/app", "/w/one", 99, "/w/one/target/incremental"),
    };
    // The three build folders add up to 10 + 20 + 5 = 35, and the cache of 99 is left out because
    // builds are on offer. Both node_modules folders are items, but the title names them once. One
    // item of medium confidence is enough to take high confidence from the whole entry.
    const auto withBuilds = UnusedCatalog::worktreeEntries(oneRow, {});
    ASSERT_EQ(withBuilds.size(), 1u);
    EXPECT_EQ(withBuilds[0].title, "Worktree /w/one: node_modules, dist");
    EXPECT_EQ(withBuilds[0].items.size(), 3u);
    EXPECT_EQ(withBuilds[0].bytes, 35);
    EXPECT_FALSE(withBuilds[0].isHighConfidence);

    // The only build folder is blocked, so the cache inside it is offered instead. With no item
    // for the whole worktree in the list, the title can't borrow that item's name and starts with
    // "detached".
    auto inUse = worktreeItem(Role::buildOutput, "/r/app", "/w/two", 10, "/w/two/target", std::nullopt);
    inUse.signals.push_back(blockerSignal("In use", UnusedSignalKind::worktreeOpenProcess));
    const auto cache = worktreeItem(Role::incrementalCache, "/r/app", "/w/two", 4,
                                    "/w/two/target/debug/incremental", std::nullopt);
    const auto cachesOnly = UnusedCatalog::worktreeEntries({inUse, cache}, {});
    ASSERT_EQ(cachesOnly.size(), 1u);
    EXPECT_EQ(cachesOnly[0].title, "detached: incremental");
    EXPECT_EQ(cachesOnly[0].items, (std::vector<UnusedItem>{cache}));
    EXPECT_TRUE(cachesOnly[0].isHighConfidence);
}

TEST(UnusedCatalog, ProtectedBuildFoldersAreDroppedFromTheirEntry) {
    const std::vector<UnusedItem> items = {
        worktreeItem(Role::buildOutput, "/r/app", "/w/one", 10, "/w/one/node_modules"),
        worktreeItem(Role::buildOutput, "/r/app", "/w/one", 20, "/w/one/dist"),
        worktreeItem(Role::buildOutput, "/r/app", "/w/one", 40, "/w/one/.next"),
    };
    // One protected folder doesn't block the others: dist leaves the entry and is counted as
    // dropped, and 10 + 40 = 50 bytes stay selectable. The title still names all three folders, so
    // what is removed has to be read from `items`.
    const UnusedCatalog some(items, {}, protecting({"/w/one/dist"}));
    const auto& kept = *some.entry("worktree.build|/w/one");
    EXPECT_EQ(kept.items, (std::vector<UnusedItem>{items[0], items[2]}));
    EXPECT_EQ(kept.protectedDropped, 1);
    EXPECT_EQ(kept.bytes, 50);
    EXPECT_TRUE(kept.isSelectable);
    EXPECT_FALSE(kept.protection);
    EXPECT_EQ(kept.title, "feature: node_modules, dist, .next");
    EXPECT_EQ(some.totalBytes(), 50);

    // With the worktree itself protected, every folder lies inside the protected path. The entry
    // then keeps its three items and is blocked as a whole, and nothing counts as dropped.
    const UnusedCatalog all(items, {}, protecting({"/w/one"}));
    const auto& blocked = *all.entry("worktree.build|/w/one");
    EXPECT_FALSE(blocked.isSelectable);
    EXPECT_EQ(blocked.items.size(), 3u);
    EXPECT_EQ(blocked.protectedDropped, 0);
    ASSERT_TRUE(blocked.protection);
    EXPECT_EQ(blocked.protection->kind(), ProtectionVerdict::Kind::inside);
    EXPECT_EQ(blocked.blockerLabels(), (std::vector<std::string>{"Protected"}));
    EXPECT_EQ(all.totalBytes(), 0);
}

// The never-reclaimed rule judges what an entry's items remove: a refused
// build folder leaves its worktree's entry, which is refused only when none
// is left, and a refused worktree path refuses only what removes it (the
// whole worktree, the row without items), never its build output.
TEST(UnusedCatalog, TheNeverReclaimedRuleJudgesTheFoldersAnEntryRemoves) {
    const auto nodeModules = worktreeItem(Role::buildOutput, "/r/app", "/w/one", 10, "/w/one/node_modules");
    const auto dist = worktreeItem(Role::buildOutput, "/r/app", "/w/one", 20, "/w/one/dist");
    const auto wholeWorktree = worktreeItem(Role::worktree, "/r/app", "/w/one", 70);
    const auto document = plainItem(UnusedKind::staleDocument, "/d/a.pdf", 5);
    const std::set<std::string> keepsIt{UnusedKeepKey::make("/r/app", "/w/one")};
    struct Case {
        const char* name;
        std::vector<UnusedItem> items;
        std::set<std::string> kept;
        std::set<std::string> refused;
        std::string id;
        std::vector<UnusedItem> entryItems;
        std::int64_t bytes;
        // Also decides the other expectations: with a sentence the entry can't be selected and the
        // catalog's total is 0, without one the total equals the entry's bytes.
        std::optional<std::string> sentence;  // nothing for a selectable entry
    };
    const std::vector<Case> cases{
        {"a refused build folder in an allowed worktree",
         {nodeModules, dist},
         {},
         {"/w/one/node_modules"},
         "worktree.build|/w/one",
         {dist},
         20,
         std::nullopt},
        {"every build folder refused",
         {nodeModules, dist},
         {},
         {"/w/one/node_modules", "/w/one/dist"},
         "worktree.build|/w/one",
         {nodeModules, dist},
         30,
         "Refused /w/one/node_modules"},
        {"allowed build folders in a refused worktree path",
         {nodeModules, dist},
         {},
         {"/w/one"},
         "worktree.build|/w/one",
         {nodeModules, dist},
         30,
         std::nullopt},
        {"a whole worktree at a refused path",
         {wholeWorktree},
         {},
         {"/w/one"},
         "worktree.remove|/w/one",
         {wholeWorktree},
         70,
         "Refused /w/one"},
        {"a kept worktree at a refused path",
         {wholeWorktree},
         keepsIt,
         {"/w/one"},
         "worktree.kept|/w/one",
         {},
         70,
         "Refused /w/one"},
        {"a plain item at a refused path",
         {document},
         {},
         {"/d/a.pdf"},
         "staleDocument|/d/a.pdf",
         {document},
         5,
         "Refused /d/a.pdf"},
    };
    for (const auto& c : cases) {
        // Stands in for the real rule: nothing means that the path may be reclaimed, a sentence
        // refuses it and says why. Putting the path in the sentence shows which path was judged.
        // When every folder is refused, the entry reports the first one, node_modules.
        const auto rule = [&](const std::string& path) -> std::optional<std::string> {
            if (!c.refused.contains(path)) return std::nullopt;
            return "Refused " + path;
        };
        const UnusedCatalog catalog(c.items, c.kept, ProtectionList::empty(), rule);
        const auto* e = catalog.entry(c.id);
        ASSERT_NE(e, nullptr) << c.name;
        EXPECT_EQ(e->isSelectable, !c.sentence) << c.name;
        EXPECT_EQ(e->neverReclaimed, c.sentence) << c.name;
        EXPECT_EQ(e->items, c.entryItems) << c.name;
        EXPECT_EQ(e->bytes, c.bytes) << c.name;
        EXPECT_EQ(catalog.totalBytes(), c.sentence ? 0 : c.bytes) << c.name;
        // A folder left out by this rule isn't counted as dropped by protection, even in the first
        // case, where node_modules leaves the entry and 20 of 30 bytes remain.
        EXPECT_EQ(e->protectedDropped, 0) << c.name;
    }
}

// Protection works in both directions. The document lies inside a protected folder, while
// "/u/code" is itself unprotected but holds the protected "/u/code/keep", so removing it would
// take that along. The kept worktree has no items to judge, so its row is judged by the worktree's
// path.
TEST(UnusedCatalog, ProtectionOfItemsAndOfRowsWithoutItems) {
    auto kept = worktreeItem(Role::worktree, "/r/app", "/w/kept", 70);
    const std::vector<UnusedItem> items = {
        plainItem(UnusedKind::staleDocument, "/u/Documents/secret/a.pdf", 10),
        plainItem(UnusedKind::inactiveProjectBuild, "/u/code", 30),
        kept,
    };
    const UnusedCatalog catalog(items, {UnusedKeepKey::make("/r/app", "/w/kept")},
                                protecting({"/u/Documents/secret", "/u/code/keep", "/w/kept"}));
    const auto& inside = *catalog.entry("staleDocument|/u/Documents/secret/a.pdf");
    EXPECT_EQ(inside.protection->kind(), ProtectionVerdict::Kind::inside);
    const auto& holds = *catalog.entry("inactiveProjectBuild|/u/code");
    EXPECT_EQ(holds.protection->kind(), ProtectionVerdict::Kind::holds);
    EXPECT_EQ(holds.blockerLabels(), (std::vector<std::string>{"Holds a protected item"}));
    const auto& row = *catalog.entry("worktree.kept|/w/kept");
    EXPECT_TRUE(row.isProtected());
    EXPECT_EQ(row.blockerLabels(), (std::vector<std::string>{"Protected"}));
    EXPECT_EQ(catalog.totalBytes(), 0);
}

// When the list can't be read, nobody knows what is protected, so whatever has items is blocked.
// That includes the docker image, whose pseudo path a readable list would not block. The kept
// worktree's row has no items to remove and is therefore not marked.
TEST(UnusedCatalog, AnUnreadableListBlocksEveryEntryWithItems) {
    const std::vector<UnusedItem> items = {
        plainItem(UnusedKind::staleDocument, "/d/a", 10),
        dockerImage("sha256:bb", 20),
        worktreeItem(Role::buildOutput, "/r/app", "/w/one", 30, "/w/one/dist"),
        worktreeItem(Role::worktree, "/r/app", "/w/kept", 40),
    };
    const UnusedCatalog catalog(items, {UnusedKeepKey::make("/r/app", "/w/kept")},
                                ProtectionList::unreadable());
    for (const auto& id : idsOf(catalog)) {
        const UnusedEntry& e = *catalog.entry(id);
        if (e.items.empty()) {
            EXPECT_FALSE(e.isProtected()) << id;
            continue;
        }
        EXPECT_FALSE(e.isSelectable) << id;
        EXPECT_EQ(e.blockerLabels(), (std::vector<std::string>{"Protected list unreadable"})) << id;
    }
    EXPECT_EQ(catalog.idCount(), 4u);
    EXPECT_EQ(catalog.totalBytes(), 0);
}

TEST(UnusedCatalog, PseudoPathsAreNeverBlockedByAReadableList) {
    auto runtime = plainItem(UnusedKind::oldSimulatorRuntime, "simruntime://com.apple.iOS-16", 60);
    runtime.suggestedAction = UnusedAction::shell("/usr/bin/xcrun", {"simctl", "runtime", "delete", "16"});
    // Protecting "/" covers every real path and "/usr" covers both command line tools, yet neither
    // may block these entries: their pseudo paths are no files, and the program in a shell action
    // is run, not removed. Both stay selectable, 50 + 60 = 110.
    const UnusedCatalog catalog({dockerImage("sha256:cc", 50), runtime}, {}, protecting({"/", "/usr"}));
    for (const auto& id : idsOf(catalog)) {
        const UnusedEntry& e = *catalog.entry(id);
        EXPECT_TRUE(e.isSelectable) << id;
        EXPECT_FALSE(e.isProtected()) << id;
    }
    EXPECT_EQ(catalog.totalBytes(), 110);
}

TEST(UnusedCatalog, RowsFilterByTitleOrPathIgnoringCaseAndBlanks) {
    auto a = plainItem(UnusedKind::staleDocument, "/d/Report.PDF", 10);
    a.title = "Quarterly Report";
    auto b = plainItem(UnusedKind::staleDocument, "/d/photo.jpg", 20);
    b.title = "Holiday";
    const std::vector<UnusedEntry> entries = {UnusedCatalog::entry(a), UnusedCatalog::entry(b)};
    using Sort = UnusedCatalog::Sort;
    // A query of blanks alone filters nothing. Trimming goes beyond ASCII, as the ideographic
    // space U+3000 is removed too.
    EXPECT_EQ(UnusedCatalog::rows(entries, " \t\u3000 ", Sort::largest).size(), 2u);
    EXPECT_EQ(ids(UnusedCatalog::rows(entries, "  REPORT ", Sort::largest)),
              (std::vector<std::string>{"staleDocument|/d/Report.PDF"}));
    // Matches through the path alone, since the title of this entry is "Holiday".
    EXPECT_EQ(ids(UnusedCatalog::rows(entries, "PHOTO", Sort::largest)),
              (std::vector<std::string>{"staleDocument|/d/photo.jpg"}));
    EXPECT_TRUE(
        UnusedCatalog::rows(entries, "report\n", Sort::largest).empty());  // line breaks are not blanks
}

TEST(UnusedCatalog, RowsSortByNameNaturallyAndByAgeWithUndatedLast) {
    // Replaces the fixture's signals with a single one, dated only if a day is given. Leaving the
    // old signals in place would give the undated entries a date.
    auto make = [](std::string path, std::string title, std::int64_t size, std::optional<double> day) {
        auto item = plainItem(UnusedKind::staleDocument, std::move(path), size);
        item.title = std::move(title);
        item.signals = {test::unusedSignal(day ? std::optional(fixtureDay(*day)) : std::nullopt)};
        return UnusedCatalog::entry(item);
    };
    const std::vector<UnusedEntry> entries = {
        make("/d/5", "file 10", 5, -10), make("/d/4", "File 9", 50, std::nullopt),
        make("/d/3", "alpha", 1, -400),  make("/d/2", "file 9", 70, std::nullopt),
        make("/d/1", "Beta", 9, -10),
    };
    using Sort = UnusedCatalog::Sort;
    // Natural order puts 9 before 10, where plain text order would put "file 10" first, and case
    // is ignored, so "Beta" follows "alpha". "file 9" and "File 9" then count as the same name,
    // and "/d/2" precedes "/d/4".
    EXPECT_EQ(ids(UnusedCatalog::rows(entries, "", Sort::name)),
              (std::vector<std::string>{"staleDocument|/d/3", "staleDocument|/d/1", "staleDocument|/d/2",
                                        "staleDocument|/d/4", "staleDocument|/d/5"}));
    // The entry at 400 days leads, then the two at 10 days, then those without a date. An unknown
    // age is thus not taken for a very old one.
    EXPECT_EQ(ids(UnusedCatalog::rows(entries, "", Sort::oldest)),
              (std::vector<std::string>{"staleDocument|/d/3", "staleDocument|/d/1", "staleDocument|/d/5",
                                        "staleDocument|/d/2", "staleDocument|/d/4"}));
    EXPECT_EQ(ids(UnusedCatalog::rows(entries, "", Sort::largest)),
              (std::vector<std::string>{"staleDocument|/d/2", "staleDocument|/d/4", "staleDocument|/d/1",
                                        "staleDocument|/d/5", "staleDocument|/d/3"}));
}

// Undated signals are skipped and the position doesn't matter: day -2 wins although day -9 comes
// after it. Without any signal there is no date at all.
TEST(UnusedCatalog, LastUsedIsTheLatestDatedSignal) {
    EXPECT_EQ(UnusedCatalog::lastUsed({}), std::nullopt);
    EXPECT_EQ(
        UnusedCatalog::lastUsed({test::unusedSignal(), test::unusedSignal(fixtureDay(-5)),
                                 test::unusedSignal(fixtureDay(-2)), test::unusedSignal(fixtureDay(-9))}),
        fixtureDay(-2));
}

TEST(UnusedAge, TextsByDayCount) {
    const auto now = fixtureDay();
    struct Case {
        double days;
        const char* text;
    };
    // The pairs sit on both sides of each change of unit: 59 and 60 days, 364 and 365. Parts are
    // cut off, not rounded, so 0.9 days is still "today" and 729 days still "1 year". A month
    // isn't simply 30 days, as 91 days would then read "3 months". The last case is a date 30 days
    // in the future, which reads "today" instead of a negative age.
    for (const auto& c :
         {Case{0, "today"}, Case{0.9, "today"}, Case{1, "1 day"}, Case{59, "59 days"}, Case{60, "2 months"},
          Case{91, "2 months"}, Case{92, "3 months"}, Case{364, "11 months"}, Case{365, "1 year"},
          Case{729, "1 year"}, Case{730, "2 years"}, Case{1200, "3 years"}, Case{-30, "today"}}) {
        EXPECT_EQ(UnusedAge::text(fixtureDay(-c.days), now), c.text) << c.days;
    }
}

// Entries compare by what they hold, the worktree row behind them included:
// the row lists take a row again only for an equal entry, so one rebuilt
// from the same items must compare equal, and one whose row changed must not.
TEST(UnusedCatalog, WorktreeEntriesCompareByTheirRows) {
    const std::vector<UnusedItem> items = {worktreeItem(Role::worktree, "/r/app", "/w/one", 50)};
    const UnusedCatalog first(items, {}, ProtectionList::empty());
    const UnusedCatalog again(items, {}, ProtectionList::empty());
    auto changedItems = items;
    // Only the branch in the row differs. The path stays the same, so the id does too, and a
    // comparison by id would miss the change.
    changedItems[0].worktree->branch = "other";
    const UnusedCatalog changed(changedItems, {}, ProtectionList::empty());
    const std::string id = "worktree.remove|/w/one";
    ASSERT_NE(first.entry(id), nullptr);
    ASSERT_NE(changed.entry(id), nullptr);
    ASSERT_TRUE(first.entry(id)->worktree);

    UnusedEntry copy = *first.entry(id);
    // The variants start from one entry and touch only the row, so any difference found below
    // comes from the row.
    UnusedEntry withoutRow = copy;
    withoutRow.worktree.reset();
    UnusedEntry otherRow = copy;
    otherRow.worktree = *changed.entry(id)->worktree;
    UnusedEntry emptyToo = withoutRow;

    // The references bind to the local entries and to entries inside the catalogs, so the catalogs
    // must outlive this table. Nothing is copied here, which means the comparison runs on the very
    // entries the catalogs built.
    const struct {
        const char* name;
        const UnusedEntry& a;
        const UnusedEntry& b;
        bool equal;
    } cases[] = {
        {"a copy", copy, *first.entry(id), true},
        {"rebuilt from the same items", *again.entry(id), *first.entry(id), true},
        {"a changed row", *changed.entry(id), *first.entry(id), false},
        {"a row set to another", otherRow, copy, false},
        {"a row taken away", withoutRow, copy, false},
        {"both without a row", emptyToo, withoutRow, true},
    };
    for (const auto& c : cases) EXPECT_EQ(c.a == c.b, c.equal) << c.name;
}

}  // namespace
}  // namespace velmora
