// The stale worktrees page over a real application state and index: the
// three tabs with their tile lines and selected counts, the empty texts and
// the select button, keep and unkeep written to the index (and read back by
// a new store, as after a restart), the unlock-and-remove plan, the census,
// the explain paragraphs' escaping, and the removal rule's rows.
#include <algorithm>

#include <QSignalSpy>
#include <QTest>

#include "AppTestRegistry.hpp"
#include "Features/Unused/StaleWorktreesPageModel.hpp"
#include "Features/Unused/WorktreesPageTexts.hpp"
#include "Model/ByteUnits.hpp"
#include "Model/L10n.hpp"
#include "Protection/ProtectionKind.hpp"
#include "State/ProtectionModel.hpp"
#include "UnusedPageWorld.hpp"

#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace velmora::test {

namespace {

// Takes the item by value and returns it, so a fixture can be wrapped in one expression. The
// blocker is appended to the signals the item already has, and does not replace them.
UnusedItem withBlocker(UnusedItem item, UnusedSignalKind kind, std::string detail) {
    item.signals.push_back(blockerSignal(std::move(detail), kind));
    return item;
}

// Worktrees of one repository: two clean ones to remove (the second
// protected), one with changes whose build folder can go, one locked by a
// process that is gone.
struct Worktrees {
    // First half of a kept key: the index stores a kept worktree as repo, a bar, then the worktree
    // path.
    std::string repo;
    // changed and build share one worktree path and come out as a single entry on the freeBuild
    // tab, so these five items give four entries: two to remove, one build, one left alone.
    UnusedItem clean, guarded, changed, build, locked;
    std::vector<UnusedItem> all() const { return {clean, guarded, changed, build, locked}; }
};

// The files only make the folders exist on disk. The sizes the tests compare are the numbers
// passed in here, not what the one-byte files take up.
Worktrees worktreesIn(const std::string& live) {
    Worktrees made;
    made.repo = live + "/repo";
    for (const auto* name : {"clean", "guarded", "changed", "locked"})
        writeFile(live + "/" + name + "/f", "x");
    // The build folder lies inside the changed worktree, which is what lets its build output go
    // while the worktree stays.
    writeFile(live + "/changed/node_modules/m", "x");
    made.clean = worktreeItem(WorktreeDetail::Role::worktree, made.repo, live + "/clean", 4'000'000);
    made.guarded = worktreeItem(WorktreeDetail::Role::worktree, made.repo, live + "/guarded", 2'000'000);
    // The 9,000,000 bytes of this worktree must not turn up in a tile: its blocker keeps the
    // folder, and the freeBuild line shows only the 5,000,000 of the build item.
    made.changed =
        withBlocker(worktreeItem(WorktreeDetail::Role::worktree, made.repo, live + "/changed", 9'000'000),
                    UnusedSignalKind::worktreeChanges, "3 changed files");
    // The path is that of the worktree again; the build folder goes in as the last argument. That
    // is why a lookup by the changed path finds the build entry.
    made.build = worktreeItem(WorktreeDetail::Role::buildOutput, made.repo, live + "/changed", 5'000'000,
                              live + "/changed/node_modules");
    made.locked =
        withBlocker(worktreeItem(WorktreeDetail::Role::worktree, made.repo, live + "/locked", 7'000'000),
                    UnusedSignalKind::worktreeLocked, "Locked by pid 99999");
    // The flag decides whether unlocking is offered, not the pid in the text above. With false,
    // unlockAndRemovePlan gives no plan.
    made.locked.worktree->lockPidDead = true;
    return made;
}

// Index 0 is remove, 1 is freeBuild and 2 is nothingToDo. The map is a snapshot, so call this
// again after each change to the page.
QVariantMap tile(const StaleWorktreesPageModel& page, int index) {
    return page.tabs().at(index).toMap();
}

// Keeps the order of the page, so comparing the result checks the sorting as well as the contents.
std::vector<std::string> shownPaths(const StaleWorktreesPageModel& page) {
    std::vector<std::string> paths;
    for (const auto& entry : page.shownEntries()) paths.push_back(entry.path);
    return paths;
}

// Member order matters: trees is built from world.live, so world has to come first. Destruction
// runs backwards, so both page models go before the world whose state they use.
struct Opened {
    UnusedPageWorld world;
    Worktrees trees = worktreesIn(world.live);
    UnusedPageModel page;
    StaleWorktreesPageModel worktrees;

