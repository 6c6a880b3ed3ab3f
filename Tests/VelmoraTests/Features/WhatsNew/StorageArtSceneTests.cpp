// The storage drawing's frames: the empty stage before the first block, the
// blocks' staggered start and the last one lit at 1.28, the block table's
// captions and inks, the usage bar's segments, the lens showing the finished
// map from the start, the still stretch around the rest pose, the seamless
// loop and a negative time.
#include <cmath>
#include <limits>

#include <QTest>

#include "AppTestRegistry.hpp"
#include "Features/WhatsNew/Art/ArtInk.hpp"
#include "Features/WhatsNew/Art/StorageArtScene.hpp"

// A namespace of its own: the scene's names it uses unqualified stay out of
// the other suites compiled beside it.
namespace velmora::test::storageArtSceneTests {

using namespace StorageArtScene;

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();

bool near(double a, double b, double within = 1e-9) {
    return std::abs(a - b) <= within;
}

// Everything that moves with u, for comparing two frames.
bool sameLoopPose(const Frame& a, const Frame& b) {
    return near(a.lens.x(), b.lens.x()) && near(a.lens.y(), b.lens.y()) && near(a.ring, b.ring) &&
           near(a.line, b.line) && near(a.card, b.card);
}

}  // namespace

class StorageArtSceneTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void beforeTheFirstBlockOnlyTheTrackShows() {
        for (const double t : {0.0, 0.05, 0.1}) {
            const Frame f = frame(t);
            for (const Block& b : f.blocks) {
                QCOMPARE(b.show, 0.0);
                QCOMPARE(b.scale, 0.55);
            }
            QCOMPARE(f.reveal, 0.0);
            QCOMPARE(f.appear, 0.0);
            QCOMPARE(f.ring, 0.0);
            QCOMPARE(f.line, 0.0);
            QCOMPARE(f.cardOpacity, 0.0);
        }
    }

    void theBlocksStartInTurnAndTheLastIsLitAt128() {
        for (int i = 0; i < 7; ++i) {
            const double begin = 0.1 + 0.08 * i;
            QCOMPARE(block(i, begin).show, 0.0);
            QVERIFY2(block(i, begin + 0.01).show > 0, qPrintable(QString::number(i)));
        }
        QVERIFY(block(6, 1.27).lit < 1);
        QCOMPARE(block(6, 1.28 + 1e-9).lit, 1.0);
        for (int i = 0; i < 6; ++i) QCOMPARE(block(i, 1.28).lit, 1.0);
        // The blocks grow past full size before they settle.
        QVERIFY(block(0, 0.1 + 0.6 * 0.63).scale > 1);
        QCOMPARE(block(0, 0.7).scale, 1.0);
    }

    void theBlockTable() {
        QCOMPARE(tiles()[4].name, nullptr);
        QCOMPARE(tiles()[6].name, nullptr);
        QCOMPARE(QString::fromUtf8(tiles()[5].name), QStringLiteral("Docs"));
        QCOMPARE(tiles()[5].size, nullptr);
        QCOMPARE(QString::fromUtf8(tiles()[1].name), QStringLiteral(".gradle"));  // a build cache Linux has
        QCOMPARE(totalArea(), 35928.0);
        // Only block 4 takes the lighter ink of its purple, which block 1 shares.
        QCOMPARE(block(4, infinity).color, ArtInk::categoryLight(0xAC4BFF, 1).color());
        QCOMPARE(block(1, infinity).color, ArtInk::category(0xAC4BFF, 1).color());
        QVERIFY(block(4, infinity).color != block(1, infinity).color);
        for (int i = 0; i < 7; ++i) {
            if (i != 4) QVERIFY(!tiles()[static_cast<std::size_t>(i)].light);
        }
        // On the stage the map covers x 62 to 308 and y 30 to 186; block 1 is the focus.
        QRectF covered;
        for (int i = 0; i < 7; ++i) covered |= block(i, 0).rect;
        QCOMPARE(covered, QRectF(62, 30, 246, 156));
        QCOMPARE(block(1, 0).rect, focusRect);
        QCOMPARE(focusRect.center() + QPointF(0, 17), focusPoint);
    }

    void theUsageBarsSegments() {
        const auto segments = ledger(246);
        QCOMPARE(segments.size(), std::size_t(7));
        const double widths[] = {69.05, 37.94, 44.51, 33.56, 21.18, 16.33, 12.93};
        for (std::size_t i = 0; i < 7; ++i) {
            QVERIFY2(near(segments[i].width, widths[i], 0.005),
                     qPrintable(QString::number(segments[i].width)));
        }
        QVERIFY(near(segments.back().x + segments.back().width, 244.5));
        QCOMPARE(segments[4].color, ArtInk::categoryLight(0xAC4BFF, 1).color());
        // A bar too narrow for the gaps has no negative segments.
        for (const auto& segment : ledger(5)) QVERIFY(segment.width >= 0);
    }

    void theLensShowsTheFinishedMapWhileTheMapLights() {
        for (const double t : {0.96, 1.1, 1.27}) {
            const Frame f = frame(t);
            QVERIFY(f.appear > 0);
            QCOMPARE(f.lens, lensStart);
            QVERIFY(f.blocks[6].lit < 1);
        }
        // The lens paints the map at +infinity: every block whole and lit.
        for (int i = 0; i < 7; ++i) {
            const Block b = block(i, infinity);
            QCOMPARE(b.show, 1.0);
            QCOMPARE(b.scale, 1.0);
            QCOMPARE(b.lit, 1.0);
        }
    }

    void theRestPoseLiesInAStillStretch() {
        const Frame rest = frame(timing.rest());
        QVERIFY(near(rest.u, 1.9));
        QCOMPARE(rest.lens, focusPoint);
        QCOMPARE(rest.ring, 1.0);
        QCOMPARE(rest.line, 1.0);
        QCOMPARE(rest.cardScale, 1.0);
        QCOMPARE(rest.cardOpacity, 1.0);
        QCOMPARE(rest.reveal, 1.0);
        QCOMPARE(rest.appear, 1.0);
        for (double u = 1.35; u <= 2.8; u += 0.05) {
            QVERIFY2(sameLoopPose(frame(1.3 + u), rest), qPrintable(QString::number(u)));
        }
        // The same pose where the clock halts.
        QVERIFY(sameLoopPose(frame(timing.stop()), rest));
        // The card overshoots in size only.
        const Frame popping = frame(1.3 + 0.95 + 0.4 * 0.63);
        QVERIFY(popping.cardScale > 1.01);
        QCOMPARE(popping.cardOpacity, 1.0);
    }

    void theLoopSeamIsContinuous() {
        const Frame seam = frame(1.3 + 3.6 - 1e-9);
        const Frame next = frame(1.3 + 3.6);
        QVERIFY(near(next.u, 0));
        QVERIFY(sameLoopPose(seam, next));
        QVERIFY(sameLoopPose(seam, frame(1.3)));
        QCOMPARE(seam.ring, 0.0);
        QCOMPARE(seam.line, 0.0);
        QCOMPARE(seam.cardOpacity, 0.0);
    }

    void aNegativeTimeIsTheStart() {
        for (const double t : {-3.0, -0.01, std::numeric_limits<double>::quiet_NaN()}) {
            const Frame f = frame(t);
            QCOMPARE(f.u, 0.0);
            QCOMPARE(f.lens, lensStart);
            for (const Block& b : f.blocks) QCOMPARE(b.show, 0.0);
        }
    }
};

}  // namespace velmora::test::storageArtSceneTests

VELMORA_APP_TEST("StorageArtScene", velmora::test::storageArtSceneTests::StorageArtSceneTests)

#include "StorageArtSceneTests.moc"
