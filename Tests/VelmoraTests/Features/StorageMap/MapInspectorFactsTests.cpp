// The map inspector's facts as tables: the header for the folder shown and a
// pinned tile, the share row and its text in any locale, the rows of a file,
// a folder and the remainder, and the protect menu's one item over a
// protected list (listed, inside a listed folder, refused, not a full path,
// the first of two covering entries).
#include <QTest>

#include "AppTestRegistry.hpp"
#include "Features/StorageMap/MapInspectorFacts.hpp"
#include "Model/ByteUnits.hpp"

// g++ 12 sees optional<string> comparisons as reading an unset value.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace velmora::test {

namespace {

using Row = MapInspectorFacts::Row;
using Item = MapInspectorFacts::ProtectItem;

// Passed to every call in place of the real home folder, so that paths shorten to "~" in the same
// way for any user.
const std::string home = "/home/u";

// The name is the part after the last slash. "/" is a case of its own, since nothing follows its
// slash and the name would be empty. The file count is always 1234, which gives "1,234" in the
// rows, even for a single file.
DirectoryNode node(const std::string& path, std::int64_t bytes, bool folder = false) {
    DirectoryNode n;
    n.path = path;
    n.name = path == "/" ? "/" : path.substr(path.rfind('/') + 1);
    n.allocSize = bytes;
    n.fileCount = 1234;
    n.isDirectory = folder;
    return n;
}

// Keeps the order of the paths, which matters where two entries cover the same folder.
ProtectionList listOf(const std::vector<std::string>& paths) {
    ProtectionList list;
    for (const auto& p : paths) list.protected_.push_back({p, {}});
    return list;
}

}  // namespace

class MapInspectorFactsTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theFolderShownAndAPinnedFolder() {
        auto documents = node(home + "/Documents", 1'000'000'000, true);
        auto taxes = node(home + "/Documents/Taxes", 250'000'000, true);
        taxes.dominantCategory = Category::documents;
        taxes.children = {node(home + "/Documents/Taxes/2024.pdf", 250'000'000)};
        // The children are held by value, so this stores a copy of taxes. Its category and its own
        // child have to be set before this line to be part of the copy.
        documents.children = {taxes};

        // With no parent and no pin, the header speaks of the folder shown and there is no share
        // row. "Children" is 1 because only direct children count, not the file inside Taxes.
        const auto shown = MapInspectorFacts::of(documents, nullptr, false, {}, home);
        QVERIFY(!shown.isPinned);
        QCOMPARE(shown.eyebrow, std::string("This folder"));
        QCOMPARE(shown.pathLine, std::string("~/Documents"));
        QCOMPARE(shown.rows,
                 (std::vector<Row>{{"Category", "Unclassified"}, {"Children", "1"}, {"Files", "1,234"}}));

        // The share is 250 MB of the parent's 1000 MB, so 25.0%, and the row's label takes the
        // parent's name.
        const auto pinned = MapInspectorFacts::of(taxes, &documents, true, {}, home);
        QVERIFY(pinned.isPinned);
        QCOMPARE(pinned.eyebrow, std::string());
        QCOMPARE(pinned.name, std::string("Taxes"));
        QCOMPARE(pinned.sizeText, std::string("250.0 MB"));
        QCOMPARE(pinned.rows, (std::vector<Row>{{"Category", "Documents"},
                                                {"Share of Documents", "25.0%"},
                                                {"Children", "1"},
                                                {"Files", "1,234"}}));
        // A pinned folder can be both explained and drilled into. A file, tested below, is
        // explained without drilling.
        QVERIFY(pinned.revealEnabled && pinned.showsExplain && pinned.explainDrills);
        QCOMPARE(pinned.protectItem, std::optional<Item>(Item{"Protect", "lock", Item::Action::protect}));
    }

    void aFileAndTheRemainder() {
        const auto parent = node(home, 1000, true);
        const auto file = MapInspectorFacts::of(node(home + "/notes.txt", 250), &parent, true, {}, home);
        // The label ends in "u" because that is the last part of the home path. A file has no
        // "Children" row, so "Files" follows the share directly.
        QCOMPARE(file.rows, (std::vector<Row>{
                                {"Category", "Unclassified"}, {"Share of u", "25.0%"}, {"Files", "1,234"}}));
        QVERIFY(file.showsExplain && !file.explainDrills);

        auto rest = node(DirectoryNode::remainderPath(home), 100);
        // Set by hand because node() takes the name from the path, and a remainder is no real
        // entry on disk.
        rest.name = DirectoryNode::remainderName;
        rest.isAggregateRemainder = true;
        rest.remainderCount = 3;
        // Even inside a protected folder the remainder names no entry and offers no item.
        const auto folded = MapInspectorFacts::of(rest, &parent, true, listOf({home}), home);
        // The name shown is built from the remainder count of 3, not from the node's own name.
        QCOMPARE(folded.name, std::string("3 smaller items"));
        QCOMPARE(folded.pathLine, std::string("Smaller siblings folded together"));
        QVERIFY(!folded.revealEnabled && !folded.showsExplain && !folded.protectItem && !folded.protectedBy);
        // Unpinned, a remainder reads "Grouped" where an ordinary folder reads "This folder".
        QCOMPARE(MapInspectorFacts::of(rest, nullptr, false, {}, home).eyebrow, std::string("Grouped"));
    }