    Opened() {
        // The report is stored under "A" before that scan is made current below, so the page finds
        // it on its first read. The two ids have to match.
        UnusedStore::writeUnusedReport(*world.store, reportOf("A", trees.all()));
        // Protection leaves the guarded worktree listed on the remove tab but takes it out of
        // selection and out of the tile's byte sum.
        world.state->protection().add({trees.guarded.path}, ProtectionKind::protected_);
        world.state->setCurrentScanId(std::string("A"));
        page.setAppState(world.state.get());
        // The page loads in the background once it has the state; waiting here means the group
        // opened below already has its entries.
        world.settle();
        worktrees.setPageObject(&page);
        page.browser().open(UnusedKindGroup::worktrees);
    }

    // The reference points into the browser's catalog, which is read again after a keep. Tests
    // that go on using an entry past that point take a copy. An unknown path throws, which ends
    // the test at once.
    const UnusedEntry& entryAt(const std::string& path) {
        for (const auto& entry : page.browser().catalog().group(UnusedKindGroup::worktrees)->entries)
            if (entry.path == path) return entry;
        throw std::runtime_error("no entry at " + path);
    }

    // One call for both directions: an entry that is not kept becomes kept, and a kept one is
    // released. It returns void because QVERIFY leaves the function with a plain return on
    // failure.
    void keep(const UnusedEntry& entry) {
        bool done = false;
        worktrees.toggleKeep(entry, [&] { done = true; });
        QVERIFY(QTest::qWaitFor([&] { return done; }, 30000));
        // The page reads the kept set again on the worker pool.
        world.settle();
    }
};

}  // namespace

// The page tests each build a world of their own, so a selection or a kept key never leaks from
// one to the next. The last two slots need no world and call the text functions directly.
class StaleWorktreesPageTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void tabsListsAndSelection() {
        Opened opened;
        auto& page = opened.worktrees;
        QVERIFY(page.shown());
        QCOMPARE(page.tab(), QStringLiteral("remove"));
        // The remove tile counts both entries and sums only the selectable one.
        QCOMPARE(tile(page, 0).value(QStringLiteral("line")).toString().toStdString(),
                 "2 merged and clean \u00b7 " + ByteUnits::format(4'000'000, " "));
        // The size is that of node_modules alone, 5,000,000, as the worktree around it stays.
        QCOMPARE(tile(page, 1).value(QStringLiteral("line")).toString().toStdString(),
                 "1 kept worktree \u00b7 " + ByteUnits::format(5'000'000, " "));
        QCOMPARE(tile(page, 2).value(QStringLiteral("line")).toString(), QStringLiteral("1 kept as they are"));
        QVERIFY(tile(page, 0).value(QStringLiteral("selected")).toBool());
        QCOMPARE(shownPaths(page),
                 (std::vector<std::string>{opened.trees.clean.path, opened.trees.guarded.path}));
        QVERIFY(page.showsSelectAll() && page.selectAllEnabled());

