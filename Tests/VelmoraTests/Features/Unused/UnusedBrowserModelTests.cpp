// The Unused section's browsing state: a spy per property shows that equal
// assignments notify nobody while every catalog assignment does, and that
// rebuild, open and toggle keep the selection, its summary and the page in
// line with the catalog.
#include <functional>
#include <map>

#include <QSignalSpy>
#include <QTest>

#include "AppTestRegistry.hpp"
#include "Features/Unused/UnusedBrowserModel.hpp"
#include "UnusedItemFixture.hpp"

namespace velmora::test {

namespace {

// The sample items and the protection list are built from this one root, so protecting home +
// "/Documents" covers the paths that document() makes.
const std::string home = "/home/velmora-user";

// The kind, not the folder in the path, is what the helper hands the fixture to classify by; these
// items turn up under UnusedKindGroup::downloads, and those of document() under
// UnusedKindGroup::documents.
UnusedItem download(const std::string& name, std::int64_t size) {
    return plainItem(UnusedKind::neverOpenedDownload, home + "/Downloads/" + name, size);
}

UnusedItem document(const std::string& name, std::int64_t size) {
    return plainItem(UnusedKind::staleDocument, home + "/Documents/" + name, size);
}

// Takes the item by value, so the caller's item stays as it was. The added blocker signal is what
// turns the catalog entry unselectable, with no protection list involved.
UnusedItem blocked(UnusedItem item) {
    item.signals.push_back(blockerSignal("Open in an editor"));
    return item;
}

// One spy per property, by name.
struct Spies {
    // QSignalSpy cannot be copied, so each spy is held by pointer. The map's name keys also let
    // take() return something that compares directly with a literal map, whatever order the
    // signals came in.
    std::map<std::string, std::unique_ptr<QSignalSpy>> spies;

    // A spy records only what is emitted after it is built. The tests therefore create Spies once
    // their setup is done, or call take() to throw the setup's notifications away.
    explicit Spies(UnusedBrowserModel& model) {
        // One table can hold these signals because they share the signature void(). A new property
        // must be added here too, or its notifications go unseen and the exact comparisons in the
        // tests still pass.
        const std::vector<std::pair<std::string, void (UnusedBrowserModel::*)()>> signals{
            {"page", &UnusedBrowserModel::pageChanged},
            {"selection", &UnusedBrowserModel::selectionChanged},
            {"expanded", &UnusedBrowserModel::expandedChanged},
            {"query", &UnusedBrowserModel::queryChanged},
            {"sort", &UnusedBrowserModel::sortChanged},
            {"worktreeTab", &UnusedBrowserModel::worktreeTabChanged},
            {"kept", &UnusedBrowserModel::keptChanged},
            {"catalog", &UnusedBrowserModel::catalogChanged},
            {"summary", &UnusedBrowserModel::summaryChanged},
            {"protection", &UnusedBrowserModel::protectionChanged},
        };
        for (const auto& [name, signal] : signals) spies[name] = std::make_unique<QSignalSpy>(&model, signal);
    }

    // The properties that notified since the last call, by name and count.
    std::map<std::string, int> take() {
        // A silent property is left out and not stored as zero, so an empty map means that nothing
        // notified. After one setQuery("zip") on a fresh model the result is {"query": 1}.
        std::map<std::string, int> counts;
        for (auto& [name, spy] : spies) {
            if (spy->count() > 0) counts[name] = static_cast<int>(spy->count());
            // Every spy is cleared, also one with no emissions, so the next call counts from zero.
            spy->clear();
        }
        return counts;
    }
};

// The group must exist, since its pointer is dereferenced unchecked, while at() throws on a bad
// index. The tests list the larger download first, so index 0 is a.zip and index 1 is b.zip.
std::string idOf(const UnusedBrowserModel& model, UnusedKindGroup group, std::size_t index = 0) {
    return model.catalog().group(group)->entries.at(index).id;
}

}  // namespace

class UnusedBrowserModelTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // These defaults are also the starting point of the next test, whose "equal" assignments are
    // equal only because a fresh model is home, sorted by largest and on the remove tab.
    void aFreshModelStartsHomeWithNothing() {
        UnusedBrowserModel model;
        QVERIFY(model.page().isHome());
        QCOMPARE(model.summary(), UnusedSelection::Summary{});
        QVERIFY(model.catalog().isEmpty());
        QCOMPARE(model.sort(), UnusedCatalog::Sort::largest);
        QCOMPARE(model.worktreeTab(), WorktreeTab::remove);
        QCOMPARE(model.protection(), ProtectionList::empty());
    }

