// The welcome drawing's frames: the heap at 0, the settled map with its
// lifted grey blocks, the settle's overshoot, the ledger bar's order and
// widths, and the three vignettes (block 10's trip, the preview ring and
// label, the boundary and its visitors).
#include <cmath>
#include <limits>

#include <QTest>

#include "AppTestRegistry.hpp"
#include "Design/Brand/IllustrationInk.hpp"
#include "Design/Theme/BrandPalette.hpp"
#include "Features/Onboarding/Illustrations/LocalVignette.hpp"
#include "Features/Onboarding/Illustrations/PreviewVignette.hpp"
#include "Features/Onboarding/Illustrations/TrashVignette.hpp"
#include "Features/Onboarding/Illustrations/WelcomeScene.hpp"

// A namespace of its own: the scene's names it uses unqualified stay out of
// the other suites compiled beside it.
namespace velmora::test::welcomeSceneTests {

namespace {

using namespace WelcomeScene;

// Passed as a time to ask for the state after the movement has ended. The frame functions must
// turn it into finite numbers, such as a block scale of exactly 1.
constexpr double infinity = std::numeric_limits<double>::infinity();

// An absolute tolerance, because QCOMPARE measures doubles relative to their size and so demands
// an exact match against 0. A NaN on either side makes the comparison false, so it fails the
// check.
bool near(double a, double b, double tolerance = 1e-9) {
    return std::abs(a - b) < tolerance;
}
// Compares x and y separately, so each may be off by the tolerance on its own.
bool near(QPointF a, QPointF b, double tolerance = 1e-9) {
    return near(a.x(), b.x(), tolerance) && near(a.y(), b.y(), tolerance);
}
// A block is grey when it has no ink; in the ledger test below these are 6, 8 and 10, the ones
// placed last.
bool grey(int block) {
    return !blocks()[static_cast<std::size_t>(block)].ink.has_value();
}

// Block 10's place in the finished map, lifted with the other grey blocks.
const QPointF block10Home = canvasRect(10).center() - QPointF(0, 3);

}  // namespace

// Calls the drawing functions with chosen times and checks the numbers they return, without a
// clock or any painting. blockFrame() takes two times: seconds into the intro and, with a feature,
// seconds into that feature's vignette. Passing infinity as the first holds the map in its settled
// state, so a vignette's movement can be looked at alone. Several samples sit 63 % into a
// movement, where the easing has passed its target, to prove the overshoot.
class WelcomeSceneTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theBlocksTileTheMapOnce() {
        // Containment, no overlap and a fixed total together pin the layout: 300 x 168 is 50400
        // and the blocks cover 46272, which leaves 4128 for the gaps. The ledger test divides by
        // the same total, so a changed layout must change both.
        double area = 0;
        for (int i = 0; i < 12; ++i) {
            const QRectF a = blocks()[static_cast<std::size_t>(i)].rect;
            QVERIFY(QRectF(0, 0, 300, 168).contains(a));
            area += a.width() * a.height();
            // Starting at i + 1 compares each pair once, 66 pairs for 12 blocks, and never a block
            // with itself.
            for (int j = i + 1; j < 12; ++j)
                QVERIFY(!a.intersects(blocks()[static_cast<std::size_t>(j)].rect));
        }
        QCOMPARE(area, 46272.0);
        // The checks above use the map's own coordinates; this one pins canvasRect(), on which the
        // positions expected in the later tests rest.
        QCOMPARE(canvasRect(0), QRectF(60, 24, 104, 100));
    }

    void theHeapAtZero() {
        for (int i = 0; i < 12; ++i) {
            const Block& b = blocks()[static_cast<std::size_t>(i)];
            const BlockFrame f = blockFrame(i, 0);
            QCOMPARE(f.position, heapCentre + b.heap);
            QCOMPARE(f.scale, 0.62);
            QCOMPARE(f.rotation, b.tilt);
            QCOMPARE(f.opacity, 0.0);
            QCOMPARE(f.color, BrandPalette::velTone.color());
            QCOMPARE(f.outline, 0.0);
            // Block i starts to fade in at 0.02 i s.
            QCOMPARE(blockFrame(i, 0.02 * i).opacity, 0.0);
            // The start moment itself is still fully clear and 10 ms later something shows: block
            // 5 is at 0 at 0.10 s and above 0 at 0.11 s, while block 11 waits until 0.22 s.
            QVERIFY(blockFrame(i, 0.02 * i + 0.01).opacity > 0);
        }
    }

