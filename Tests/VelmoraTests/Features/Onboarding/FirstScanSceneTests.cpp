// The first-scan drawing's frames: the idle story's start (grey cells, the
// beam at the grid's edge, unseen, already lighting column 0), its middle
// (the beam at x 300 with columns 0-10 coloured and 11-14 on their way), its
// settled map, the scanning loop, the diagonal shades, and the region table
// (the seven regions tile the grid; each free patch lies inside one region).
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <QTest>

#include "AppTestRegistry.hpp"
#include "Design/Brand/IllustrationInk.hpp"
#include "Design/Theme/BrandPalette.hpp"
#include "Features/Onboarding/Illustrations/FirstScanScene.hpp"

// A namespace of its own: the scene's names it uses unqualified stay out of
// the other suites compiled beside it.
namespace velmora::test::firstScanSceneTests {

namespace {

using namespace FirstScanScene;

constexpr double infinity = std::numeric_limits<double>::infinity();

const Cell& cellAt(const Frame& frame, int column, int row) { return frame.cells.at(column * rows + row); }

// Whether a cell is drawn in its ramp colour, still grey, or between.
QString litState(const Frame& frame, int column, int row) {
    QColor color = cellAt(frame, column, row).color;
    color.setAlphaF(1);
    const auto ink = cellInk(column, row);
    if (!ink || color == BrandPalette::velTone.color()) return QStringLiteral("grey");
    return color == IllustrationInk::tile(*ink, 1).color() ? QStringLiteral("lit") : QStringLiteral("between");
}

}  // namespace

class FirstScanSceneTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theIdleStoryStartsGrey() {
        const Frame frame = FirstScanScene::frame(0, false);
        QCOMPARE(frame.reveal, 0.0);
        QVERIFY(frame.progress.has_value());
        QCOMPARE(frame.beamX, 11.2);
        QCOMPARE(frame.beamOpacity, 0.0);
        QCOMPARE(frame.cells.size(), std::size_t(240));
        for (int c = 0; c < columns; ++c) {
            for (int r = 0; r < rows; ++r) QCOMPARE(litState(frame, c, r), QStringLiteral("grey"));
        }
        // The glow does not wait for the beam to be seen.
        QCOMPARE(cellGlow(0, frame.beamX), 1 - 7.5 / 26);
        QCOMPARE(cellGlow(1, frame.beamX), 0.0);
        QCOMPARE(cellAt(frame, 0, 0).rect, cellRect(0, 0).adjusted(-(1 - 7.5 / 26), -(1 - 7.5 / 26),
                                                                   1 - 7.5 / 26, 1 - 7.5 / 26));
        QCOMPARE(cellAt(frame, 1, 0).rect, cellRect(1, 0));
    }

    void midwayTheBeamColoursTheColumnsItPassed() {
        const Frame frame = FirstScanScene::frame(1.35, false);
        QVERIFY(std::abs(frame.beamX - 300) < 1e-9);
        QCOMPARE(frame.beamOpacity, 1.0);
        for (int c = 0; c < columns; ++c) {
            const double lit = cellLit(c, 1.35, false);
            if (c <= 10) {
                QCOMPARE(lit, 1.0);
            } else if (c <= 14) {
                QVERIFY2(lit > 0 && lit < 1, qPrintable(QString::number(c)));
            } else {
                QCOMPARE(lit, 0.0);
            }
        }
        QCOMPARE(litState(frame, 10, 3), QStringLiteral("lit"));
        QCOMPARE(litState(frame, 12, 3), QStringLiteral("between"));
        // Free patches stay grey as the beam passes.
        QCOMPARE(litState(frame, 7, 6), QStringLiteral("grey"));
        // Cells near the beam grow by up to a point.
        for (int c = 0; c < columns; ++c) {
            const double glow = cellGlow(c, 300.0);
            QVERIFY(glow >= 0 && glow <= 1);
            QCOMPARE(glow > 0, std::abs(11.2 + 19.4 * c + 7.5 - 300) < 26);
        }
    }

    void theStoryEndsOnTheMap() {
        for (const double t : {3.1, 3.4, infinity}) {
            const Frame frame = FirstScanScene::frame(t, false);
            QCOMPARE(frame.reveal, 1.0);
            QVERIFY(frame.cells.empty());
            QVERIFY(!frame.progress.has_value());
        }
        // No beam from 2.75 s; the map half in by 2.75.
        QVERIFY(!FirstScanScene::frame(2.75, false).progress.has_value());
        const double half = FirstScanScene::frame(2.75, false).reveal;
        QVERIFY(half > 0.4 && half < 0.6);
    }

