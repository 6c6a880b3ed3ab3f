// The What's New clock rule as a table: pins (finite ones passed unchanged,
// NaN and infinities on the rest pose) win over reduce motion; reduce motion
// shows the rest pose; a running clock counts from its start, 0 before it,
// and holds the stop; the stop of each drawing's timing. Also the category
// inks and the overshooting ease the drawings share.
#include <cmath>
#include <limits>
#include <optional>

#include <QTest>

#include "AppTestRegistry.hpp"
#include "Design/Theme/BrandPalette.hpp"
#include "Design/Theme/BrandRGB.hpp"
#include "Features/Onboarding/Illustrations/SceneTiming.hpp"
#include "Features/WhatsNew/Art/AIArtScene.hpp"
#include "Features/WhatsNew/Art/ArtInk.hpp"
#include "Features/WhatsNew/Art/ArtTiming.hpp"

// Checks ArtTiming::shown against a table of clock states, rest and stop against several sets of
// timings, and then the ink mixing and the easing curve. Qt Test runs a slot once per row of the
// _data slot that shares its name, so the columns added there must match the QFETCH lines in name
// and type. The metatype declarations let std::optional<double> and BrandRGB be such columns; the
// macro belongs at global scope, ahead of the first column that uses the type.
Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(velmora::BrandRGB)

namespace velmora::test {

namespace {

// NaN compares unequal even to itself, so it appears here only as an input; the expected values
// are finite.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();
// Entrance 0, period 4, rest 3 into the loop. That fixes the two results the table below leans on:
// rest at 0 + 3 = 3 and stop at 3 + 5 * 4 = 23.
constexpr ArtTiming ai{0, 4.0, 3.0};

}  // namespace

class ArtTimingTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The first five columns stand in the argument order of shown(). The start is mostly 100
    // rather than 0, so a result that skipped the subtraction would show up at once.
    void shownTime_data() {
        QTest::addColumn<std::optional<double>>("pinned");
        QTest::addColumn<bool>("reduceMotion");
        QTest::addColumn<bool>("running");
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("now");
        QTest::addColumn<double>("shown");
        // An empty optional means no pin, which leaves the choice to reduce motion and then to the
        // clock.
        const std::optional<double> none;
        // Pins.
        QTest::newRow("pinned NaN") << std::optional(nan) << false << true << 100.0 << 105.0 << 3.0;
        QTest::newRow("pinned +infinity")
            << std::optional(infinity) << false << true << 100.0 << 105.0 << 3.0;
        QTest::newRow("pinned -infinity")
            << std::optional(-infinity) << false << true << 100.0 << 105.0 << 3.0;
        QTest::newRow("pinned negative") << std::optional(-2.5) << false << true << 100.0 << 105.0 << -2.5;
        // 40 lies past the stop at 23, yet comes back as 40: the stop limits the running clock,
        // not a pin.
        QTest::newRow("pinned beyond stop") << std::optional(40.0) << false << true << 100.0 << 105.0 << 40.0;
        QTest::newRow("pin wins over reduce motion")
            << std::optional(1.25) << true << true << 100.0 << 105.0 << 1.25;
        QTest::newRow("pin on a stopped clock")
            << std::optional(1.25) << false << false << 100.0 << 105.0 << 1.25;
        // Reduce motion: the rest pose, whatever the clock says.
        QTest::newRow("reduce motion") << none << true << true << 100.0 << 105.0 << 3.0;
        // 50 have passed and the clock is stopped, but the result is the rest at 3, not the stop
        // at 23, so reduce motion has to be decided before the running flag.
        QTest::newRow("reduce motion, stopped") << none << true << false << 100.0 << 150.0 << 3.0;
        // Running.
        QTest::newRow("before the start") << none << false << true << 100.0 << 99.0 << 0.0;
        // A NaN start stands for a clock without a start time. Plain subtraction would give NaN
        // here, so the expected 0 needs its own handling.
        QTest::newRow("not yet started") << none << false << true << nan << 99.0 << 0.0;
        QTest::newRow("at the start") << none << false << true << 100.0 << 100.0 << 0.0;
        QTest::newRow("running") << none << false << true << 100.0 << 107.5 << 7.5;
        // 160 - 100 = 60 is held at the stop, 23.
        QTest::newRow("past the stop") << none << false << true << 100.0 << 160.0 << 23.0;
        // Only 1 has passed since the start, so the 23 comes from the cleared running flag and not
        // from the elapsed time.
        QTest::newRow("stopped") << none << false << false << 100.0 << 101.0 << 23.0;
    }

    void shownTime() {
        QFETCH(std::optional<double>, pinned);
        QFETCH(bool, reduceMotion);
        QFETCH(bool, running);
        QFETCH(double, start);
        QFETCH(double, now);
        QFETCH(double, shown);
        QCOMPARE(ai.shown(pinned, reduceMotion, running, start, now), shown);
    }