        // The filter: "Nothing matches." with a query, "None." without; blanks filter nothing.
        page.setQuery(QStringLiteral("zzz"));
        QCOMPARE(page.emptyText(), QStringLiteral("Nothing matches."));
        // With no row left by the filter there is nothing to select, so the button is disabled and
        // its title falls back to the selecting form.
        QVERIFY(!page.selectAllEnabled());
        QCOMPARE(page.selectAllTitle(), QStringLiteral("Select all"));
        page.setQuery(QStringLiteral("  "));
        QCOMPARE(page.shownEntries().size(), std::size_t(2));
        // The empty text depends on the query being non-empty, not on whether rows are shown: two
        // blanks list both rows again and still give this text.
        QCOMPARE(page.emptyText(), QStringLiteral("Nothing matches."));
        page.setQuery({});
        QCOMPARE(page.emptyText(), QStringLiteral("None."));

        // Select all takes the selectable row only; its count shows on the tile from another tab.
        page.toggleAll();
        // One selected row is enough to flip the title, because the protected row does not count
        // towards "all".
        QCOMPARE(page.selectAllTitle(), QStringLiteral("Deselect all"));
        // The spy has to exist before the first setTab. Setting the tab that is already open must
        // emit nothing; a real change emits exactly once.
        QSignalSpy tabChanged(&opened.page.browser(), &UnusedBrowserModel::worktreeTabChanged);
        page.setTab(QStringLiteral("remove"));
        QCOMPARE(tabChanged.count(), 0);
        page.setTab(QStringLiteral("nothingToDo"));
        QCOMPARE(tabChanged.count(), 1);
        QVERIFY(!page.showsSelectAll());
        QCOMPARE(tile(page, 0).value(QStringLiteral("selectedText")).toString(), QStringLiteral("1 selected"));
        QCOMPARE(tile(page, 2).value(QStringLiteral("selectedCount")).toLongLong(), 0);
        QCOMPARE(page.rows().count(), 1);
        // Actions are looked up by entry id. The locked worktree with a dead pid gets this title
        // where the others get Keep or Unkeep.
        QCOMPARE(page.action(QString::fromStdString(opened.entryAt(opened.trees.locked.path).id))
                     .value(QStringLiteral("title"))
                     .toString(),
                 QStringLiteral("Unlock and remove"));