    void whileScanningTheColouredGridIsSwept() {
        const Frame start = FirstScanScene::frame(0, true);
        QCOMPARE(start.reveal, 0.0);
        QCOMPARE(start.beamOpacity, 0.0);
        QCOMPARE(litState(start, 0, 0), QStringLiteral("lit"));
        QCOMPARE(litState(start, 29, 7), QStringLiteral("lit"));
        QCOMPARE(FirstScanScene::frame(1.4, true).beamOpacity, 1.0);
        QVERIFY(std::abs(FirstScanScene::frame(1.4, true).beamX - 300) < 1e-9);
        // Settled (reduce motion): the coloured grid without a beam.
        const Frame settled = FirstScanScene::frame(infinity, true);
        QVERIFY(!settled.progress.has_value());
        QCOMPARE(settled.cells.size(), std::size_t(240));
        QCOMPARE(litState(settled, 20, 0), QStringLiteral("lit"));
    }

    void shades_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::addColumn<double>("shade");
        QTest::newRow("(0, 0)") << 0 << 0 << 0.78;
        QTest::newRow("(1, 0)") << 1 << 0 << 0.78 + 0.22 / 3;
        QTest::newRow("(2, 0)") << 2 << 0 << 0.78 + 2 * 0.22 / 3;
        QTest::newRow("(3, 0)") << 3 << 0 << 1.0;
        QTest::newRow("(0, 1)") << 0 << 1 << 1.0;
        QTest::newRow("(5, 1)") << 5 << 1 << 0.78;
    }
    void shades() {
        QFETCH(int, column);
        QFETCH(int, row);
        QFETCH(double, shade);
        QVERIFY(std::abs(cellShade(column, row) - shade) < 1e-9);
    }

    void theRegionsTileTheGridAndHoldThePatches() {
        for (int c = 0; c < columns; ++c) {
            for (int r = 0; r < rows; ++r) {
                int holders = 0;
                for (const auto& region : regions()) holders += region.block.contains(c, r) ? 1 : 0;
                QCOMPARE(holders, 1);
            }
        }
        for (const auto& patch : freePatches()) {
            int holders = 0;
            for (const auto& region : regions()) {
                const auto& b = region.block;
                holders +=
                    patch.c0 >= b.c0 && patch.c1 <= b.c1 && patch.r0 >= b.r0 && patch.r1 <= b.r1 ? 1 : 0;
            }
            QCOMPARE(holders, 1);
        }
        // Drawn, no two regions overlap (the gap between blocks stays).
        for (std::size_t i = 0; i < regions().size(); ++i) {
            for (std::size_t j = i + 1; j < regions().size(); ++j) {
                QVERIFY(!blockRect(regions()[i].block).intersects(blockRect(regions()[j].block)));
            }
        }
        QCOMPARE(blockRect({0, 30, 0, 8}), QRectF(11.2, 40, 577.6, 150.8));
    }

    // A patch's cut-out takes only from the region holding it: it reaches no
    // other region, and of its own region it takes the patch, nothing more.
    void aCutOutChangesOnlyItsRegion() {
        for (const double reveal : {0.0, 0.5, 1.0}) {
            for (const auto& region : regions()) {
                const QRectF box = blockRect(region.block);
                const QPainterPath shape = regionShape(region, reveal);
                QVERIFY(box.contains(shape.boundingRect()));
                std::vector<QRectF> cuts;
                for (const auto& patch : freePatches()) {
                    const QRectF cut =
                        blockRect(patch).adjusted(-patchMargin, -patchMargin, patchMargin, patchMargin);
                    const auto& b = region.block;
                    if (patch.c0 >= b.c0 && patch.c1 <= b.c1 && patch.r0 >= b.r0 && patch.r1 <= b.r1) {
                        cuts.push_back(cut);
                        QVERIFY(!shape.contains(blockRect(patch).center()));
                    } else {
                        // It may reach the next region's edge, not into it.
                        const QRectF overlap = cut.intersected(box);
                        QVERIFY2(overlap.width() < 1e-9 || overlap.height() < 1e-9,
                                 qPrintable(QStringLiteral("reveal %1").arg(reveal)));
                    }
                }
                for (int c = region.block.c0; c < region.block.c1; ++c) {
                    for (int r = region.block.r0; r < region.block.r1; ++r) {
                        const QPointF centre = cellRect(c, r).center();
                        const bool cut = std::any_of(cuts.begin(), cuts.end(), [&](const QRectF& rect) {
                            return rect.contains(centre);
                        });
                        QCOMPARE(shape.contains(centre), !cut);
                    }
                }
            }
        }
    }
};

}  // namespace velmora::test::firstScanSceneTests

VELMORA_APP_TEST("FirstScanScene", velmora::test::firstScanSceneTests::FirstScanSceneTests)

#include "FirstScanSceneTests.moc"
