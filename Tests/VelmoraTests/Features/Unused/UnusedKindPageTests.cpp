// The page of one kind group over a browser model: the placeholder, the sort
// options with and without dates, an oldest order without dates, the empty
// filter result, blanks, select all over a filtered list, an all-protected
// list, and which entries have details.
#include <algorithm>

#include <QTest>

#include "AppTestRegistry.hpp"
#include "Features/Unused/UnusedKindPageModel.hpp"
#include "UnusedItemFixture.hpp"

namespace velmora::test {

namespace {

const std::string unusedKindPageHome = "/home/velmora-user";

std::vector<std::string> sortValues(const UnusedKindPageModel& kind) {
    std::vector<std::string> values;
    for (const auto& option : kind.sortOptions())
        values.push_back(option.toMap().value(QStringLiteral("value")).toString().toStdString());
    return values;
}

std::vector<std::string> shownKeys(const UnusedKindPageModel& kind) {
    std::vector<std::string> keys;
    for (int i = 0; i < kind.rows().count(); ++i)
        keys.push_back(kind.rows().get(i).value(QStringLiteral("title")).toString().toStdString());
    return keys;
}

// Five downloads of falling size, a, b, c, d, e (a and b in "old/"); dated when asked.
std::vector<UnusedItem> downloads(bool dated) {
    std::vector<UnusedItem> items;
    for (int i = 0; i < 5; ++i) {
        const std::string name(1, static_cast<char>('a' + i));
        const std::string folder = i < 2 ? "/Downloads/old/" : "/Downloads/";
        auto item = plainItem(UnusedKind::neverOpenedDownload, unusedKindPageHome + folder + name + ".iso",
                              5000 - i * 100);
        item.title = name;
        if (!dated)
            item.signals = {{UnusedSignalKind::dateAdded, UnusedVerdict::unused, std::nullopt, "Added", "fs",
                             true, std::nullopt}};
        items.push_back(item);
    }
    return items;
}

}  // namespace

class UnusedKindPageTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void headerAndSortOptions() {
        UnusedPageModel page;
        UnusedKindPageModel kind;
        kind.setPageObject(&page);
        QVERIFY(!kind.shown());
        auto backups = plainItem(UnusedKind::oldIOSBackup, unusedKindPageHome + "/Backups/phone", 100);
        page.browser().rebuild({backups}, std::nullopt);
        page.browser().open(UnusedKindGroup::iosBackups);
        QVERIFY(kind.shown());
        QCOMPARE(kind.placeholder(), QStringLiteral("Filter ios backups"));
        QCOMPARE(sortValues(kind), (std::vector<std::string>{"largest", "name", "oldest"}));

        // No dated entry: Largest and Name only; an oldest order shows nothing highlighted, largest first.
        page.browser().rebuild(downloads(false), std::nullopt);
        page.browser().open(UnusedKindGroup::downloads);
        QCOMPARE(sortValues(kind), (std::vector<std::string>{"largest", "name"}));
        page.browser().setSort(UnusedCatalog::Sort::oldest);
        QCOMPARE(kind.sort(), QString());
        QCOMPARE(shownKeys(kind), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
        kind.setSort(QStringLiteral("name"));
        QCOMPARE(page.browser().sort(), UnusedCatalog::Sort::name);

        // The worktrees group has a page of its own.
        page.browser().open(UnusedKindGroup::worktrees);
        QVERIFY(!kind.shown());
        kind.back();
        QVERIFY(page.browser().page().isHome());
    }

