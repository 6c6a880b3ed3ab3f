// The illustration kit's rules without a window: the time rule (a pin wins
// over reduce motion, reduce motion and a settled run give +infinity, a loop
// wraps, a one-shot run counts up), the ink ramp and the tiles' colours, and
// where the stage's dots fall.
#include <cmath>
#include <limits>

#include <QTest>

#include "AppTestRegistry.hpp"
#include "Design/Brand/DotGrid.hpp"
#include "Design/Brand/IllustrationInk.hpp"
#include "Design/Brand/IllustrationTime.hpp"
#include "Design/Theme/BrandPalette.hpp"

namespace velmora::test {

namespace {

constexpr double none = std::numeric_limits<double>::quiet_NaN();
constexpr double settled = std::numeric_limits<double>::infinity();

}  // namespace

class IllustrationKitTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theTimeRule() {
        QCOMPARE(IllustrationTime::time(none, true, true, 0, 5, 3, false), settled);
        QCOMPARE(IllustrationTime::time(2.0, true, true, 0, 5, 3, false), 2.0);
        QCOMPARE(IllustrationTime::time(none, false, false, 0, 5, 3, false), settled);
        QCOMPARE(IllustrationTime::time(none, false, true, 10, 11.5, 3, false), 1.5);
        // A moment past the end, before the run is switched off.
        QCOMPARE(IllustrationTime::time(none, false, true, 10, 13.25, 3, false), 3.25);
        QCOMPARE(IllustrationTime::time(none, false, true, 10, 9, 3, false), 0.0);
        QVERIFY(std::abs(IllustrationTime::time(none, false, true, 0, 7, 6.4, true) - 0.6) < 1e-9);

        IllustrationTime pin;
        QVERIFY(std::isnan(pin.pinned()));
        pin.setPinned(2);
        QCOMPARE(pin.pinned(), 2.0);
        pin.unpin();
        QVERIFY(std::isnan(pin.pinned()));
    }

    void theInks() {
        QCOMPARE(IllustrationInk::along(0), BrandPalette::tileA);
        QCOMPARE(IllustrationInk::along(1), BrandPalette::tileD);
        QCOMPARE(IllustrationInk::along(-2), BrandPalette::tileA);
        QCOMPARE(IllustrationInk::along(0.25), BrandPalette::tileB);
        QCOMPARE(IllustrationInk::along(0.5), BrandPalette::tileE);
        QCOMPARE(IllustrationInk::tile(7, 1), BrandPalette::tileE);
        QCOMPARE(IllustrationInk::tile(std::nullopt, 1), BrandPalette::velTone);
        QCOMPARE(IllustrationInk::tile(0, 0), BrandPalette::velTone);
        QCOMPARE(IllustrationInk::tile(4, 2), BrandPalette::tileD);
        QCOMPARE(IllustrationInk::tile(1, 0.5),
                 BrandRGB::mix(BrandPalette::velTone, BrandPalette::tileB, 0.5));
    }

    void theDots() {
        QCOMPARE(DotGrid::centres(22, 22), (std::vector<QPointF>{QPointF(11, 11)}));
        QCOMPARE(DotGrid::centres(23, 23), (std::vector<QPointF>{QPointF(11, 11)}));
        QCOMPARE(DotGrid::centres(34, 12).size(), std::size_t(2));
        QVERIFY(DotGrid::centres(11, 100).empty());
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("IllustrationKit", velmora::test::IllustrationKitTests)

#include "IllustrationKitTests.moc"