    void theSettledMap_data() {
        QTest::addColumn<int>("feature");
        // fromRaw(-1) gives an empty optional, which blockFrame() takes as no feature.
        QTest::newRow("no feature") << -1;
        QTest::newRow("preview") << 0;
        // Raw value 1 is left out of this table because its vignette takes block 10 off the map;
        // theTrashTrip() covers it.
        QTest::newRow("local") << 2;
    }
    void theSettledMap() {
        QFETCH(int, feature);
        for (int i = 0; i < 12; ++i) {
            const Block& b = blocks()[static_cast<std::size_t>(i)];
            // At 1.2 s the trash vignette would have block 10 shrunk and clear, so the same moment
            // shows that these features leave the blocks alone.
            const BlockFrame f = blockFrame(i, infinity, WelcomeFeatures::fromRaw(feature), 1.2);
            // y grows downwards, so a lift of 3 is taken off the centre's y.
            const double lift = grey(i) ? 3 : 0;
            QCOMPARE(f.position, canvasRect(i).center() - QPointF(0, lift));
            QCOMPARE(f.scale, 1.0);
            QCOMPARE(f.rotation, 0.0);
            QCOMPARE(f.opacity, 1.0);
            QCOMPARE(f.color, IllustrationInk::tile(b.ink, 1).color());
            QCOMPARE(f.outline, grey(i) ? 0.7 : 0.0);
            QCOMPARE(f.shadow, grey(i) ? 0.35 : 0.0);
            QCOMPARE(f.tripShadow, 0.0);
            QCOMPARE(f.z, 0);
        }
        QCOMPARE(ledgerFill(infinity), 1.0);
        // Before the stand-out the grey blocks sit flat, without outline.
        QCOMPARE(blockFrame(6, 2.05).outline, 0.0);
        QCOMPARE(blockFrame(6, 2.05).position, canvasRect(6).center());
    }

    void theSettleOvershoots() {
        // Block 0 settles from 0.3 s to 1.02 s; back() peaks near 63 % of the way.
        const BlockFrame f = blockFrame(0, 0.3 + 0.63 * 0.72);
        // The scale runs from 0.62 to 1, a span of 0.38, so the bounds 1.02 and 1.03 allow an
        // overshoot of about 5 to 8 % of that span.
        QVERIFY(f.scale > 1.02 && f.scale < 1.03);
        // The heap point lies below and right of block 0's place, so it overshoots up and left.
        QVERIFY(f.position.x() < canvasRect(0).center().x());
        // At the end of the settle the overshoot is gone and the scale is back at 1.
        QCOMPARE(blockFrame(0, 1.02).scale, 1.0);
    }

    void theLedgerOrdersInkedBlocksFirst() {
        const auto segments = ledger(300);
        QCOMPARE(segments.size(), std::size_t{12});
        // Inked blocks in index order, then the grey ones in index order. The bar's position k is
        // therefore not the block number, and each segment carries its own.
        const std::array<int, 12> order{0, 1, 2, 3, 4, 5, 7, 9, 11, 6, 8, 10};
        double x = 0;
        for (std::size_t k = 0; k < 12; ++k) {
            const int i = order[k];
            const QRectF r = blocks()[static_cast<std::size_t>(i)].rect;
            QCOMPARE(segments[k].block, i);
            // A share is proportional to area, less a gap of 1.5. A block of 104 x 100 gets 300 *
            // 10400 / 46272 = 67.4 and is drawn 65.9 wide.
            QVERIFY(near(segments[k].width, 300 * r.width() * r.height() / 46272 - 1.5));
            QVERIFY(near(segments[k].x, x));
            QCOMPARE(segments[k].color,
                     IllustrationInk::tile(blocks()[static_cast<std::size_t>(i)].ink, 1).color());
            // Adding the gap back advances x by the full share, which is where the next segment
            // must begin.
            x += segments[k].width + 1.5;
        }
        // The full shares add up to the bar's width. The last one gives up its gap too, so the
        // drawn colour ends at 298.5.
        QVERIFY(near(x, 300));
        // A bar too narrow for a share keeps no negative width.
        for (const auto& segment : ledger(5)) QCOMPARE(segment.width, 0.0);
        // The fill is still empty at 1.75 s and under way at 2.15 s; theSettledMap() checks that
        // it ends at 1.
        QCOMPARE(ledgerFill(1.75), 0.0);
        QVERIFY(ledgerFill(2.15) > 0 && ledgerFill(2.15) < 1);
    }

