// The timer ring's outline: it starts at twelve o'clock and runs clockwise
// on screen, stays 1 point inside its frame, and caps its corner radius by
// half the frame's width and height.
#include <cmath>

#include <QTest>

#include "AppTestRegistry.hpp"
#include "Features/Onboarding/TimerBorder.hpp"

namespace velmora::test {

class TimerBorderTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void itStartsAtTwelveAndRunsClockwise() {
        const QPainterPath outline = TimerBorder::path(QRectF(0, 0, 38, 38), 11);
        QCOMPARE(QPointF(outline.elementAt(0)), QPointF(19, 1));
        QCOMPARE(outline.currentPosition(), QPointF(19, 1));
        // A quarter of the way round is the middle of the right edge (y down).
        const QPointF quarter = outline.pointAtPercent(0.25);
        QVERIFY(std::abs(quarter.x() - 37) < 1e-6);
        QVERIFY(std::abs(quarter.y() - 19) < 0.01);
        QVERIFY(outline.pointAtPercent(0.1).x() > 19);
        QVERIFY(outline.pointAtPercent(0.5).y() > 36.99);
        QVERIFY(outline.pointAtPercent(0.75).x() < 1.01);
    }

    void itStaysInsideItsFrame() {
        const QRectF bounds = TimerBorder::path(QRectF(10, 20, 38, 38), 11).boundingRect();
        QVERIFY(std::abs(bounds.left() - 11) < 1e-6 && std::abs(bounds.right() - 47) < 1e-6);
        QVERIFY(std::abs(bounds.top() - 21) < 1e-6 && std::abs(bounds.bottom() - 57) < 1e-6);
    }

    void theRadiusIsCappedByHalfTheFrame_data() {
        QTest::addColumn<QRectF>("frame");
        QTest::addColumn<double>("radius");
        QTest::addColumn<double>("expected");
        QTest::newRow("as asked") << QRectF(0, 0, 38, 38) << 11.0 << 11.0;
        QTest::newRow("half the height") << QRectF(0, 0, 40, 16) << 11.0 << 8.0;
        QTest::newRow("half the width") << QRectF(0, 0, 12, 40) << 11.0 << 6.0;
        QTest::newRow("none") << QRectF(0, 0, 38, 38) << 0.0 << 0.0;
    }
    void theRadiusIsCappedByHalfTheFrame() {
        QFETCH(QRectF, frame);
        QFETCH(double, radius);
        QFETCH(double, expected);
        const QPainterPath outline = TimerBorder::path(frame, radius);
        // The straight top run ends where the top-right corner's arc begins.
        QCOMPARE(QPointF(outline.elementAt(1)), QPointF(frame.right() - 1 - expected, frame.top() + 1));
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("TimerBorder", velmora::test::TimerBorderTests)

#include "TimerBorderTests.moc"