    // The stop is the first rest pose at or after 20 s. For "storage" the rest is 1.3 + 1.9 = 3.2;
    // four periods of 3.6 reach only 17.6, so a fifth gives 21.2.
    void stopTimes_data() {
        QTest::addColumn<double>("entrance");
        QTest::addColumn<double>("period");
        QTest::addColumn<double>("restLoop");
        QTest::addColumn<double>("rest");
        QTest::addColumn<double>("stop");
        QTest::newRow("ai") << 0.0 << 4.0 << 3.0 << 3.0 << 23.0;
        QTest::newRow("storage") << 1.3 << 3.6 << 1.9 << 3.2 << 21.2;
        QTest::newRow("developer caches") << 0.0 << 4.0 << 2.6 << 2.6 << 22.6;
        QTest::newRow("reclaim") << 0.5 << 4.0 << 2.4 << 2.9 << 22.9;
        QTest::newRow("support") << 0.0 << 4.0 << 2.9 << 2.9 << 22.9;
        // The rest itself is already late enough, so no period is added.
        QTest::newRow("a rest already past 20 s") << 21.0 << 4.0 << 1.0 << 22.0 << 22.0;
        // 4 + 4 * 4 lands exactly on 20 and counts as reached; a strict comparison would run one
        // more loop, to 24.
        QTest::newRow("a rest landing on 20 s") << 0.0 << 4.0 << 4.0 << 4.0 << 20.0;
    }

    void stopTimes() {
        QFETCH(double, entrance);
        QFETCH(double, period);
        QFETCH(double, restLoop);
        QFETCH(double, rest);
        QFETCH(double, stop);
        const ArtTiming timing{entrance, period, restLoop};
        QCOMPARE(timing.rest(), rest);
        QVERIFY2(std::abs(timing.stop() - stop) < 1e-9, qPrintable(QString::number(timing.stop(), 'g', 17)));
        // The stop is a rest pose: a whole number of periods after the rest.
        const double loops = (timing.stop() - rest) / period;
        // For "storage" this is (21.2 - 3.2) / 3.6 = 5. Comparing with the nearest whole number
        // absorbs rounding to either side.
        QVERIFY(std::abs(loops - std::round(loops)) < 1e-9);
    }

    // Ties the scene's own constant to the numbers used above, so that changing the drawing's
    // timing without the table fails here.
    void theDrawingsCarryTheirTimings() {
        QCOMPARE(AIArtScene::timing.rest(), 3.0);
        QCOMPARE(AIArtScene::timing.stop(), 23.0);
    }

    void inks_data() {
        QTest::addColumn<double>("lit");
        QTest::addColumn<bool>("light");
        QTest::addColumn<BrandRGB>("ink");
        const BrandRGB purple = BrandRGB::bytes(0xAC, 0x4B, 0xFF);
        // The light variant first moves the category colour 22 % towards the foreground, and only
        // then is mixed with the tone.
        const BrandRGB lighter = BrandRGB::mix(purple, BrandPalette::fg, 0.22);
        QTest::newRow("unlit") << 0.0 << false << BrandPalette::velTone;
        QTest::newRow("below unlit") << -0.5 << false << BrandPalette::velTone;
        QTest::newRow("not a number") << nan << false << BrandPalette::velTone;
        QTest::newRow("lit") << 1.0 << false << BrandRGB::mix(BrandPalette::velTone, purple, 0.88);
        // Lighting scales the mix linearly up to 0.88, so half lit is 0.5 * 0.88 = 0.44. Values
        // below 0 and NaN count as unlit.
        QTest::newRow("half lit") << 0.5 << false << BrandRGB::mix(BrandPalette::velTone, purple, 0.44);
        QTest::newRow("light, unlit") << 0.0 << true << BrandPalette::velTone;
        QTest::newRow("light, lit") << 1.0 << true << BrandRGB::mix(BrandPalette::velTone, lighter, 0.88);
    }

    void inks() {
        QFETCH(double, lit);
        QFETCH(bool, light);
        QFETCH(BrandRGB, ink);
        const BrandRGB got = light ? ArtInk::categoryLight(0xAC4BFF, lit) : ArtInk::category(0xAC4BFF, lit);
        // The channels are compared with a tolerance because the mixing is floating-point
        // arithmetic that may round differently on the two sides.
        QVERIFY(std::abs(got.red - ink.red) < 1e-12);
        QVERIFY(std::abs(got.green - ink.green) < 1e-12);
        QVERIFY(std::abs(got.blue - ink.blue) < 1e-12);
        QCOMPARE(got.alpha, 1.0);
    }

    void unlitInksAreTheBrandToneWhateverTheColour() {
        // Black and white are the extremes: if any of the category colour leaked into an unlit
        // ink, these two would shift it furthest in opposite directions.
        for (const std::uint32_t hex : {0x000000u, 0xFFFFFFu, 0x4A7DFFu, 0xF2557Au}) {
            QCOMPARE(ArtInk::category(hex, 0), BrandPalette::velTone);
            QCOMPARE(ArtInk::categoryLight(hex, -1), BrandPalette::velTone);
        }
        // The channels come from the right bytes.
        QCOMPARE(ArtInk::hexColor(0x4A7DFF), BrandRGB::bytes(0x4A, 0x7D, 0xFF));
    }

    void theBackOutEaseOvershootsOnce() {
        QCOMPARE(SceneTiming::back(0), 0.0);
        QCOMPARE(SceneTiming::back(1), 1.0);
        // 1 + 2.25 d^3 + 1.25 d^2 peaks where d = -10/27, near p = 0.63, at about 1.057.
        const double peak = SceneTiming::back(1 - 10.0 / 27);
        QVERIFY(std::abs(peak - 1.0572) < 1e-3);
        // Samples the curve in steps of 0.01 to show that nothing rises above the computed peak;
        // the small allowance covers rounding next to it.
        for (double p = 0.01; p < 1; p += 0.01) QVERIFY(SceneTiming::back(p) <= peak + 1e-12);
        QVERIFY(SceneTiming::back(0.63) > 1.05);
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("ArtTiming", velmora::test::ArtTimingTests)

#include "ArtTimingTests.moc"
