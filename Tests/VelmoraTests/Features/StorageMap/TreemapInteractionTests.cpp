// The storage map's pointer side and its painted base, without QML: click
// series on the injected clock, tooltip placement and hints, hover that
// changes only when the tile under the pointer does, and a canvas that
// paints one layout at a time off the main thread, the newest winning.
#include <memory>
#include <mutex>
#include <vector>

#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

#include "AppTestRegistry.hpp"
#include "Features/StorageMap/ClickCounter.hpp"
#include "Features/StorageMap/TreemapCanvas.hpp"
#include "Features/StorageMap/TreemapInteraction.hpp"
#include "Features/StorageMap/TreemapLayoutValue.hpp"
#include "Features/StorageMap/TreemapTileValue.hpp"
#include "TestGate.hpp"

namespace velmora::test {

namespace {

DirectoryNode treemapInteractionEntry(const std::string& path, std::int64_t bytes,
                                      std::vector<DirectoryNode> children = {}) {
    DirectoryNode n;
    n.path = path;
    n.name = path.substr(path.rfind('/') + 1);
    n.allocSize = bytes;
    n.isDirectory = !children.empty();
    n.children = std::move(children);
    return n;
}

// /r: a group "g" (two files) on the left half, a file "f" on the right half, at 406 x 206.
std::shared_ptr<const TreemapLayoutResult> mapOf(const std::string& root, double width = 406,
                                                 double height = 206) {
    auto tree = std::make_shared<const DirectoryNode>(treemapInteractionEntry(
        root, 20,
        {treemapInteractionEntry(
             root + "/g", 10,
             {treemapInteractionEntry(root + "/g/a", 5), treemapInteractionEntry(root + "/g/b", 5)}),
         treemapInteractionEntry(root + "/f", 10)}));
    return std::make_shared<const TreemapLayoutResult>(TreemapLayoutResult::make(tree, {width, height}));
}

QString pathOf(const QVariant& tile) {
    return tile.isNull() ? QString() : tile.value<TreemapTileValue>().path();
}

// A painting's gate, and every size it painted.
struct Gate {
    TestGate gate;
    std::mutex mutex;
    std::vector<TreemapSize> painted;

    void release() { gate.open(); }
};

}  // namespace

class TreemapInteractionTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void clickSeriesFollowTheIntervalAndDistance() {
        ClickCounter counter;
        counter.setInterval(400);
        counter.setDistance(5);
        const struct {
            double x;
            double y;
            double seconds;
            int count;
        } presses[] = {
            {10, 10, 100.0, 1}, {12, 13, 100.3, 2},  // 3.6 points away, 0.3 s later
            {12, 13, 100.6, 3}, {12, 13, 101.2, 1},  // 0.6 s is past the interval
            {12, 13, 101.5, 2}, {20, 13, 101.6, 1},  // 8 points away
            {20, 13, 101.4, 1},                      // a clock that went back starts over
        };
        for (const auto& p : presses) QCOMPARE(counter.press(p.x, p.y, p.seconds), p.count);
        counter.reset();
        QCOMPARE(counter.press(20, 13, 101.45), 1);
    }

    void theTooltipFlipsAtTheEdgesAndStaysFourPointsIn() {
        const struct {
            QPointF pointer;
            QSizeF tooltip;
            QSizeF bounds;
            QPointF placed;
        } cases[] = {
            {{580, 50}, {200, 40}, {600, 400}, {370, 66}},  // flipped left
            {{100, 50}, {150, 40}, {200, 400}, {4, 66}},    // flipped, kept 4 in
            {{100, 50}, {150, 40}, {600, 400}, {114, 66}},  // fits: right of and below
            {{100, 380}, {150, 40}, {600, 400}, {114, 332}}, {{100, 30}, {150, 40}, {600, 60}, {114, 4}},
            {{436, 50}, {150, 40}, {604, 400}, {450, 66}},  // just fits: 450 + 150 = 604 - 4
        };
        for (const auto& c : cases) {
            QCOMPARE(TreemapInteraction::placeTooltip(c.pointer, c.tooltip, c.bounds), c.placed);
        }
    }

    void hintsSayWhatAClickWouldDo() {
        QCOMPARE(TreemapInteraction::hintFor(true, false),
                 QStringLiteral("Click to select, double-click to open"));
        QCOMPARE(TreemapInteraction::hintFor(true, true), QStringLiteral("Double-click to open"));
        QCOMPARE(TreemapInteraction::hintFor(false, false), QStringLiteral("Click to select"));
        QCOMPARE(TreemapInteraction::hintFor(false, true), QStringLiteral("Selected"));
    }

    void hoverChangesOnlyWithTheTileUnderThePointer() {
        TreemapInteraction map;
        map.setLayoutResult(mapOf("/r"));
        QSignalSpy hovered(&map, &TreemapInteraction::hoveredChanged);
        QSignalSpy pointer(&map, &TreemapInteraction::pointerChanged);
        map.hover(50, 10);  // the group's band
        QCOMPARE(pathOf(map.hovered()), QStringLiteral("/r/g"));
        QVERIFY(map.hovered().value<TreemapTileValue>().isGroup());
        map.hover(60, 12);
        map.hover(70, 14);
        QCOMPARE(hovered.count(), 1);
        QCOMPARE(pointer.count(), 3);
        map.hover(50, 100);  // a leaf inside the group
        QCOMPARE(pathOf(map.hovered()), QStringLiteral("/r/g/a"));
        QCOMPARE(hovered.count(), 2);
        map.hover(203, 100);  // the gap between the two halves
        QVERIFY(map.hovered().isNull());
        map.hover(300, 100);
        QCOMPARE(pathOf(map.hovered()), QStringLiteral("/r/f"));
        QCOMPARE(map.hint(), QStringLiteral("Click to select"));
        map.setSelectedPath(QStringLiteral("/r/f"));
        QVERIFY(map.hoveredSelected());
        QVERIFY(map.hoverTile().isNull());
        QCOMPARE(map.hint(), QStringLiteral("Selected"));
        map.leave();
        QVERIFY(map.hovered().isNull());

        // The same folder at another size finds the tile again; another folder starts without hover.
        map.hover(300, 100);
        map.setLayoutResult(mapOf("/r", 500, 300));
        QCOMPARE(pathOf(map.hovered()), QStringLiteral("/r/f"));
        map.setLayoutResult(mapOf("/s"));
        QVERIFY(map.hovered().isNull());
    }

