// The watch drawing's frames: nothing at t 0 (nor for negative or NaN
// times), no line before the reveal starts, the head on the last sample and
// the curve through every sample above the floor, the warning rings'
// windows, the panel's overshoot, the glyph's tiles (their fills, order,
// unit and radius), the rest pose and the empty end of each loop.
#include <cmath>
#include <limits>

#include <QTest>
#include <QVariantList>

#include "AppTestRegistry.hpp"
#include "Features/WhatsNew/Art/ArtFrames.hpp"
#include "Features/WhatsNew/Art/WatchArtScene.hpp"
#include "Platform/Symbols.hpp"

// A namespace of its own: the scene's names it uses unqualified stay out of
// the other suites compiled beside it.
namespace velmora::test::watchArtSceneTests {

using namespace WatchArtScene;

namespace {

// The limit is inclusive. A NaN on either side makes the comparison false, so NaN is near nothing,
// not even NaN. QCOMPARE scales its tolerance to the values and leaves almost none against 0, so
// sums that may round use this instead.
bool near(double a, double b, double within = 1e-9) {
    return std::abs(a - b) <= within;
}

bool nearPoint(QPointF a, QPointF b, double within = 1e-9) {
    return near(a.x(), b.x(), within) && near(a.y(), b.y(), within);
}

QString text(QPointF p) {
    return QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y());
}

}  // namespace

