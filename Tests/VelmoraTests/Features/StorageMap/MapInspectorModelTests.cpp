// The inspector's presenter over a layout, a pinned tile and a real
// protection.json in a temporary folder: the folder shown while nothing is
// pinned, a pinned tile with its share and actions, protect and unprotect
// from the menu item with the header following the list, and the
// file-manager words of the reveal button.
#include <QSignalSpy>
#include <QTest>

#include "AppTestRegistry.hpp"
#include "Features/StorageMap/MapInspectorModel.hpp"
#include "Features/StorageMap/TreemapLayoutValue.hpp"
#include "Features/StorageMap/TreemapTileValue.hpp"
#include "State/ProtectionModel.hpp"
#include "TestSupport.hpp"

#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace velmora::test {

namespace {

// A made-up home shared by the trees and the models. No folder is created there: the layouts are
// built from nodes in memory, and only protection.json touches the disk.
const std::string mapInspectorModelHome = "/home/u";

// A node counts as a folder only when it has children, so an empty folder can't be built this way.
// Sizes are taken as given and not summed, so the caller must make a parent's bytes match its
// children's. The name is what follows the last slash: "/home/u/Documents" gives "Documents".
DirectoryNode entry(const std::string& path, std::int64_t bytes, std::vector<DirectoryNode> children = {}) {
    DirectoryNode n;
    n.path = path;
    n.name = path.substr(path.rfind('/') + 1);
    n.allocSize = bytes;
    n.fileCount = 1;
    n.isDirectory = !children.empty();
    n.children = std::move(children);
    return n;
}

// ~/Documents: a folder Taxes (250 MB) and a file notes.txt (750 MB).
std::shared_ptr<const TreemapLayoutResult> documents() {
    // The sizes add up to a round total, 750 MB + 250 MB = 1,000 MB, which makes the expected
    // share of Taxes exact.
    auto tree = std::make_shared<const DirectoryNode>(
        entry(mapInspectorModelHome + "/Documents", 1'000'000'000,
              {entry(mapInspectorModelHome + "/Documents/notes.txt", 750'000'000),
               entry(mapInspectorModelHome + "/Documents/Taxes", 250'000'000,
                     {entry(mapInspectorModelHome + "/Documents/Taxes/a.pdf", 250'000'000)})}));
    return std::make_shared<const TreemapLayoutResult>(TreemapLayoutResult::make(tree, {600, 400}));
}

// The tile is looked up by path in the very layout it is wrapped with, so tests hand the model a
// tile that belongs to the layout it shows.
QVariant tileOf(const std::shared_ptr<const TreemapLayoutResult>& layout, const std::string& path) {
    return TreemapTileValue::variant(layout, layout->tile(path));
}

}  // namespace

// Qt Test runs each private slot as a test of its own. Every slot builds its own model and layout,
// so none depends on the order they run in.
class MapInspectorModelTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void describesTheFolderShownOrThePinnedTile() {
        MapInspectorModel model;
        QVERIFY(!model.hasNode());
        const auto layout = documents();
        model.setLayout(QVariant::fromValue(TreemapLayoutValue(layout)));
        QVERIFY(model.hasNode());
        QVERIFY(!model.isPinned());
        QCOMPARE(model.eyebrow(), QStringLiteral("This folder"));
        QCOMPARE(model.name(), QStringLiteral("Documents"));
        QVERIFY(!model.showsOpen());

        QSignalSpy open(&model, &MapInspectorModel::openFolder);
        QSignalSpy clear(&model, &MapInspectorModel::clearSelection);
        model.requestOpen();
        model.requestClear();
        // Neither count can be negative, so a sum of zero proves that both requests stay silent
        // while nothing is pinned.
        QCOMPARE(open.count() + clear.count(), 0);

        model.setTile(tileOf(layout, mapInspectorModelHome + "/Documents/Taxes"));
        QVERIFY(model.isPinned());
        // The rows are read by position: the share must stay second. It is measured against the
        // folder shown, 250 MB of 1,000 MB, hence 25.0%.
        QCOMPARE(model.rows().at(1).toMap().value(QStringLiteral("label")).toString(),
                 QStringLiteral("Share of Documents"));
        QCOMPARE(model.rows().at(1).toMap().value(QStringLiteral("value")).toString(),
                 QStringLiteral("25.0%"));
        QVERIFY(model.showsOpen());
        model.requestOpen();
        QCOMPARE(open.count(), 1);
        QCOMPARE(open.at(0).at(0).toString(),
                 QString::fromStdString(mapInspectorModelHome + "/Documents/Taxes"));
        model.requestClear();
        QCOMPARE(clear.count(), 1);
        // The explain panel opens folders below a folder node only.
        QSignalSpy drill(&model, &MapInspectorModel::drill);
        // The path asked for is the pinned folder itself, which is accepted as well as what lies
        // below it.
        model.requestDrill(QString::fromStdString(mapInspectorModelHome + "/Documents/Taxes"));
        QCOMPARE(drill.count(), 1);
        QCOMPARE(drill.at(0).at(0).toString(),
                 QString::fromStdString(mapInspectorModelHome + "/Documents/Taxes"));

