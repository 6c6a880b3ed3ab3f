// Popover placement without a window: a 26-point star in a 1000 x 700 window
// (600 wide in one case) and a popover that would open 6 points below it,
// left edges aligned. Where that does not fit it flips to the star's other
// side, and where neither side fits it shifts in, 8 points from the edges.
#include <QTest>

#include "AppTestRegistry.hpp"
#include "Design/Components/PopoverPlacement.hpp"

namespace velmora::test {

class PopoverPlacementTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void placesInsideTheWindow_data() {
        QTest::addColumn<QPointF>("star");
        QTest::addColumn<QSizeF>("popover");
        QTest::addColumn<double>("windowWidth");
        QTest::addColumn<QPointF>("placed");
        const QSizeF panel(420, 300);
        QTest::newRow("room below and on the right") << QPointF(300, 40) << panel << 1000.0 << QPointF(0, 32);
        QTest::newRow("right edge: right edges aligned")
            << QPointF(960, 40) << panel << 1000.0 << QPointF(-394, 32);
        QTest::newRow("left edge: shifted in") << QPointF(0, 40) << panel << 1000.0 << QPointF(8, 32);
        QTest::newRow("bottom edge: above") << QPointF(300, 672) << panel << 1000.0 << QPointF(0, -306);
        QTest::newRow("bottom right corner") << QPointF(960, 672) << panel << 1000.0 << QPointF(-394, -306);
        QTest::newRow("just room below") << QPointF(300, 360) << panel << 1000.0 << QPointF(0, 32);
        QTest::newRow("just too little below") << QPointF(300, 361) << panel << 1000.0 << QPointF(0, -306);
        QTest::newRow("no side tall enough: the roomier shifted in")
            << QPointF(300, 300) << QSizeF(420, 500) << 1000.0 << QPointF(0, -108);
        QTest::newRow("right edge, no room to align: shifted in")
            << QPointF(972, 40) << panel << 1000.0 << QPointF(-400, 32);
        QTest::newRow("no side wide enough: shifted in")
            << QPointF(250, 40) << panel << 600.0 << QPointF(-78, 32);
        QTest::newRow("taller than the window: from the top margin")
            << QPointF(300, 40) << QSizeF(420, 800) << 1000.0 << QPointF(0, -32);
    }
    void placesInsideTheWindow() {
        QFETCH(QPointF, star);
        QFETCH(QSizeF, popover);
        QFETCH(double, windowWidth);
        QFETCH(QPointF, placed);
        const QRectF anchor(star, QSizeF(26, 26));
        QCOMPARE(PopoverPlacement::place(anchor, QPointF(0, 32), popover, QSizeF(windowWidth, 700)), placed);
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("PopoverPlacement", velmora::test::PopoverPlacementTests)

#include "PopoverPlacementTests.moc"