    // Each row goes through three steps: assign the default and expect silence, assign a new value
    // and expect one notification, then repeat it and expect silence again. For "sort" that is
    // largest, name, name. All rows share one model, so a row relies on the earlier ones having
    // left its property at the default.
    void equalAssignmentsNotifyNobodyAndEveryCatalogDoes() {
        UnusedBrowserModel model;
        Spies spies(model);
        struct Row {
            const char* name;
            std::function<void()> equal;
            std::function<void()> changed;
        };
        // The list needs an entry to differ from ProtectionList::empty(); without it the
        // "protection" row's changed step would be silent.
        ProtectionList listed;
        listed.add(home + "/Documents", ProtectionKind::protected_, fixtureDay(), home);
        // The lambdas capture the model and the list by reference, so both have to be declared
        // before this table and outlive it.
        const std::vector<Row> rows{
            {"page", [&] { model.setPage(UnusedBrowserModel::Page::home()); },
             [&] { model.setPage(UnusedBrowserModel::Page::of(UnusedKindGroup::downloads)); }},
            {"selection", [&] { model.setSelection(UnusedSelection()); },
             [&] { model.setSelection(UnusedSelection({"a"})); }},
            {"expanded", [&] { model.setExpanded({}); }, [&] { model.setExpanded({"a"}); }},
            {"query", [&] { model.setQuery(""); }, [&] { model.setQuery("zip"); }},
            {"sort", [&] { model.setSort(UnusedCatalog::Sort::largest); },
             [&] { model.setSort(UnusedCatalog::Sort::name); }},
            {"worktreeTab", [&] { model.setWorktreeTab(WorktreeTab::remove); },
             [&] { model.setWorktreeTab(WorktreeTab::freeBuild); }},
            {"kept", [&] { model.setKept({}); }, [&] { model.setKept({"/r|/w"}); }},
            {"summary", [&] { model.setSummary({}); }, [&] { model.setSummary({1, 1, 1, false}); }},
            {"protection", [&] { model.setProtection(ProtectionList::empty()); },
             [&] { model.setProtection(listed); }},
        };
        for (const auto& row : rows) {
            row.equal();
            QVERIFY2(spies.take().empty(), row.name);
            row.changed();
            // Comparing the whole map also catches side effects: setSelection must tell the
            // selection alone, without touching the summary, or the map would hold a second name.
            QCOMPARE(spies.take(), (std::map<std::string, int>{{row.name, 1}}));
            row.changed();
            QVERIFY2(spies.take().empty(), row.name);
        }
        // Two home pages are equal whatever group they carry.
        model.setPage(UnusedBrowserModel::Page::home());
        // The loop left the page on downloads, so going home did notify; that count is dropped
        // here to leave just the next assignment to look at.
        spies.take();
        model.setPage({UnusedBrowserModel::Page::Kind::home, UnusedKindGroup::apps});
        QVERIFY(spies.take().empty());
        // The catalog notifies on every assignment, equal or not.
        model.setCatalog(model.catalog());
        // The first assignment hands the model its own catalog and this one an empty catalog,
        // which on this never rebuilt model is the same content. Both count, hence 2.
        model.setCatalog(UnusedCatalog());
        QCOMPARE(spies.take(), (std::map<std::string, int>{{"catalog", 2}}));
    }

    void rebuildKeepsTheStoredListWithoutOneAndAnEqualOneIsNoNews() {
        UnusedBrowserModel model;
        ProtectionList listed;
        // Protecting the folder reaches the file inside it: a.txt has no blocker signal, yet its
        // entry comes out unselectable below.
        listed.add(home + "/Documents", ProtectionKind::protected_, fixtureDay(), home);
        model.rebuild({document("a.txt", 10)}, listed);
        QCOMPARE(model.protection(), listed);
        QVERIFY(!model.catalog().group(UnusedKindGroup::documents)->entries.front().isSelectable);
        // Created after the first rebuild, which did change the protection, so that change is not
        // among the counts checked at the end.
        Spies spies(model);
        // A missing list means "keep the stored one", which differs from passing an empty list:
        // that would be a new value and lift the protection.
        model.rebuild({document("a.txt", 10)}, std::nullopt);
        QCOMPARE(model.protection(), listed);
        model.rebuild({document("a.txt", 10)}, listed);
        // Two rebuilds give two catalog notifications. "protection" is absent because the first
        // kept the stored list and the second passed an equal one.
        QCOMPARE(spies.take(), (std::map<std::string, int>{{"catalog", 2}}));
    }