// The scene is tested as plain functions of time: each slot asks for a frame, point, ring or tile
// and compares numbers, with no window and no clock. t runs on without end, while lt is the time
// inside the current 4 s loop. A slot ending in _data supplies the rows for the slot named before
// the suffix, which runs once per row.
class WatchArtSceneTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Times that cannot be placed in a loop have to give the same frame as 0. An infinite or NaN
    // time carried through the arithmetic would otherwise spread NaN into the opacities and
    // positions.
    void nothingShowsAtTheStart_data() {
        QTest::addColumn<double>("t");
        QTest::newRow("zero") << 0.0;
        QTest::newRow("negative") << -2.5;
        QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity();
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN();
    }
    void nothingShowsAtTheStart() {
        QFETCH(double, t);
        const Frame f = frame(t);
        QCOMPARE(f.lt, 0.0);
        QCOMPARE(f.intro, 0.0);
        QCOMPARE(f.lineOpacity, 0.0);
        QCOMPARE(f.headOpacity, 0.0);
        QCOMPARE(f.panelOpacity, 0.0);
        QCOMPARE(f.highlight, 0.0);
        QVERIFY(!f.ring.has_value());
        for (const double fill : f.fills) QCOMPARE(fill, 0.0);
        QCOMPARE(f.head, point(0));
    }

    // The reveal starts just after lt 0.15, so 0.15 itself still counts as before it. With a 4 s
    // loop, 4.1 is lt 0.1 again and 8.15 is lt 0.15 in the third loop.
    void noLineBeforeTheRevealStarts() {
        // The mask reaches the plot's left edge only; the same in later loops.
        for (const double t : {0.0, 0.1, 0.15, 4.0, 4.1, 4.15, 8.15}) {
            const Frame f = frame(t);
            QCOMPARE(f.reveal, 0.0);
            QCOMPARE(f.maskWidth, plot.left());
            QCOMPARE(f.areaOpacity, 0.0);
            QCOMPARE(f.headOpacity, 0.0);
        }
        const Frame early = frame(0.2);
        QVERIFY(early.reveal > 0 && early.maskWidth > plot.left());
        QVERIFY(early.headOpacity > 0 && early.headOpacity < 1);
        // The reveal lasts 1.7 s, so at 1.85 the mask has reached the plot's right edge.
        QCOMPARE(frame(0.15 + 1.7).maskWidth, plot.right());
    }

    // y grows downwards, so a sample above the floor has the smaller y. The last sample lies at
    // 158.68 and the floor at 166.8, which leaves the gap of 8.12.
    void theHeadEndsOnTheLastSampleAboveTheFloor() {
        QCOMPARE(floorY, 166.8);
        QVERIFY(nearPoint(head(1), QPointF(298, 158.68)));
        QVERIFY(near(floorY - head(1).y(), 8.12));
        QVERIFY(nearPoint(point(0), QPointF(58, 87.92)));
        for (int i = 0; i < 16; ++i) QVERIFY2(point(i).y() < floorY, qPrintable(text(point(i))));
        // Indices outside the samples stand for the ends.
        QCOMPARE(point(-1), point(0));
        // The index is clamped on both sides: 16 samples have the indices 0 to 15, and 16 gives
        // the last one again.
        QCOMPARE(point(16), point(15));
        // A reveal beyond 0...1 stays on the line's ends.
        QCOMPARE(head(1.2), head(1));
        QCOMPARE(head(-0.2), point(0));
    }

    // Sixteen samples bound fifteen segments of equal share, so a reveal of k / 15 puts the head
    // on sample k. Half a step further, such as 0.5 / 15 in the first segment, it has to be the
    // plain average of the two samples, which holds for a straight line at constant speed within
    // the segment.
    void theHeadMovesAlongStraightSegments() {
        for (int k = 0; k < 15; ++k) {
            QVERIFY2(nearPoint(head(k / 15.0), point(k), 1e-9), qPrintable(text(head(k / 15.0))));
            const QPointF middle = (point(k) + point(k + 1)) / 2;
            QVERIFY(nearPoint(head((k + 0.5) / 15), middle, 1e-9));
        }
    }

    void theCurvePassesThroughEverySample() {
        const QPainterPath path = curve();
        // One move and fifteen cubics of three elements each.
        QCOMPARE(path.elementCount(), 1 + 15 * 3);
        for (int i = 0; i < 16; ++i) {
            // A cubic is stored as two control points and then its end point, so sample i is
            // element 3 * i: sample 1 is element 3, and sample 15 is element 45, the last of the
            // 46.
            const QPainterPath::Element e = path.elementAt(i == 0 ? 0 : 3 * i);
            QVERIFY2(nearPoint(QPointF(e.x, e.y), point(i)), qPrintable(QString::number(i)));
        }
        // The end tangents use the repeated end sample: p(1) - p(0) over 6 at the start.
        const QPainterPath::Element c = path.elementAt(1);
        QVERIFY(nearPoint(QPointF(c.x, c.y), point(0) + (point(1) - point(0)) / 6));
        // The filled area closes along the plot's bottom edge. The equal bottom also shows that
        // the smoothed curve does not swing below the plot between two samples.
        const QRectF under = area().boundingRect();
        QCOMPARE(under.bottom(), plot.bottom());
        QCOMPARE(under.left(), plot.left());
        QCOMPARE(under.right(), plot.right());
    }

    // Two rings run one after the other, from 1.9 and from 2.8, each 0.9 s long. With p as the
    // share of that time, the diameter is 8 + 22p and the opacity 0.8(1 - p). At 2.9 the second
    // ring has p = 0.1 / 0.9 = 1 / 9, so 10.44 and 0.711. The outer ends 1.9 and 3.7 show no ring,
    // and 2.8 already belongs to the new small ring, not to the faded old one.
    void theWarningRings_data() {
        QTest::addColumn<double>("lt");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<double>("diameter");
        QTest::addColumn<double>("opacity");
        QTest::newRow("before") << 1.5 << false << 0.0 << 0.0;
        QTest::newRow("exactly 1.9") << 1.9 << false << 0.0 << 0.0;
        QTest::newRow("just after 1.9") << 1.9001 << true << 8.0 << 0.8;
        QTest::newRow("the second starts") << 2.8 << true << 8.0 << 0.8;
        QTest::newRow("rest pose") << 2.9 << true << 8 + 22 / 9.0 << 0.8 * 8 / 9.0;
        QTest::newRow("late in the second") << 3.6 << true << 8 + 22 * 8 / 9.0 << 0.8 / 9.0;
        QTest::newRow("exactly 3.7") << 3.7 << false << 0.0 << 0.0;
        QTest::newRow("after") << 3.8 << false << 0.0 << 0.0;
    }
    void theWarningRings() {
        QFETCH(double, lt);
        QFETCH(bool, shown);
        QFETCH(double, diameter);
        QFETCH(double, opacity);
        const std::optional<Ring> r = ring(lt);
        QCOMPARE(r.has_value(), shown);
        // The rows without a ring end here, since the lines below read through the optional.
        if (!r) return;
        QVERIFY2(near(r->diameter, diameter, 0.01), qPrintable(QString::number(r->diameter)));
        QVERIFY2(near(r->opacity, opacity, 0.001), qPrintable(QString::number(r->opacity)));
        QVERIFY(near(frame(lt).ring->diameter, r->diameter, 1e-6));
    }

    // The scan covers the 0.35 s of the opening in steps of 0.5 ms and keeps the scale seen at the
    // largest open value. Scale follows the overshoot: 0.9 when closed, 1 at rest and about 1.0057
    // at open 1.057, as 0.9 + 0.1 * open gives. Opacity and highlight must not follow it, so they
    // are held to their limits of 1 and 0.14 throughout.
    void thePanelOvershootsAtFullOpacity() {
        double largest = 0;
        double atLargest = 0;
        for (double lt = 2.1; lt <= 2.45; lt += 0.0005) {
            const Frame f = frame(lt);
            if (f.open > largest) {
                largest = f.open;
                atLargest = f.panelScale;
            }
            QVERIFY(f.panelOpacity <= 1);
            QVERIFY(f.highlight <= 0.14 + 1e-12);
        }
        QVERIFY2(largest > 1.056 && largest < 1.058, qPrintable(QString::number(largest)));
        QVERIFY2(near(atLargest, 1.0057, 0.0002), qPrintable(QString::number(atLargest)));
        QCOMPARE(frame(2.1).panelScale, 0.9);
        QCOMPARE(frame(2.1).panelOpacity, 0.0);
        // 0.63 of the 0.35 s is lt 2.3205. Both values must already stand exactly at their limits
        // here, well before the opening ends at 2.45.
        const Frame peak = frame(2.1 + 0.63 * 0.35);
        QCOMPARE(peak.panelOpacity, 1.0);
        QCOMPARE(peak.highlight, 0.14);
    }

    // Fill values are clamped to 0...1, and NaN counts as empty, so a bad value cannot produce a
    // rectangle larger than its tile or one with a NaN height.
    void theGlyphTilesFillFromTheBottom_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("drawn");
        QTest::newRow("empty") << 0.0 << 0.0;
        QTest::newRow("half") << 0.5 << 0.5;
        QTest::newRow("full") << 1.0 << 1.0;
        QTest::newRow("above 1") << 1.4 << 1.0;
        QTest::newRow("below 0") << -0.3 << 0.0;
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 0.0;
    }
    void theGlyphTilesFillFromTheBottom() {
        QFETCH(double, value);
        QFETCH(double, drawn);
        for (const GlyphTile& tile : glyphTiles({value, value, value, value, value}, 92)) {
            // The bottom edge stays and the top moves. A tile from y 0 to 56 that is half full has
            // a filled part 28 high, from y 28 to 56.
            QVERIFY(near(tile.filled.height(), tile.rect.height() * drawn));
            QCOMPARE(tile.filled.bottom(), tile.rect.bottom());
            QCOMPARE(tile.filled.width(), tile.rect.width());
            QCOMPARE(tile.filled.left(), tile.rect.left());
        }
    }

    // The fills array is indexed in filling order, while the returned tiles come in drawing order,
    // so the two indices must not be mixed. With which = 1 the second fill belongs to d, which is
    // drawn last: tiles[4] lights up and tiles[1], which is b, stays empty.
    void eachFillLightsItsOwnTile() {
        // Tiles drawn a, b, e, c, d; filled in the order a, d, c, b, e.
        const std::array<LedgerTileID, 5> drawn{LedgerTileID::a, LedgerTileID::b, LedgerTileID::e,
                                                LedgerTileID::c, LedgerTileID::d};
        const std::array<LedgerTileID, 5> filling{LedgerTileID::a, LedgerTileID::d, LedgerTileID::c,
                                                  LedgerTileID::b, LedgerTileID::e};
        for (std::size_t which = 0; which < 5; ++which) {
            std::array<double, 5> fills{};
            fills[which] = 1;
            const auto tiles = glyphTiles(fills, 92);
            for (std::size_t n = 0; n < 5; ++n) {
                QCOMPARE(tiles[n].id, drawn[n]);
                // Comparing the two conditions checks both directions at once: the right tile is
                // lit and the other four are not.
                QCOMPARE(tiles[n].filled.height() > 0, tiles[n].id == filling[which]);
            }
        }
        // In a 92-point glyph the tiles keep the mark's design rectangles, moved to the corner.
        const auto tiles = glyphTiles({}, 92);
        QCOMPARE(tiles[0].rect, QRectF(0, 0, 30, 56));
        // This tile ends at 62 + 30 = 92 across and 38 + 54 = 92 down, the far corner of the
        // glyph.
        QCOMPARE(tiles[4].rect, QRectF(62, 38, 30, 54));
        QCOMPARE(tiles[0].radius, 6.0);
    }

    // The unit is side / 92 and the radius six units, but at least 1.1. A side of 15 would give 6
    // * 15 / 92 = 0.98, so the minimum applies. The second row is the side of about 16.87 where
    // six units are exactly 1.1, and above it the radius grows with the glyph.
    void aSmallGlyphKeepsAVisibleCorner_data() {
        QTest::addColumn<double>("side");
        QTest::addColumn<double>("unit");
        QTest::addColumn<double>("radius");
        QTest::newRow("menu bar") << 15.0 << 15.0 / 92 << 1.1;
        QTest::newRow("the minimum's edge") << 1.1 / 6 * 92 << 1.1 / 6 << 1.1;
        QTest::newRow("design size") << 92.0 << 1.0 << 6.0;
        QTest::newRow("twice") << 184.0 << 2.0 << 12.0;
    }
    void aSmallGlyphKeepsAVisibleCorner() {
        QFETCH(double, side);
        QFETCH(double, unit);
        QFETCH(double, radius);
        QVERIFY(near(glyphUnit(side), unit));
        QVERIFY(near(glyphRadius(side), radius));
        for (const GlyphTile& tile : glyphTiles({}, side)) QVERIFY(near(tile.radius, radius));
        // The five tiles span the whole glyph.
        QRectF all;
        // Uniting with a null rectangle returns the other one, so the empty start value adds
        // nothing to the span.
        for (const GlyphTile& tile : glyphTiles({}, side)) all |= tile.rect;
        QVERIFY(near(all.width(), side, 1e-9) && near(all.height(), side, 1e-9));
    }

    // Tile i starts at 0.4 + 0.32i and takes 0.3 s, which leaves 0.02 s before the next one. Tile
    // 1 runs from 0.72 to 1.02 and tile 2 starts at 1.04, so no two fill at once, and the last is
    // full at 1.98.
    void theTilesFillOneAfterAnother() {
        for (std::size_t i = 0; i < 5; ++i) {
            const double from = 0.4 + 0.32 * static_cast<double>(i);
            QVERIFY(near(frame(from).fills[i], 0));
            QVERIFY(frame(from + 0.15).fills[i] > 0);
            QVERIFY(near(frame(from + 0.3).fills[i], 1));
            if (i < 4) QVERIFY(near(frame(from + 0.3).fills[i + 1], 0));
        }
    }

    void theRestPose() {
        // The stop time has to show the same pose as the rest time, because the drawing stands
        // still there. 22.9 is five loops of 4 s plus 2.9. Taking the loops off can leave a
        // rounding error, so lt and the values that move at this moment are compared with a
        // tolerance.
        for (const double t : {timing.rest(), timing.stop()}) {
            const Frame f = frame(t);
            QVERIFY(near(f.lt, 2.9));
            QCOMPARE(f.intro, 1.0);
            QCOMPARE(f.reveal, 1.0);
            QCOMPARE(f.lineOpacity, 1.0);
            QVERIFY(nearPoint(f.head, QPointF(298, 158.68)));
            QVERIFY(near(f.warnIn, 1));
            QVERIFY(f.warnGlow);
            QVERIFY(f.ring.has_value());
            QVERIFY2(near(f.ring->diameter, 10.44, 0.01), qPrintable(QString::number(f.ring->diameter)));
            QVERIFY2(near(f.ring->opacity, 0.711, 0.001), qPrintable(QString::number(f.ring->opacity)));
            for (const double fill : f.fills) QCOMPARE(fill, 1.0);
            QCOMPARE(f.panelOpacity, 1.0);
            QCOMPARE(f.panelScale, 1.0);
            QCOMPARE(f.highlight, 0.14);
        }
        QCOMPARE(timing.stop(), 22.9);
    }

    // The loop walks forward until the reveal reaches 0.78 and demands a warning of exactly 0 on
    // the way. The crossing near 1.2 also shows that the reveal is eased: at constant speed 0.78
    // would come at 0.15 + 0.78 * 1.7, about 1.48.
    void theHeadTurnsToTheWarningLate() {
        double lt = 0.15;
        while (frame(lt).reveal < 0.78) {
            QCOMPARE(frame(lt).warnIn, 0.0);
            QVERIFY(!frame(lt).warnGlow);
            lt += 0.005;
        }
        QVERIFY2(lt > 1.15 && lt < 1.25, qPrintable(QString::number(lt)));
        QVERIFY(frame(1.85).warnGlow);
    }

    // The drawing has to be gone shortly before the loop wraps at 4 s, or it would vanish with a
    // jump when the next loop starts empty.
    void theLoopEndsEmpty() {
        for (const double lt : {3.95, 3.97, 3.9999}) {
            const Frame f = frame(lt);
            QCOMPARE(f.intro, 1.0);  // the card and the bare menu bar stay
            QVERIFY(f.lineOpacity < 1e-9);
            QVERIFY(f.panelOpacity < 1e-9);
            QVERIFY(f.highlight < 1e-9);
            for (const double fill : f.fills) QVERIFY(fill < 1e-9);
        }
        // The next loop starts where the last ended.
        const Frame next = frame(4.0);
        QCOMPARE(next.lt, 0.0);
        // In the very first frame the line's opacity is 0, because the card's intro has not begun.
        // The intro does not run again in later loops, so the opacity is back at 1 at once, and it
        // is the reveal of 0 that keeps the line hidden.
        QCOMPARE(next.lineOpacity, 1.0);
        QCOMPARE(next.reveal, 0.0);
        QCOMPARE(next.headOpacity, 0.0);
        QVERIFY(!next.ring.has_value());
        QCOMPARE(frame(8 + 2.9).highlight, frame(2.9).highlight);
    }

    // A key absent from the map would read as false, 0 or an empty list. The checks for five
    // fills, a true ring and a width of 298 therefore also prove that QML finds these keys.
    void theFramesForQML() {
        const QVariantMap f = ArtFrames().watch(timing.rest());
        QCOMPARE(f.value(QStringLiteral("fills")).toList().size(), 5);
        QVERIFY(f.value(QStringLiteral("ring")).toBool());
        QVERIFY(!ArtFrames().watch(1.0).value(QStringLiteral("ring")).toBool());
        QCOMPARE(f.value(QStringLiteral("maskWidth")).toDouble(), 298.0);
    }

    void everySymbolHasAnIcon() {
        // The icons are looked up by name at run time, so a name without an entry would not stop
        // the build. The failing name is the test's message.
        for (const char* symbol : {"wifi", "battery.75percent", "exclamationmark.triangle.fill"})
            QVERIFY2(Symbols::table().contains(symbol), symbol);
    }
};

}  // namespace velmora::test::watchArtSceneTests

// The class declares Q_OBJECT in a .cpp file, so the moc output has to be included after it, as
// the last line does. Without it the class's meta-object would be undefined when linking.
VELMORA_APP_TEST("WatchArtScene", velmora::test::watchArtSceneTests::WatchArtSceneTests)

#include "WatchArtSceneTests.moc"
