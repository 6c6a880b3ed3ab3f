// The access drawing's frames: the loop's start, the cursor's arc, the
// rewound end of a cycle with the highlight kept, the folders unlocking in
// turn (the first overshooting), the settled frames granted and not, and a
// folder's look while it overshoots.
#include <cmath>
#include <limits>

#include <QTest>

#include "AppTestRegistry.hpp"
#include "Design/Brand/IllustrationInk.hpp"
#include "Design/Theme/BrandCurve.hpp"
#include "Design/Theme/BrandPalette.hpp"
#include "Features/Onboarding/Illustrations/FullDiskAccessScene.hpp"
#include "Features/Onboarding/Illustrations/SceneTiming.hpp"

// A namespace of its own: the scene's names it uses unqualified stay out of
// the other suites compiled beside it.
namespace velmora::test::fullDiskAccessSceneTests {

namespace {

using namespace FullDiskAccessScene;

// Passed as the time to get the settled frame, past all motion.
constexpr double infinity = std::numeric_limits<double>::infinity();

// An absolute tolerance, for values worked out here by other arithmetic than the scene's. QCOMPARE
// on doubles is relative instead, so its checks against 0.0 pass only for an exact zero.
bool near(double a, double b) {
    return std::abs(a - b) < 1e-9;
}

}  // namespace

class FullDiskAccessSceneTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theLoopStartsLocked() {
        const Frame f = frame(0, false);
        // The offset (5, 8) is added to the cursor's point before comparing, so cursorPoint(0)
        // itself is (354, 173).
        QCOMPARE(cursorPoint(f.cursor) + QPointF(5, 8), QPointF(359, 181));
        QCOMPARE(cursorOpacity(f.cursor, false), 1.0);
        QCOMPARE(f.on, 0.0);
        QCOMPARE(f.flow, 0.0);
        QCOMPARE(f.highlight, 0.0);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(f.unlock[static_cast<std::size_t>(i)], 0.0);
            const FolderLook look = folderLook(i, 0);
            QVERIFY(!look.open);
            QCOMPARE(look.opacity, 0.75);
            QCOMPARE(look.fill, BrandPalette::velTone.color());
            QCOMPARE(look.badgeScale, 1.0);
        }
    }

    void theCursorRidesAnArc() {
        // At time 0.75 half of the cursor's travel time is over. The expected value goes through
        // the inOut curve, so the cursor value is eased progress and not raw time.
        QVERIFY(near(frame(0.75, false).cursor, BrandCurve::inOut().valueForProgress(0.5)));
        const QPointF start = cursorPoint(0), end = cursorPoint(1);
        const QPointF mid = cursorPoint(0.5);
        QVERIFY(near(mid.x(), (start.x() + end.x()) / 2));
        // Halfway, x lies on the straight line between the ends, while y is 10 less than that
        // line's middle. With y growing downwards, the path bows upwards.
        QVERIFY(near(mid.y(), (start.y() + end.y()) / 2 - 10));
        // Taking the (5, 8) off both sides, the travel ends at toggle + (6, 4).
        QCOMPARE(end + QPointF(5, 8), toggle + QPointF(11, 12));
    }

    void aCycleRewindsButKeepsTheHighlight() {
        // At 6.3 the cycle is in its rewound stretch: cursor, switch, flow and folders are back at
        // zero, and the highlight alone stays at 1.
        const Frame f = frame(6.3, false);
        QCOMPARE(f.cursor, 0.0);
        QCOMPARE(f.on, 0.0);
        QCOMPARE(f.flow, 0.0);
        for (const double u : f.unlock) QCOMPARE(u, 0.0);
        QCOMPARE(f.highlight, 1.0);
        // Granted, nothing rewinds.
        QCOMPARE(frame(6.3, true).on, 1.0);
    }

    void theFoldersUnlockInTurn_data() {
        QTest::addColumn<bool>("granted");
        QTest::newRow("not granted") << false;
        QTest::newRow("granted") << true;
    }
    void theFoldersUnlockInTurn() {
        QFETCH(bool, granted);
        // At 2.3 the three folders are in three different stages: past 1, between 0.5 and 1, and
        // not started. Both rows expect the same, so being granted must not shift this timing.
        const Frame f = frame(2.3, granted);
        QVERIFY(f.unlock[0] > 1);
        QVERIFY(f.unlock[1] > 0.5 && f.unlock[1] < 1);
        QCOMPARE(f.unlock[2], 0.0);
        QVERIFY(folderLook(0, f.unlock[0]).open);
        QVERIFY(folderLook(1, f.unlock[1]).open);
        QVERIFY(!folderLook(2, f.unlock[2]).open);
        // The ease's overshoot stays small.
        double peak = 0;
        // Samples the ease at 1001 points from 0 to 1. The highest value must lie between 1.05 and
        // 1.06, so a folder goes at most about 6 % past its final state.
        for (int i = 0; i <= 1000; ++i) peak = std::max(peak, SceneTiming::back(i / 1000.0));
        QVERIFY(peak > 1.05 && peak < 1.06);
        QCOMPARE(SceneTiming::back(0), 0.0);
        // Inputs outside 0 to 1 are held at the ends: -1 gives 0 and 2 gives 1.
        QCOMPARE(SceneTiming::back(-1), 0.0);
        QCOMPARE(SceneTiming::back(1), 1.0);
        QCOMPARE(SceneTiming::back(2), 1.0);
    }

    void theSettledFrames() {
        for (const bool granted : {false, true}) {
            // The scene must handle an infinite time before any looping arithmetic, since the
            // remainder of infinity is NaN and would fail these comparisons.
            const Frame f = frame(infinity, granted);
            QCOMPARE(f.cursor, 1.0);
            QCOMPARE(f.on, 1.0);
            QCOMPARE(f.flow, 1.0);
            QCOMPARE(f.press, 0.0);
            QCOMPARE(f.highlight, 1.0);
            for (const double u : f.unlock) QCOMPARE(u, 1.0);
            // The pointer rests on the toggle until access is granted.
            QCOMPARE(cursorOpacity(f.cursor, granted), granted ? 0.0 : 1.0);
        }
    }

    void anOvershootingFolder() {
        // An unlock of 1.05 must give the plain tile colour, not one mixed beyond it. The badge
        // scale is 1 when locked, 1.18 at 0.5 and back to 1 from there on, overshoot included.
        const FolderLook look = folderLook(0, 1.05);
        QCOMPARE(look.fill, IllustrationInk::tile(0, 1).color());
        QVERIFY(near(look.badgeScale, 1.0));
        QVERIFY(near(folderLook(0, 0.5).badgeScale, 1.18));
    }

    void theConnectorsReachTheFolders() {
        for (int i = 0; i < 3; ++i) {
            // The three connectors share one origin and end at x = 442, at the height of their own
            // folder's centre.
            const QPainterPath path = connector(i);
            QCOMPARE(path.pointAtPercent(0), connectorOrigin);
            QCOMPARE(path.pointAtPercent(1), QPointF(442, folders()[static_cast<std::size_t>(i)].centre.y()));
        }
    }
};

}  // namespace velmora::test::fullDiskAccessSceneTests

VELMORA_APP_TEST("FullDiskAccessScene", velmora::test::fullDiskAccessSceneTests::FullDiskAccessSceneTests)

#include "FullDiskAccessSceneTests.moc"