    void clicksSelectAndSecondClicksOnFoldersOpen() {
        TreemapInteraction map;
        map.setLayoutResult(mapOf("/r"));
        QSignalSpy select(&map, &TreemapInteraction::select);
        QSignalSpy open(&map, &TreemapInteraction::open);
        const auto click = [&map](double x, double y, double seconds) {
            map.press(x, y, seconds);
            map.release(x, y);
        };
        click(1, 1, 10);  // the margin
        QCOMPARE(select.count(), 1);
        QVERIFY(select.takeFirst().at(0).isNull());
        click(300, 100, 20);
        click(300, 100, 20.1);  // a file: selected twice
        QCOMPARE(select.count(), 2);
        QCOMPARE(open.count(), 0);
        select.clear();
        click(50, 10, 30);
        click(50, 10, 30.1);  // the group folder
        QCOMPARE(select.count(), 1);
        QCOMPARE(pathOf(select.at(0).at(0)), QStringLiteral("/r/g"));
        QCOMPARE(open.count(), 1);
        QCOMPARE(pathOf(open.at(0).at(0)), QStringLiteral("/r/g"));
        // The selection follows the page.
        map.setSelectedPath(QStringLiteral("/r/g/b"));
        QCOMPARE(pathOf(map.selectedTile()), QStringLiteral("/r/g/b"));
        map.setSelectedPath(QStringLiteral("/elsewhere"));
        QVERIFY(map.selectedTile().isNull());
    }

    void theCanvasPaintsOneLayoutAtATimeTheNewestWinning() {
        QThreadPool pool;
        auto gate = std::make_shared<Gate>();
        QQuickWindow window;
        window.resize(420, 220);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto canvas = std::make_unique<TreemapCanvas>(window.contentItem());
        canvas->setSize(QSizeF(406, 206));
        canvas->setPool(&pool);
        canvas->setRender([gate](const TreemapLayoutResult& layout, double) {
            gate->gate.pass();
            std::lock_guard lock(gate->mutex);
            gate->painted.push_back(layout.size);
            return QImage(4, 4, QImage::Format_ARGB32_Premultiplied);
        });

        const auto first = mapOf("/r");
        canvas->setLayoutResult(first);
        QCOMPARE(canvas->renderCount(), 1);
        QVERIFY(canvas->rendering());
        canvas->setLayoutResult(first);  // the same layout: nothing new
        // Three sizes while the painting runs.
        canvas->setLayoutResult(mapOf("/r", 300, 200));
        canvas->setLayoutResult(mapOf("/r", 350, 200));
        const auto last = mapOf("/r", 380, 200);
        canvas->setLayoutResult(last);
        QCOMPARE(canvas->renderCount(), 1);
        gate->release();
        QTRY_VERIFY(!canvas->rendering());
        QCOMPARE(canvas->renderCount(), 2);
        QCOMPARE(canvas->frameCount(), 1);  // the first painting was stale
        {
            std::lock_guard lock(gate->mutex);
            QCOMPARE(gate->painted.size(), 2u);
            QCOMPARE(gate->painted.back(), (TreemapSize{380, 200}));
        }
        QCOMPARE(canvas->image().size(), QSize(4, 4));

        // An equal layout paints nothing; the same folder and size laid out anew paints again.
        canvas->setLayout(QVariant::fromValue(TreemapLayoutValue(last)));
        QCOMPARE(canvas->renderCount(), 2);
        canvas->setLayoutResult(mapOf("/r", 380, 200));
        QCOMPARE(canvas->renderCount(), 3);
        QTRY_VERIFY(!canvas->rendering());
        // A layout without tiles clears the picture without painting.
        canvas->setLayoutResult(nullptr);
        QVERIFY(canvas->image().isNull());
        QCOMPARE(canvas->renderCount(), 3);
        canvas.reset();
        pool.waitForDone();
    }

    void aCanvasGoneBeforeItsPaintingEndsIsNotCalledBack() {
        QThreadPool pool;
        auto gate = std::make_shared<Gate>();
        QQuickWindow window;
        window.resize(100, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto canvas = std::make_unique<TreemapCanvas>(window.contentItem());
        canvas->setPool(&pool);
        canvas->setRender([gate](const TreemapLayoutResult&, double) {
            gate->gate.pass();
            return QImage(4, 4, QImage::Format_ARGB32_Premultiplied);
        });
        canvas->setLayoutResult(mapOf("/r"));
        QVERIFY(canvas->rendering());
        canvas.reset();
        gate->release();
        pool.waitForDone();
        QCoreApplication::processEvents();
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("TreemapInteraction", velmora::test::TreemapInteractionTests)

#include "TreemapInteractionTests.moc"