    void filterAndSelectAll() {
        UnusedPageModel page;
        UnusedKindPageModel kind;
        kind.setPageObject(&page);
        page.browser().rebuild(downloads(true), std::nullopt);
        page.browser().open(UnusedKindGroup::downloads);
        QCOMPARE(kind.rows().count(), 5);

        // Nothing matches: the empty card, the button disabled.
        kind.setQuery(QStringLiteral("zzz"));
        QCOMPARE(kind.rows().count(), 0);
        QVERIFY(!kind.selectAllEnabled());
        QCOMPARE(UnusedKindPageModel::emptyText(), QStringLiteral("Nothing matches."));
        QCOMPARE(sortValues(kind).size(), 3);
        // Blanks filter nothing.
        kind.setQuery(QStringLiteral("   "));
        QCOMPARE(kind.rows().count(), 5);

        // Two of five shown: select all takes those two, deselect all leaves the other pick.
        const auto& ids = page.browser().catalog().group(UnusedKindGroup::downloads)->selectableIDs();
        const QString eId =
            QString::fromStdString(*std::find_if(ids.begin(), ids.end(), [](const std::string& id) {
                return id.find("/e.iso") != std::string::npos;
            }));
        kind.toggle(eId);
        QVERIFY(kind.isSelected(eId));
        kind.setQuery(QStringLiteral("old/"));
        QCOMPARE(shownKeys(kind), (std::vector<std::string>{"a", "b"}));
        QCOMPARE(kind.selectAllTitle(), QStringLiteral("Select all"));
        kind.toggleAll();
        QCOMPARE(page.browser().selection().ids.size(), std::size_t(3));
        QCOMPARE(kind.selectAllTitle(), QStringLiteral("Deselect all"));
        QCOMPARE(page.browser().summary().count, std::int64_t(3));
        kind.toggleAll();
        QCOMPARE(page.browser().selection().ids.size(), std::size_t(1));
        QVERIFY(kind.isSelected(eId));

        // Rows expand through the model; an item entry has details.
        kind.toggleExpanded(eId);
        QVERIFY(kind.isExpanded(eId));
        QVERIFY(kind.hasDetails(eId));
        QVERIFY(!kind.hasDetails(QStringLiteral("unknown")));
    }

    // A download whose name is not UTF-8 and its twin named with U+FFFD are
    // two rows: each row's key selects, expands and details its own entry.
    void rowKeysKeepTheBytesOfTheirPaths() {
        UnusedPageModel page;
        UnusedKindPageModel kind;
        kind.setPageObject(&page);
        const std::string raw = unusedKindPageHome + "/Downloads/p\xFF.iso";
        const std::string twin = unusedKindPageHome + "/Downloads/p\uFFFD.iso";
        page.browser().rebuild({plainItem(UnusedKind::neverOpenedDownload, raw, 5000),
                                plainItem(UnusedKind::neverOpenedDownload, twin, 4000)},
                               std::nullopt);
        page.browser().open(UnusedKindGroup::downloads);
        QCOMPARE(kind.rows().count(), 2);
        const QString rawKey = kind.rows().get(0).value(QStringLiteral("key")).toString();
        const QString twinKey = kind.rows().get(1).value(QStringLiteral("key")).toString();
        QVERIFY(rawKey != twinKey);
        kind.toggle(rawKey);
        QCOMPARE(page.browser().selection().ids,
                 (std::set<std::string>{std::string(rawValue(UnusedKind::neverOpenedDownload)) + "|" + raw}));
        QVERIFY(kind.isSelected(rawKey));
        QVERIFY(!kind.isSelected(twinKey));
        kind.toggleExpanded(twinKey);
        QVERIFY(kind.isExpanded(twinKey));
        QVERIFY(!kind.isExpanded(rawKey));
        QVERIFY(kind.hasDetails(rawKey));
        QVERIFY(kind.hasDetails(twinKey));
    }

    void anAllProtectedListDisablesSelectAll() {
        UnusedPageModel page;
        UnusedKindPageModel kind;
        kind.setPageObject(&page);
        page.browser().rebuild(downloads(true), ProtectionList::unreadable());
        page.browser().open(UnusedKindGroup::downloads);
        QCOMPARE(kind.rows().count(), 5);
        QVERIFY(!kind.selectAllEnabled());
        QCOMPARE(kind.selectAllTitle(), QStringLiteral("Select all"));
        QVERIFY(kind.rows().get(0).value(QStringLiteral("protected")).toBool());
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("UnusedKindPage", velmora::test::UnusedKindPageTests)

#include "UnusedKindPageTests.moc"
