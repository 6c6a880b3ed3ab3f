// The reclaim drawing's frames: the entrance with nothing moving, the rest
// pose with 6.3 GB in the Trash, the counter's one-decimal steps, the tile
// filled from the first landing until the undo takes it below 2.7, which
// chip lies behind the tile when, the undo arrow's head, and the seamless
// loop.
#include <cmath>
#include <limits>
#include <numbers>

#include <QTest>

#include "AppTestRegistry.hpp"
#include "Features/WhatsNew/Art/ReclaimArtScene.hpp"
#include "Platform/Symbols.hpp"

// A namespace of its own: the scene's names it uses unqualified stay out of
// the other suites compiled beside it.
namespace velmora::test::reclaimArtSceneTests {

using namespace ReclaimArtScene;

namespace {

bool near(double a, double b, double within = 1e-9) {
    return std::abs(a - b) <= within;
}

bool samePicture(const Frame& a, const Frame& b) {
    for (std::size_t i = 0; i < 3; ++i) {
        const Chip &x = a.chips[i], &y = b.chips[i];
        if (!near(x.centre.x(), y.centre.x()) || !near(x.centre.y(), y.centre.y()) ||
            !near(x.scale, y.scale) || !near(x.opacity, y.opacity) || !near(x.shadow, y.shadow) || x.z != y.z)
            return false;
    }
    return near(a.bin.held, b.bin.held) && near(a.bin.badge, b.bin.badge) && near(a.bin.scale, b.bin.scale) &&
           near(a.slots[0], b.slots[0]) && near(a.slots[1], b.slots[1]) &&
           // The arrow as seen: its drawn part at its opacity.
           near(a.arrow.opacity * a.arrow.draw, b.arrow.opacity * b.arrow.draw);
}

}  // namespace

class ReclaimArtSceneTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theEntranceFadesInWithoutMoving() {
        for (const double t : {0.0, 0.2, 0.35, 0.5}) {
            const Frame f = frame(t);
            QCOMPARE(f.lt, 0.0);
            for (int i = 0; i < 3; ++i) {
                const Chip& c = f.chips[static_cast<std::size_t>(i)];
                QCOMPARE(c.centre, QPointF(168, rows[static_cast<std::size_t>(i)]));
                QCOMPARE(c.scale, 1.0);
            }
            QCOMPARE(f.bin.held, 0.0);
            QCOMPARE(f.arrow.draw, 0.0);
        }
        // The chips fade in 0.1 s apart; the tile pops in from 0.15.
        QVERIFY(frame(0.2).chips[0].opacity > frame(0.2).chips[1].opacity);
        QVERIFY(frame(0.2).chips[1].opacity > frame(0.2).chips[2].opacity);
        QCOMPARE(frame(0).chips[0].opacity, 0.0);
        QCOMPARE(frame(0.15).bin.opacity, 0.0);
        QVERIFY(frame(0.3).bin.scale > 0.8);
        QCOMPARE(frame(0.6).bin.scale, 1.0);
        QVERIFY(near(frame(0.6).chips[2].opacity, 1, 1e-9));
    }

    void theRestPose() {
        const Frame f = frame(timing.rest());
        QVERIFY(near(f.lt, 2.4));
        QCOMPARE(counterText(f.bin.held), QStringLiteral("6.3 GB"));
        QCOMPARE(f.bin.fill, 1.0);
        QCOMPARE(f.bin.counterOpacity, 1.0);
        QCOMPARE(f.bin.badge, 1.0);
        QCOMPARE(f.arrow.draw, 1.0);
        QCOMPARE(f.arrow.tip, QPointF(280, 52));
        QCOMPARE(f.arrow.headOpacity, 1.0);
        QCOMPARE(f.slots[0], 0.45);
        QCOMPARE(f.slots[1], 0.45);
        QCOMPARE(f.chips[1].centre, QPointF(168, 120));
        QCOMPARE(f.chips[1].opacity, 1.0);
        QCOMPARE(f.chips[0].opacity, 0.0);
        QCOMPARE(f.chips[2].opacity, 0.0);
        QVERIFY(samePicture(frame(timing.stop()), f));
    }