        model.setTile(tileOf(layout, mapInspectorModelHome + "/Documents/notes.txt"));
        QVERIFY(!model.showsOpen());
        // With a file pinned the request is dropped, even for a folder that exists in the layout,
        // so the count stays at 1.
        model.requestDrill(QString::fromStdString(mapInspectorModelHome + "/Documents"));
        QCOMPARE(drill.count(), 1);
        QVERIFY(!model.showsReview());
        // The review button appears once a plan has items. Its size uses decimal units: 1,500,000
        // bytes read as 1.50 MB.
        model.setPlanItems(2);
        model.setPlanBytes(1'500'000);
        QVERIFY(model.showsReview());
        QCOMPARE(model.reviewSizeText(), QStringLiteral("1.50 MB"));

        // This variant is valid but holds a null pointer, the form in which QML's null arrives.
        // The model has to take it as "nothing pinned".
        model.setTile(QVariant::fromValue(nullptr));
        QVERIFY(!model.isPinned());
    }

    void theMenuItemProtectsAndUnprotects() {
        TempDir dir;
        // Declared after the folder and before the model, so that destruction runs model,
        // protection, folder: the model's pointer and the store's file both outlive their users.
        ProtectionModel protection(ProtectionStore(dir.path() / "protection.json"), nullptr,
                                   mapInspectorModelHome);
        MapInspectorModel model;
        model.setProtection(&protection, mapInspectorModelHome);
        const auto layout = documents();
        model.setLayout(QVariant::fromValue(TreemapLayoutValue(layout)));
        model.setTile(tileOf(layout, mapInspectorModelHome + "/Documents/Taxes"));
        QCOMPARE(model.protectItem().toMap().value(QStringLiteral("title")).toString(),
                 QStringLiteral("Protect"));
        QVERIFY(!model.isProtected());

        QSignalSpy facts(&model, &MapInspectorModel::factsChanged);
        model.runProtectItem();
        // At least one signal is required, not an exact number, because one edit may announce
        // itself more than once.
        QVERIFY(facts.count() >= 1);
        QVERIFY(model.isProtected());
        QCOMPARE(model.protectedHelp(), QStringLiteral("On your protected list: ~/Documents/Taxes"));
        // The list is loaded again through the store, which shows that the change was saved and
        // not just kept in memory.
        QCOMPARE(protection.store().load().protectedPaths(),
                 std::vector<std::string>{mapInspectorModelHome + "/Documents/Taxes"});
        QCOMPARE(model.protectItem().toMap().value(QStringLiteral("title")).toString(),
                 QStringLiteral("Unprotect"));

        // The same call now does the opposite, since the item's action follows the current state
        // of the pinned path.
        model.runProtectItem();
        QVERIFY(!model.isProtected());
        QVERIFY(protection.store().load().protected_.empty());

        // Another edit of the list (the settings) shows at once.
        protection.add({mapInspectorModelHome + "/Documents"}, ProtectionKind::protected_);
        // Taxes has no entry of its own here; it is covered by its parent. The item names that
        // parent and is disabled, as there is no entry for Taxes to remove.
        QCOMPARE(model.protectItem().toMap().value(QStringLiteral("title")).toString(),
                 QStringLiteral("Protected by Documents"));
        QVERIFY(!model.protectItem().toMap().value(QStringLiteral("enabled")).toBool());
        model.runProtectItem();  // disabled: nothing changes
        QCOMPARE(protection.list().protectedPaths(),
                 std::vector<std::string>{mapInspectorModelHome + "/Documents"});
    }

    void withoutAStateOnlyTheUsersHomeIsShortened() {
        TempHome tempHome;
        MapInspectorModel model;
        // The layout is a temporary, so the model must hold its own share of it for the later
        // reads of the path line.
        model.setLayout(QVariant::fromValue(TreemapLayoutValue(documents())));
        QCOMPARE(model.pathLine(), QStringLiteral("/home/u/Documents"));
        // The home passed here applies even though the protection model is null, and the path line
        // changes without the layout being set again.
        model.setProtection(nullptr, "/home/u");
        QCOMPARE(model.pathLine(), QStringLiteral("~/Documents"));
    }

    void theRevealButtonNamesTheFileManager() {
        MapInspectorModel model;
        QCOMPARE(model.revealTitle(), QStringLiteral("Reveal in the file manager"));
        // The words are injected, so the macOS title can be checked on whatever platform runs the
        // test.
        model.setWords(PlatformWords::macOS());
        QCOMPARE(model.revealTitle(), QStringLiteral("Reveal in Finder"));
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("MapInspectorModel", velmora::test::MapInspectorModelTests)

#include "MapInspectorModelTests.moc"