    // Block 10's trip, with the intro finished.
    void theTrashTrip() {
        const auto trash = WelcomeFeature::trash;
        // The trip has not begun up to and including 0.2 s, so the block rests at its lifted
        // place.
        for (const double tau : {0.0, 0.1, 0.2}) {
            const BlockFrame f = blockFrame(10, infinity, trash, tau);
            QCOMPARE(f.z, 0);
            QCOMPARE(f.position, block10Home);
        }
        // z changes from 0 to 1 just after 0.2 s and stays 1 once the block is home again, as the
        // last loop shows.
        QCOMPARE(blockFrame(10, infinity, trash, 0.21).z, 1);
        // A smaller y is higher on the canvas, so the block is on its way up at 0.4 s.
        QVERIFY(blockFrame(10, infinity, trash, 0.4).position.y() < block10Home.y());
        // From 1.2 s until the return begins at 2.0 s the block stays at the trash point, shrunk
        // to 0.3 and clear.
        for (const double tau : {1.2, 1.6, 1.99}) {
            const BlockFrame f = blockFrame(10, infinity, trash, tau);
            QVERIFY(near(f.position, TrashVignette::trash));
            QVERIFY(near(f.scale, 0.3));
            QVERIFY(near(f.opacity, 0));
        }
        // The return ends at 2.8 s, and later times, infinity included, give that same end state.
        for (const double tau : {2.8, 3.5, infinity}) {
            const BlockFrame f = blockFrame(10, infinity, trash, tau);
            QVERIFY(near(f.position, block10Home));
            QVERIFY(near(f.scale, 1));
            QCOMPARE(f.opacity, 1.0);
            QVERIFY(near(f.tripShadow, 0));
            QCOMPARE(f.z, 1);
        }
        // Only block 10 travels, and only in the trash vignette.
        QCOMPARE(blockFrame(10, infinity, WelcomeFeature::preview, 1.2).position, block10Home);
        // Block 8 is grey as well, so it keeps its own lift of 3 while block 10 is away.
        QCOMPARE(blockFrame(8, infinity, trash, 1.2).position, canvasRect(8).center() - QPointF(0, 3));
    }

    void theReturnAndTheBadgeOvershootWhileTheTrailHolds() {
        // back() peaks at about 63 % of the 0.8 s return and of the badge's 0.35 s.
        const double returning = 2.0 + 0.63 * 0.8;
        QVERIFY(blockFrame(10, infinity, WelcomeFeature::trash, returning).scale > 1);
        // The trail is 0 at 2.0 s and already full at 2.504 s. It must stop at 1 there, although
        // the block's scale goes past 1 at the same moment.
        QCOMPARE(TrashVignette::glyph(returning).trail, 1.0);
        QVERIFY(TrashVignette::glyph(1.65 + 0.63 * 0.35).badge > 1);
        QCOMPARE(TrashVignette::glyph(2.0).trail, 0.0);
        QCOMPARE(TrashVignette::glyph(infinity).visible, 0.0);
        // The slot shows only while the block is away.
        QCOMPARE(TrashVignette::slotOpacity(0.6), 0.0);
        QVERIFY(near(TrashVignette::slotOpacity(1.5), 0.55));
        QVERIFY(near(TrashVignette::slotOpacity(2.8), 0));
    }

    void theVisitorsHitTheWalls_data() {
        QTest::addColumn<int>("visitor");
        QTest::addColumn<QPointF>("hit");
        // The rows spell out the four walls: x = 52 and 368, y = 16 and 221. Visitors 3 and 4 both
        // meet the bottom one.
        QTest::newRow("0 left") << 0 << QPointF(52, 59);
        QTest::newRow("1 top") << 1 << QPointF(315.4, 16);
        QTest::newRow("2 right") << 2 << QPointF(368, 89.2);
        QTest::newRow("3 bottom") << 3 << QPointF(93.7, 221);
        QTest::newRow("4 bottom") << 4 << QPointF(226.25, 221);
    }
    void theVisitorsHitTheWalls() {
        QFETCH(int, visitor);
        QFETCH(QPointF, hit);
        const auto& v = LocalVignette::visitors()[static_cast<std::size_t>(visitor)];
        QVERIFY(near(LocalVignette::boundaryHit(v.start, v.direction), hit, 1e-9));
        // Departures are 0.38 s apart: visitor 0 leaves at 0.45 s and visitor 4 at 1.97 s.
        const double d = 0.45 + 0.38 * visitor;
        // Still at its block before leaving, on the wall when the travel ends, back 55 % after the bounce,
        // gone.
        QCOMPARE(LocalVignette::visitorFrame(visitor, d).dot, v.start);
        // d + 0.5 is a rounded sum and can fall a hair beside the turn, which the wider tolerance
        // of 1e-3 takes up.
        QVERIFY(near(LocalVignette::visitorFrame(visitor, d + 0.5).dot, hit, 1e-3));
        QCOMPARE(LocalVignette::visitorFrame(visitor, d + 0.5).ringOpacity, 0.0);
        // The ring belongs to the hit: nothing at the moment of contact, visible 0.2 s later and
        // gone at d + 1.2.
        QVERIFY(LocalVignette::visitorFrame(visitor, d + 0.7).ringOpacity > 0);
        QVERIFY(
            near(LocalVignette::visitorFrame(visitor, d + 1.1).dot, v.start + (hit - v.start) * 0.55, 1e-3));
        QVERIFY(near(LocalVignette::visitorFrame(visitor, d + 1.2).dotOpacity, 0));
        QCOMPARE(LocalVignette::visitorFrame(visitor, d + 1.2).ringOpacity, 0.0);
    }