    void rebuildDropsVanishedAndLockedIdsAndTheirSummary() {
        UnusedBrowserModel model;
        model.rebuild({download("a.zip", 3000), download("b.zip", 2000), document("c.txt", 500)}, std::nullopt);
        // The ids are copied into the list before the first toggle, and each one is looked up
        // again in the catalog when its turn comes.
        for (const auto& id : {idOf(model, UnusedKindGroup::downloads, 0), idOf(model, UnusedKindGroup::downloads, 1),
                               idOf(model, UnusedKindGroup::documents)}) {
            model.toggle(*model.catalog().entry(id));
        }
        // The figures are bytes, entries and groups: 3000 + 2000 + 500 = 5500 bytes, 3 entries, in
        // downloads and documents.
        QCOMPARE(model.summary(), (UnusedSelection::Summary{5500, 3, 2, false}));
        // b.zip goes, c.txt becomes blocked.
        model.rebuild({download("a.zip", 3000), blocked(document("c.txt", 500))}, std::nullopt);
        // Both ways of losing an entry are covered by one rebuild: b.zip is no longer in the items
        // and c.txt is there but locked. That leaves a.zip with its 3000 bytes in one group.
        QCOMPARE(model.selection().count(), std::int64_t(1));
        QCOMPARE(model.summary(), (UnusedSelection::Summary{3000, 1, 1, false}));
    }

    // A rebuild that keeps every selected entry selectable leaves the
    // selection and its summary untold; one that drops an entry tells each once.
    void aRebuildTellsTheSelectionOnlyWhenItLosesAnEntry() {
        UnusedBrowserModel model;
        model.rebuild({download("a.zip", 3000), download("b.zip", 2000), document("c.txt", 500)},
                      std::nullopt);
        for (const auto& id :
             {idOf(model, UnusedKindGroup::downloads, 0), idOf(model, UnusedKindGroup::documents)})
            model.toggle(id);
        // A copy, taken before the rebuild, so that the comparison further down is with the
        // earlier selection and not with the model's current one.
        const auto selected = model.selection();
        Spies spies(model);
        // b.zip grows; the selected a.zip and c.txt stay as they were.
        model.rebuild({download("a.zip", 3000), download("b.zip", 9000), document("c.txt", 500)},
                      std::nullopt);
        // The growth of b.zip changes the catalog but no selected figure: 3000 + 500 is still
        // 3500, so neither the selection nor the summary has anything to tell.
        QCOMPARE(spies.take(), (std::map<std::string, int>{{"catalog", 1}}));
        QCOMPARE(model.selection(), selected);
        QCOMPARE(model.summary(), (UnusedSelection::Summary{3500, 2, 2, false}));
        model.rebuild({download("a.zip", 3000), blocked(document("c.txt", 500))}, std::nullopt);
        QCOMPARE(spies.take(),
                 (std::map<std::string, int>{{"catalog", 1}, {"selection", 1}, {"summary", 1}}));
        // Ids must survive a rebuild for this to hold: a.zip was selected under the first catalog
        // and is found by its id in the third.
        QCOMPARE(model.selection().ids, (std::set<std::string>{idOf(model, UnusedKindGroup::downloads)}));
        QCOMPARE(model.summary(), (UnusedSelection::Summary{3000, 1, 1, false}));
    }

    void aVanishedGroupsPageReturnsHomeUnlessNothingIsLeft() {
        struct Row {
            const char* name;
            std::vector<UnusedItem> items;
            bool home;
        };
        // Going home needs both conditions: the opened group is gone and some other group remains.
        // With no items at all the page stays on documents, as it does while c.txt is still
        // listed.
        const std::vector<Row> rows{
            {"other groups left", {download("a.zip", 1)}, true},
            {"no items at all", {}, false},
            {"the group still there", {document("c.txt", 1)}, false},
        };
        for (const auto& row : rows) {
            UnusedBrowserModel model;
            model.rebuild({download("a.zip", 1), document("c.txt", 1)}, std::nullopt);
            model.open(UnusedKindGroup::documents);
            model.rebuild(row.items, std::nullopt);
            QVERIFY2(model.page().isHome() == row.home, row.name);
        }
    }