    void theShareRowNeedsAnotherParentWithBytes() {
        const auto child = node("/data/x", 10);
        const auto empty = node("/data", 0, true);
        const auto root = node("/", 40, true);
        // There is no share of a parent with no bytes, as that would divide by zero. A node
        // measured against itself or against no parent has none either.
        QCOMPARE(MapInspectorFacts::share(child, &empty), std::optional<double>());
        QCOMPARE(MapInspectorFacts::share(child, &child), std::optional<double>());
        QCOMPARE(MapInspectorFacts::share(child, nullptr), std::optional<double>());
        const auto facts = MapInspectorFacts::of(child, &root, true, {}, home);
        // The share row comes second, right after the category: 10 of 40 bytes is 25.0%.
        QCOMPARE(facts.rows[1], (Row{"Share of /", "25.0%"}));

        // A full stop whatever the application's number locale, which gives the size a comma.
        const auto saved = ByteUnits::displayLocale();
        // German numbers use a decimal comma, so a percentage that followed this locale would read
        // "25,0%".
        ByteUnits::setDisplayLocale("de_DE");
        QCOMPARE(MapInspectorFacts::of(child, &root, true, {}, home).rows[1], (Row{"Share of /", "25.0%"}));
        const auto disk = node("/", 40'000, true);
        // 39,984 of 40,000 is 99.96%, which rounds to 100.0% at one decimal place.
        QCOMPARE(MapInspectorFacts::of(node("/a", 39'984), &disk, true, {}, home).rows[1],
                 (Row{"Share of /", "100.0%"}));
        // Shows that the German locale really is in force. Without this check, the full stops
        // above would prove nothing.
        QCOMPARE(ByteUnits::format(1'500'000, " "), std::string("1,50 MB"));
        // The display locale is shared by the whole process, so it is put back for the tests that
        // follow.
        ByteUnits::setDisplayLocale(saved);
    }

    // The disk and the home folder offer no item while unlisted, but once listed they can still be
    // unprotected. Any other full path gets "Protect", "Unprotect" or a label with no action that
    // names the covering entry.
    void theProtectMenuHasOneItemOrNone() {
        const std::string projects = home + "/Projects";
        const struct {
            const char* name;
            std::string path;
            // The order counts: in "first of two" both entries cover the path, and the item names
            // app because it is listed first.
            std::vector<std::string> listed;
            std::optional<Item> item;
            std::optional<std::string> protectedBy;
        } cases[] = {
            {"not listed", projects, {}, Item{"Protect", "lock", Item::Action::protect}, std::nullopt},
            {"listed",
             projects,
             {projects},
             Item{"Unprotect", "lock.open", Item::Action::unprotect},
             projects},
            {"inside",
             projects + "/app",
             {projects},
             Item{"Protected by Projects", "lock.fill", Item::Action::none},
             projects},
            {"first of two",
             projects + "/app/src",
             {projects + "/app", projects},
             Item{"Protected by app", "lock.fill", Item::Action::none},
             projects + "/app"},
            {"the disk", "/", {}, std::nullopt, std::nullopt},
            {"the home folder", home, {}, std::nullopt, std::nullopt},
            {"the disk, listed", "/", {"/"}, Item{"Unprotect", "lock.open", Item::Action::unprotect}, "/"},
            {"the home folder, listed",
             home,
             {home},
             Item{"Unprotect", "lock.open", Item::Action::unprotect},
             home},
            {"not a full path", "relative/x", {}, std::nullopt, std::nullopt},
        };
        for (const auto& c : cases) {
            const auto facts =
                MapInspectorFacts::of(node(c.path, 10, true), nullptr, true, listOf(c.listed), home);
            // The case name is printed on failure, as the row could not be told from the loop
            // otherwise.
            QVERIFY2(facts.protectItem == c.item, c.name);
            QVERIFY2(facts.protectedBy == c.protectedBy, c.name);
        }
        const auto inside =
            MapInspectorFacts::of(node(projects + "/app", 10), nullptr, true, listOf({projects}), home);
        // The help gives the covering entry's path, shortened to "~", and not the path of the item
        // inspected.
        QCOMPARE(inside.protectedHelp, std::string("On your protected list: ~/Projects"));
    }
};

}  // namespace velmora::test

// Registered from outside the namespace by its full name; the moc file below has to follow the
// class definition.
VELMORA_APP_TEST("MapInspectorFacts", velmora::test::MapInspectorFactsTests)

#include "MapInspectorFactsTests.moc"