    void theCounterStepsThroughOneDecimal() {
        bool between = false;
        for (double lt = 0; lt < 4; lt += 0.005) {
            const double h = held(lt);
            QVERIFY(h >= 0);
            const QString text = counterText(h);
            QVERIFY2(!text.startsWith(QLatin1Char('-')), qPrintable(text));
            QVERIFY(text.endsWith(QStringLiteral(" GB")));
            if (h > 0.05 && h < 2.65) between = true;
        }
        QVERIFY(between);
        QCOMPARE(counterText(held(0.85)).size(), QStringLiteral("1.4 GB").size());
        QCOMPARE(counterText(held(1.0)), QStringLiteral("2.7 GB"));
        QCOMPARE(counterText(held(2.45)), QStringLiteral("6.3 GB"));
        QCOMPARE(counterText(held(2.62)), QStringLiteral("3.6 GB"));
        QVERIFY(held(2.65) > 0.1 && held(2.65) < 3.5);  // the second undo under way
        QCOMPARE(counterText(held(2.8)), QStringLiteral("0.0 GB"));
        QCOMPARE(counterText(-0.0001), QStringLiteral("0.0 GB"));
    }

    void theTileFillsFromTheFirstLanding() {
        for (double lt = 0.9; lt <= 2.6; lt += 0.05) {
            QVERIFY2(near(bin(0.5 + lt).fill, 1, 1e-9), qPrintable(QString::number(lt)));
        }
        QVERIFY(bin(0.5 + 0.85).fill < 1);
        QCOMPARE(bin(0.5 + 0.8).fill, 0.0);
        // The first undo leaves 3.6 GB, still full; the second takes it below 2.7
        // and empties it by 2.74.
        QVERIFY(near(bin(0.5 + 2.62).fill, 1, 1e-9));
        QVERIFY(bin(0.5 + 2.7).fill < 1);
        QCOMPARE(bin(0.5 + 2.75).fill, 0.0);
        // Each landing swells the tile, which settles in between.
        QVERIFY(bin(0.5 + 0.9).bump > 0.9);
        QVERIFY(near(bin(0.5 + 1.15).bump, 0));
        QVERIFY(bin(0.5 + 1.25).bump > 0.9);
    }

    void whichChipLiesBehindTheTile() {
        for (double lt = 0; lt < 4; lt += 0.01) {
            const Chip derived = chip(1, 0.5 + lt);
            QCOMPARE(derived.centre, QPointF(168, 120));
            QCOMPARE(derived.scale, 1.0);
            QCOMPARE(derived.z, 2.0);
            // A chip is behind the tile only where it overlaps the tile.
            const QRectF tile(binCentre.x() - 37, binCentre.y() - 37, 74, 74);
            for (const int index : trashed) {
                const Chip c = chip(index, 0.5 + lt);
                const QRectF box(c.centre.x() - 98 * c.scale, c.centre.y() - 18 * c.scale, 196 * c.scale,
                                 36 * c.scale);
                if (c.z == 0.5) QVERIFY2(box.intersects(tile), qPrintable(QString::number(lt)));
            }
        }
        for (const int k : {0, 1}) {
            const int index = trashed[static_cast<std::size_t>(k)];
            const double s = 0.15 + 0.35 * k;
            const double r = 2.50 + 0.14 * k;
            QCOMPARE(chip(index, 0.5 + s + 0.15 + 0.55 * 0.3).z, 2.0);   // early in the flight
            QCOMPARE(chip(index, 0.5 + s + 0.15 + 0.55 * 0.95).z, 0.5);  // going in
            QCOMPARE(chip(index, 0.5 + r + 0.005).z, 0.5);               // just coming out
            QCOMPARE(chip(index, 0.5 + r + 0.4).z, 2.0);                 // on its way back
            QCOMPARE(chip(index, 0.5 + s - 0.01).z, 2.0);                // still in the list
        }
        // The flight joins the lift and the way back without a jump.
        const Chip lifted = chip(0, 0.5 + 0.30);
        QCOMPARE(lifted.centre, QPointF(168, 71));
        QCOMPARE(lifted.scale, 1.04);
        const Chip inside = chip(0, 0.5 + 0.85);
        QCOMPARE(inside.centre, binCentre);
        QCOMPARE(inside.scale, 0.45);
        QCOMPARE(inside.opacity, 0.0);
        QCOMPARE(chip(0, 0.5 + 3.15).centre, QPointF(168, 76));
        QCOMPARE(chip(0, 0.5 + 3.15).scale, 1.0);
    }