    void openingAGroupResetsTheFilterAndOrderAndKeepsTheSelection() {
        UnusedBrowserModel model;
        model.rebuild({download("a.zip", 1)}, std::nullopt);
        // The id comes from the catalog just built, so entry() finds it and the pointer can be
        // dereferenced.
        model.toggle(*model.catalog().entry(idOf(model, UnusedKindGroup::downloads)));
        // The id "row" matches no catalog entry, and the model takes it all the same; expansion is
        // plain state that is not checked against the catalog here.
        model.toggleExpanded("row");
        model.setWorktreeTab(WorktreeTab::nothingToDo);
        model.setQuery("zip");
        model.setSort(UnusedCatalog::Sort::name);
        // Built after the whole setup, so only what open() itself changes is counted.
        Spies spies(model);
        model.open(UnusedKindGroup::downloads);
        // Three properties are told once each. The selection, the expanded rows and the worktree
        // tab are missing from the map, which shows that they were left alone and not reset to
        // equal values by chance, as each had been moved off its default.
        QCOMPARE(spies.take(), (std::map<std::string, int>{{"page", 1}, {"query", 1}, {"sort", 1}}));
        QCOMPARE(model.page(), UnusedBrowserModel::Page::of(UnusedKindGroup::downloads));
        QCOMPARE(model.query(), std::string());
        QCOMPARE(model.sort(), UnusedCatalog::Sort::largest);
        QCOMPARE(model.selection().count(), std::int64_t(1));
        QCOMPARE(model.expanded(), std::set<std::string>{"row"});
        QCOMPARE(model.worktreeTab(), WorktreeTab::nothingToDo);
        // Already largest: the order does not notify.
        model.open(UnusedKindGroup::documents);
        // The first open() already emptied the query and restored the order, so only the page
        // differs. The catalog holds downloads alone, and opening documents still changes the
        // page.
        QCOMPARE(spies.take(), (std::map<std::string, int>{{"page", 1}}));
    }

    void togglingFlipsSelectableEntriesOnly() {
        UnusedBrowserModel model;
        model.rebuild({download("a.zip", 3000), blocked(download("b.zip", 2000))}, std::nullopt);
        // Points into the model's catalog. Toggling leaves the catalog in place, but a rebuild
        // between this line and the use would replace it, and the entry would have to be looked up
        // again.
        const auto* locked = model.catalog().entry(idOf(model, UnusedKindGroup::downloads, 1));
        QVERIFY(!locked->isSelectable);
        Spies spies(model);
        model.toggle(*locked);
        // A locked entry is ignored completely: not even a notification with an unchanged value
        // goes out.
        QVERIFY(spies.take().empty());
        const auto* free = model.catalog().entry(idOf(model, UnusedKindGroup::downloads, 0));
        model.toggle(*free);
        // Selection and summary move together, once each, unlike with setSelection, which tells
        // the selection alone.
        QCOMPARE(spies.take(), (std::map<std::string, int>{{"selection", 1}, {"summary", 1}}));
        QCOMPARE(model.summary().bytes, std::int64_t(3000));
        model.toggle(*free);
        // The second toggle is the inverse of the first, and the summary returns to its default
        // value instead of keeping an old byte count.
        QVERIFY(model.selection().isEmpty());
        QCOMPARE(model.summary(), UnusedSelection::Summary{});
        // Expanding notifies both ways.
        spies.take();
        model.toggleExpanded("x");
        model.toggleExpanded("x");
        // The first call adds "x" and the second removes it, so there are two notifications and
        // the set is empty again.
        QCOMPARE(spies.take(), (std::map<std::string, int>{{"expanded", 2}}));
        QVERIFY(model.expanded().empty());
    }
};

}  // namespace velmora::test

// The moc include below is needed because the Q_OBJECT class is declared in this source file and
// not in a header.
VELMORA_APP_TEST("UnusedBrowserModel", velmora::test::UnusedBrowserModelTests)

#include "UnusedBrowserModelTests.moc"