    void aVisitorWithoutDirectionStaysPut() {
        // A direction of (0, 0) reaches no wall, so the start comes back instead of the result of
        // a division by zero.
        QCOMPARE(LocalVignette::boundaryHit({100, 100}, {0, 0}), QPointF(100, 100));
        // The direction need not have length 1, and a zero component rules out that axis: x stays
        // 100 and the top wall gives y = 16.
        QCOMPARE(LocalVignette::boundaryHit({100, 100}, {0, -2}), QPointF(100, 16));
    }

    void theBoundaryFadesInAndOut() {
        QCOMPARE(LocalVignette::boundary(0).opacity, 0.0);
        QCOMPARE(LocalVignette::boundary(0).scale, 1.04);
        QCOMPARE(LocalVignette::boundary(1).opacity, 1.0);
        QCOMPARE(LocalVignette::boundary(1).scale, 1.0);
        // The lock pops over 0.4 s from 0.2 s, so this samples it at 0.452 s, past its final size.
        QVERIFY(LocalVignette::boundary(0.2 + 0.63 * 0.4).lockScale > 1);
        // The boundary has faded by 3.4 s, just within the 3.5 s that the tour gives a feature.
        QVERIFY(near(LocalVignette::boundary(3.4).opacity, 0));
    }

    void thePreviewRingAndLabel() {
        const auto stops = PreviewVignette::pathStops();
        QCOMPARE(stops[2], QRectF(260, 66, 48, 40));
        QCOMPARE(PreviewVignette::frame(0.2, stops).ring, stops[0]);
        QCOMPARE(PreviewVignette::frame(0.9, stops).ring, stops[1]);
        QCOMPARE(PreviewVignette::frame(1.5, stops).ring, stops[2]);
        // 0.55 s is halfway between the rests at 0.2 s and 0.9 s, so the ring must lie strictly
        // between the first two stops.
        const auto half = PreviewVignette::frame(0.55, stops).ring;
        QVERIFY(half.x() > stops[0].x() && half.x() < stops[1].x());

        // The label is still hidden at exactly 1.55 s, the moment its pop begins.
        for (const double tau : {0.0, 1.0, 1.55})
            QCOMPARE(PreviewVignette::frame(tau, stops).labelOpacity, 0.0);
        const auto popping = PreviewVignette::frame(1.55 + 0.63 * 0.4, stops);
        QVERIFY(popping.labelScale > 1);
        QCOMPARE(popping.labelOpacity, 1.0);
        // Centred over the last stop: 260 + 48 / 2 = 284, and 48 is 18 above that stop's top edge
        // at 66.
        QCOMPARE(popping.labelCentre, QPointF(284, 48));
        QCOMPARE(PreviewVignette::frame(1.8, stops).check, 0.0);
        QCOMPARE(PreviewVignette::frame(2.1, stops).check, 1.0);
        // The label bobs from 1.9 s with a height of 1.5. After 0.49 s the angle is 1.568, almost
        // a quarter turn, so y is about 49.5, near the lowest point of the swing.
        QVERIFY(
            near(PreviewVignette::frame(1.9 + 0.49, stops).labelCentre.y(), 48 + 1.5 * std::sin(3.2 * 0.49)));
        QVERIFY(near(PreviewVignette::frame(3.35, stops).opacity, 0));
        // A sine has no value at infinity, so the label has to be hidden there.
        QCOMPARE(PreviewVignette::frame(infinity, stops).labelOpacity, 0.0);
    }
};

}  // namespace velmora::test::welcomeSceneTests

VELMORA_APP_TEST("WelcomeScene", velmora::test::welcomeSceneTests::WelcomeSceneTests)

#include "WelcomeSceneTests.moc"