    void theArrowHeadPointsAlongTheCurve() {
        // At the start of the stroke the head takes the tangent at 0.01.
        const Arrow start = arrow(1.65);
        QCOMPARE(start.draw, 0.0);
        QCOMPARE(start.tip, QPointF(392, 70));
        const double q = 0.01;
        const double expected = std::atan2(2 * (1 - q) * -56 + 2 * q * 38, 2 * (1 - q) * -52 + 2 * q * -60);
        QVERIFY(near(start.angle, expected));
        const QPainterPath head = arrowHead(0);
        QCOMPARE(head.elementCount(), 3);
        QCOMPARE(QPointF(head.elementAt(1)), QPointF(392, 70));
        const QPointF wing = QPointF(head.elementAt(0)) - QPointF(392, 70);
        QVERIFY(near(std::hypot(wing.x(), wing.y()), 6.5));
        const double wingAngle = std::atan2(wing.y(), wing.x());
        double apart = std::remainder(wingAngle - expected, 2 * std::numbers::pi);
        QVERIFY(near(std::abs(apart), 0.8 * std::numbers::pi));
        // Invisible until 15 % of the stroke, whole from 35 %.
        double lt = 1.65;
        while (arrow(lt).draw < 0.15) lt += 0.001;
        QVERIFY(arrow(lt - 0.002).headOpacity == 0);
        while (arrow(lt).draw < 0.35) lt += 0.001;
        QVERIFY(near(arrow(lt).headOpacity, 1, 0.01));
    }

    void theLoopHasNoSeam() {
        const Frame end = frame(0.5 + 4 - 1e-9);
        const Frame start = frame(0.5 + 4);
        QVERIFY(samePicture(end, start));
        QCOMPARE(counterText(end.bin.held), QStringLiteral("0.0 GB"));
        QCOMPARE(end.bin.counterOpacity, 0.0);
        QCOMPARE(end.bin.badge, 0.0);
        QVERIFY(end.arrow.opacity < 1e-9);
        QVERIFY(end.slots[0] < 1e-9 && end.slots[1] < 1e-9);
    }

    void everySymbolHasAnIcon() {
        for (const Item& item : items()) QVERIFY2(Symbols::table().contains(item.symbol), item.symbol);
        // Things a Linux machine holds: build output and a disc image.
        QStringList names;
        for (const Item& item : items()) names << QString::fromUtf8(item.name);
        QCOMPARE(names, (QStringList{QStringLiteral("node_modules"), QStringLiteral("target"),
                                     QStringLiteral("installer.iso")}));
        for (const char* symbol : {"trash", "trash.fill", "arrow.uturn.backward"})
            QVERIFY2(Symbols::table().contains(symbol), symbol);
    }
};

}  // namespace velmora::test::reclaimArtSceneTests

VELMORA_APP_TEST("ReclaimArtScene", velmora::test::reclaimArtSceneTests::ReclaimArtSceneTests)

#include "ReclaimArtSceneTests.moc"
