// Trimming a path by length: the check glyph's corner kept on the way, a
// curve followed to its end, nothing for no progress, and the check's box
// scaled to its item.
#include <cmath>

#include <QPainterPath>
#include <QTest>

#include "AppTestRegistry.hpp"
#include "Design/Brand/CheckGlyphMark.hpp"
#include "Design/Brand/PathTrim.hpp"

namespace velmora::test {

namespace {

QPainterPath elbow() {
    QPainterPath path(QPointF(0, 0));
    path.lineTo(30, 0);
    path.lineTo(30, 10);
    return path;
}

}  // namespace

class PathTrimTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aTrimStopsAtItsShareOfTheLength_data() {
        QTest::addColumn<double>("fraction");
        QTest::addColumn<QPointF>("end");
        QTest::addColumn<int>("points");
        QTest::newRow("half, on the first leg") << 0.5 << QPointF(20, 0) << 2;
        QTest::newRow("at the corner") << 0.75 << QPointF(30, 0) << 2;
        // Past the corner the corner itself is kept, not cut across.
        QTest::newRow("past the corner") << 0.875 << QPointF(30, 5) << 3;
        QTest::newRow("whole") << 1.0 << QPointF(30, 10) << 3;
        QTest::newRow("above 1 is whole") << 4.0 << QPointF(30, 10) << 3;
    }
    void aTrimStopsAtItsShareOfTheLength() {
        QFETCH(double, fraction);
        QFETCH(QPointF, end);
        QFETCH(int, points);
        const QPainterPath part = PathTrim::trimmed(elbow(), fraction);
        QCOMPARE(part.currentPosition(), end);
        QCOMPARE(part.elementCount(), points);
        QCOMPARE(part.elementAt(points - 1).x, end.x());
        if (points == 3) QCOMPARE(QPointF(part.elementAt(1)), QPointF(30, 0));
    }

    void noProgressDrawsNothing() {
        QVERIFY(PathTrim::trimmed(elbow(), 0).isEmpty());
        QVERIFY(PathTrim::trimmed(elbow(), -1).isEmpty());
        QVERIFY(PathTrim::trimmed(elbow(), qQNaN()).isEmpty());
        QVERIFY(PathTrim::trimmed(QPainterPath(QPointF(3, 3)), 1).isEmpty());
    }

    void aCurveIsFollowedToItsEnd() {
        QPainterPath curve(QPointF(394, 174));
        curve.quadTo(QPointF(345, 110), QPointF(284, 176));
        QCOMPARE(PathTrim::trimmed(curve, 1).currentPosition(), QPointF(284, 176));
        // Half of the length, not half of the curve's parameter.
        const QPointF half = PathTrim::trimmed(curve, 0.5).currentPosition();
        const QPointF expected = curve.pointAtPercent(curve.percentAtLength(curve.length() / 2));
        QVERIFY(std::abs(half.x() - expected.x()) < 0.5);
        QVERIFY(std::abs(half.y() - expected.y()) < 0.5);
    }

    void theCheckInItsBox() {
        const QPainterPath whole = CheckGlyphMark::path(QSizeF(13, 13), 1);
        QCOMPARE(whole.elementCount(), 3);
        QCOMPARE(QPointF(whole.elementAt(0)), QPointF(3.6, 6.8));
        QCOMPARE(QPointF(whole.elementAt(1)), QPointF(5.6, 8.8));
        QCOMPARE(whole.currentPosition(), QPointF(9.4, 4.6));
        QCOMPARE(CheckGlyphMark::path(QSizeF(26, 26), 1).currentPosition(), QPointF(18.8, 9.2));
        QVERIFY(CheckGlyphMark::path(QSizeF(13, 13), 0).isEmpty());
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("PathTrim", velmora::test::PathTrimTests)

#include "PathTrimTests.moc"