        page.setTab(QStringLiteral("freeBuild"));
        page.toggleAll();
        QCOMPARE(tile(page, 1).value(QStringLiteral("selectedText")).toString(), QStringLiteral("1 selected"));
        // The selection spans tabs: the clean worktree picked on the remove tab plus the build
        // picked here make 2.
        QCOMPARE(opened.page.browser().summary().count, std::int64_t(2));
        page.back();
        QVERIFY(opened.page.browser().page().isHome());
        QVERIFY(!page.shown());
    }

    void keepAndUnkeepLiveInTheIndex() {
        Opened opened;
        auto& page = opened.worktrees;
        // A copy, since the keep below makes the page read its entries again.
        const auto clean = opened.entryAt(opened.trees.clean.path);
        QCOMPARE(page.action(QString::fromStdString(clean.id)).value(QStringLiteral("title")).toString(),
                 QStringLiteral("Keep"));
        opened.keep(clean);
        const auto key = opened.trees.repo + "|" + opened.trees.clean.path;
        QCOMPARE(opened.page.browser().kept(), (std::set<std::string>{key}));
        const auto kept = opened.entryAt(opened.trees.clean.path);
        // Keeping moves the entry from the remove tab to nothingToDo, so it is no longer offered
        // for removal.
        QCOMPARE(kept.worktreeTab, std::optional<WorktreeTab>(WorktreeTab::nothingToDo));
        QVERIFY(kept.isKept);
        QCOMPARE(page.action(QString::fromStdString(kept.id)).value(QStringLiteral("title")).toString(),
                 QStringLiteral("Unkeep"));
        // Another store over the same file, as after a restart.
        {
            // Opened on the same database file while the world's store is still open, so the key
            // can only come from what was written to disk. The block closes this store before the
            // next write.
            IndexStore reopened(opened.world.dir.path() / "index.sqlite");
            QCOMPARE(UnusedStore::keptUnused(reopened), (std::set<std::string>{key}));
        }
        // The same toggle, given the entry in its kept state, takes the key out again and the
        // worktree returns to the remove tab.
        opened.keep(kept);
        QVERIFY(opened.page.browser().kept().empty());
        QCOMPARE(opened.entryAt(opened.trees.clean.path).worktreeTab,
                 std::optional<WorktreeTab>(WorktreeTab::remove));

        // Keep on a build entry keeps the worktree it belongs to.
        const auto build = opened.entryAt(opened.trees.changed.path);
        QCOMPARE(build.role, UnusedEntry::Role::worktreeBuild);
        opened.keep(build);
        // The key ends in the worktree folder, not in its node_modules, so the keep covers the
        // worktree as a whole.
        QCOMPARE(opened.page.browser().kept(),
                 (std::set<std::string>{opened.trees.repo + "|" + opened.trees.changed.path}));
    }

    void unlockAndRemoveIsOneReviewedPlanOfTwoItems() {
        Opened opened;
        auto& page = opened.worktrees;
        // A fixed clock and a fixed id make the plan built by runAction predictable; both are set
        // before the action runs.
        page.setClock(
            [] { return std::chrono::system_clock::time_point(std::chrono::seconds(1'700'000'000)); });
        page.setMakeId([] { return std::string("PLAN-1"); });
        const auto locked = opened.entryAt(opened.trees.locked.path);
        // The action removes nothing by itself: it puts a plan into the state's active sheet, and
        // the checks below read that plan.
        page.runAction(QString::fromStdString(locked.id));
        QVERIFY(opened.world.state->activeSheet());
        const auto& plan = std::get<ActiveSheet::Plan>(opened.world.state->activeSheet()->value).plan;
        QCOMPARE(plan.id, std::string("PLAN-1"));
        QCOMPARE(plan.scanId, std::string("A"));
        // Order is part of the contract: unlock is item 0 and remove item 1, because git refuses
        // to remove a worktree that is still locked.
        QCOMPARE(plan.items.size(), std::size_t(2));
        const auto url = ReclaimPlanItem::fileURL(opened.trees.locked.path);
        const auto& unlock = plan.items[0];
        const auto& remove = plan.items[1];
        QCOMPARE(unlock.path, url);
        QCOMPARE(remove.path, url);
        // Both items name the same folder, so only the removal carries its size. The plan then
        // totals 7,000,000 bytes rather than counting the folder twice.
        QCOMPARE(unlock.sizeBytes, std::int64_t(0));
        QCOMPARE(remove.sizeBytes, std::int64_t(7'000'000));
        QCOMPARE(unlock.safety, ReclaimSafety::confirm);
        QCOMPARE(remove.safety, ReclaimSafety::confirm);
        // A Trash-moved whole item: the system git unlocks, the folder is removed.
        QCOMPARE(unlock.cleanCommand,
                 CleanCommand::shellCommand("/usr/bin/git", {"-C", opened.trees.repo, "worktree", "unlock",
                                                             "--", opened.trees.locked.path}));
        QCOMPARE(remove.cleanCommand, CleanCommand::removeDirectory());
        QCOMPARE(unlock.source,
                 ReclaimSource::unused("staleWorktree", "Unlock " + opened.trees.locked.title));
        QCOMPARE(remove.source, ReclaimSource::unused("staleWorktree", opened.trees.locked.title));

        // A whole item that runs its own git: unlock and remove both run it.
        auto row = *locked.worktree;
        // Changes a copy of the row, so the entry in the catalog keeps its own action. The unlock
        // takes its executable from this action, and the remove item takes the whole command
        // unchanged.
        row.whole->suggestedAction = UnusedAction::shell(
            "/opt/git/bin/git",
            {"-C", opened.trees.repo, "worktree", "remove", "--", opened.trees.locked.path});
        const auto own = StaleWorktreesPageModel::unlockAndRemovePlan(row, "A", {}, "X");
        QCOMPARE(own->items[0].cleanCommand.executable, std::string("/opt/git/bin/git"));
        QCOMPARE(own->items[1].cleanCommand,
                 CleanCommand::shellCommand("/opt/git/bin/git", row.whole->suggestedAction.args));

        // A live lock, or another blocker beside the lock: no plan.
        row.detail.lockPidDead = false;
        QVERIFY(!StaleWorktreesPageModel::unlockAndRemovePlan(row, "A", {}, "X"));
    }

    // A worktree whose folder is not UTF-8 and its twin named with U+FFFD come
    // back from the index as two rows; each row's key selects, expands and
    // acts on its own worktree.
    void worktreesNamedInAnotherEncodingKeepTheirRows() {
        // The byte FF is not valid UTF-8, and decoding it yields U+FFFD, so as plain text both
        // folders would read the same. Keys made from such text would collide.
        UnusedPageWorld world;
        const std::string repo = world.live + "/repo";
        const std::string raw = world.live + "/w\xFF";
        const std::string twin = world.live + "/w\uFFFD";
        writeFile(raw + "/f", "x");
        writeFile(twin + "/f", "x");
        // The branch has a bad byte too, which checks that the index returns the branch name byte
        // for byte and not only the path.
        auto rawItem = worktreeItem(WorktreeDetail::Role::worktree, repo, raw, 4'000'000, std::nullopt,
                                    std::string("b\xFD"));
        rawItem.suggestedAction =
            UnusedAction::shell("/usr/bin/git", {"-C", repo, "worktree", "remove", "--", raw});
        const auto twinItem = worktreeItem(WorktreeDetail::Role::worktree, repo, twin, 3'000'000);
        UnusedStore::writeUnusedReport(*world.store, reportOf("A", {rawItem, twinItem}));
        world.state->setCurrentScanId(std::string("A"));
        UnusedPageModel page;
        page.setAppState(world.state.get());
        world.settle();
        StaleWorktreesPageModel worktrees;
        worktrees.setPageObject(&page);
        page.browser().open(UnusedKindGroup::worktrees);

        QCOMPARE(shownPaths(worktrees), (std::vector<std::string>{raw, twin}));
        const auto& entries = page.browser().catalog().group(UnusedKindGroup::worktrees)->entries;
        const auto rawEntry =
            std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.path == raw; });
        QVERIFY(rawEntry != entries.end());
        QCOMPARE(rawEntry->worktree->detail.branch, std::optional<std::string>("b\xFD"));
        QCOMPARE(worktrees.rows().count(), 2);
        // Row 0 is the raw folder and row 1 its twin, in the order the path check above has
        // established.
        const QString rawKey = worktrees.rows().get(0).value(QStringLiteral("key")).toString();
        const QString twinKey = worktrees.rows().get(1).value(QStringLiteral("key")).toString();
        QVERIFY(rawKey != twinKey);
        worktrees.toggle(rawKey);
        // The key, a QString, has to lead back to the id of the raw entry. A lossy conversion
        // could select the twin or nothing.
        QCOMPARE(page.browser().selection().ids, (std::set<std::string>{rawEntry->id}));
        QVERIFY(worktrees.isSelected(rawKey));
        QVERIFY(!worktrees.isSelected(twinKey));
        // Expands the other row on purpose: selection and expansion are separate, and neither may
        // spill over to the neighbour.
        worktrees.toggleExpanded(twinKey);
        QVERIFY(worktrees.isExpanded(twinKey));
        QVERIFY(!worktrees.isExpanded(rawKey));
        QCOMPARE(worktrees.action(rawKey).value(QStringLiteral("title")).toString(), QStringLiteral("Keep"));
    }

    void censusAndParagraphs() {
        QCOMPARE(WorktreesPageTexts::censusText(std::nullopt), std::string());
        // The checked count is grouped as 1,000 while the repository count stays 1000.
        QCOMPARE(WorktreesPageTexts::censusText(WorktreeCensus{1000, 1000, 3, 3}),
                 std::string("1,000 checked in 1000 repos"));
        QCOMPARE(WorktreesPageTexts::censusHelp(WorktreeCensus{1000, 1000, 3, 3}),
                 std::string("3 under 20 MB not shown"));
        // The last number is the count of worktrees not shown. At 0 the help is empty, even though
        // the third number is 4 here.
        QCOMPARE(WorktreesPageTexts::censusHelp(WorktreeCensus{4, 1, 4, 0}), std::string());

        QCOMPARE(WorktreesPageTexts::explainDetail(WorktreeTab::remove).front(),
                 std::string(
                     "<b>Removes the whole worktree folder</b> with <code>git worktree remove</code>, then "
                     "<code>git worktree prune</code>."));
        // A translation that brings markup of its own shows it as text.
        QCOMPARE(WorktreesPageTexts::styled("**a <i>&</i>** `b\"`"),
                 std::string("<b>a &lt;i&gt;&amp;&lt;/i&gt;</b> <code>b&quot;</code>"));
    }

    void rulesAndTheTextsThatStayEnglish() {
        auto rows = WorktreesPageTexts::ruleRows(UnusedThresholds::standard());
        QCOMPARE(rows.size(), std::size_t(11));
        QCOMPARE(rows[2].detail, std::string("idle 14+ days, temp folder, or agent made"));
        QCOMPARE(rows[7].detail, std::string("or active in 14 days"));
        auto thresholds = UnusedThresholds::standard();
        thresholds.worktreeIdleDays = 30;
        auto other = WorktreesPageTexts::ruleRows(thresholds);
        QCOMPARE(other[2].detail, std::string("idle 30+ days, temp folder, or agent made"));
        QCOMPARE(other[7].detail, std::string("or active in 30 days"));
        // Puts the two details that depend on the idle days back to their 14-day texts. If the
        // lists are then equal, the threshold changed nothing in the other nine rows.
        other[2].detail = rows[2].detail;
        other[7].detail = rows[7].detail;
        QCOMPARE(other, rows);

        // Under a pseudo-translation: the five titles above follow it, the
        // last two and the remove tile line stay English.
        const std::string locale = L10n::locale();
        // Locale and switch are global to the process, so both are saved here and put back below.
        const bool enabled = L10n::enabled();
        L10n::StringTable table;
        for (const char* text :
             {"Merged", "Plus a second signal", "Changes", "Unpushed", "Locked, submodules, in use",
              "git worktree remove", "Build output", "{} merged and clean \u00b7 {}"})
            table.emplace(text, std::string("[t] ") + text);
        L10n::setLocale("de_DE", table);
        L10n::setEnabled(true);
        const auto translated = WorktreesPageTexts::ruleRows(UnusedThresholds::standard());
        const auto line = WorktreesPageTexts::tabLine(WorktreeTab::remove, 2, 0);
        // Restored before the first comparison: a failing QCOMPARE returns from the test at once
        // and would leave the translation on for the tests that follow.
        L10n::setEnabled(enabled);
        L10n::setLocale(locale);
        QCOMPARE(translated[1].title, std::string("[t] Merged"));
        QCOMPARE(translated[7].title, std::string("[t] Locked, submodules, in use"));
        // The table does hold an entry for this title, as it does for the next one and for the
        // tile line, so plain English here shows that the lookup is skipped and not that a
        // translation is lacking.
        QCOMPARE(translated[9].title, std::string("git worktree remove"));
        QCOMPARE(translated[10].title, std::string("Build output"));
        QCOMPARE(line, "2 merged and clean \u00b7 " + ByteUnits::format(0, " "));
    }
};

// Stands inside the namespace, so the class needs no qualifier. The moc include at the end is
// needed because a Q_OBJECT class is defined in this source file.
VELMORA_APP_TEST("StaleWorktreesPage", StaleWorktreesPageTests)

}  // namespace velmora::test

#include "StaleWorktreesPageTests.moc"
