// The brand mark, the waiting marks, the meters and the painted shapes,
// without a window: tile colours and geometry, the loader, progress and
// shimmer timelines, meter widths and sparkline points, the icon, the
// painted shadow, and reduce motion from the desktop's animation setting.
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include <QDBusVariant>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include "AppTestRegistry.hpp"
#include "FakeAnimationSetting.hpp"
#include "Design/Brand/AppIconView.hpp"
#include "Design/Brand/LedgerInk.hpp"
#include "Design/Brand/LedgerMarkPainter.hpp"
#include "Design/Brand/LedgerTimelines.hpp"
#include "Design/Components/GradientFill.hpp"
#include "Design/Components/MeterRules.hpp"
#include "Design/Components/ShadowPainter.hpp"
#include "Design/Theme/BrandCurve.hpp"
#include "Design/Theme/Motion.hpp"
#include "Platform/AnimationSetting.hpp"

namespace velmora::test {

namespace {

// Checks drawing rules by their numbers: colours, rectangles, widths and animation states are
// computed and compared, and painted results are read back pixel by pixel from images. Timelines
// are handed explicit times, so the tests never wait for an animation. The helpers ahead of the
// test class supply tolerant comparisons, a slow reference blur, a shared easing curve and a guard
// that puts environment variables back.
bool near(double a, double b, double tolerance = 1e-9) {
    // The tolerance is absolute, and a NaN on either side makes the comparison false, so a broken
    // calculation fails the check.
    return std::fabs(a - b) <= tolerance;
}

QColor rgb(int r, int g, int b, double opacity = 1) {
    QColor c(r, g, b);
    c.setAlphaF(static_cast<float>(opacity));
    return c;
}

// One step of slack in each channel, alpha included, absorbs rounding: a red of 165 passes for
// 166, 164 does not.
bool sameColor(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) <= 1 && std::abs(a.green() - b.green()) <= 1 &&
           std::abs(a.blue() - b.blue()) <= 1 && std::abs(a.alpha() - b.alpha()) <= 1;
}

// The blur as it is defined: three times a box along the rows, then down the
// columns; each value the sum of those within the box's reach (none past the
// edges) divided by the box's width, rounded down.
QImage definedBlur(const QImage& source, int radius) {
    const int w = source.width();
    const int h = source.height();
    std::vector<int> a(static_cast<std::size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) a[static_cast<std::size_t>(y * w + x)] = qAlpha(source.pixel(x, y));
    // The reach is about half the radius and at least one pixel. Radius 12 gives 12 / 3 × 1.5 = 6,
    // a box 13 pixels wide.
    const int box = std::max(1, static_cast<int>(std::lround(radius / 3.0 * 1.5)));
    const auto pass = [&](bool rows) {
        // Sums are written to a second buffer; writing into the source would feed already blurred
        // values into the neighbours' sums.
        std::vector<int> out(a.size());
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                int sum = 0;
                for (int d = -box; d <= box; ++d) {
                    const int xx = rows ? x + d : x;
                    const int yy = rows ? y : y + d;
                    if (xx >= 0 && xx < w && yy >= 0 && yy < h)
                        sum += a[static_cast<std::size_t>(yy * w + xx)];
                }
                // The divisor stays the full width even where the box hangs over an edge, so
                // values fade there. With a reach of 1, a lone 255 becomes 255 / 3 = 85 on itself
                // and on both neighbours in the row.
                out[static_cast<std::size_t>(y * w + x)] = sum / (2 * box + 1);
            }
        }
        a = std::move(out);
    };
    for (int i = 0; i < 3; ++i) {
        pass(true);
        pass(false);
    }
    QImage result(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int v = a[static_cast<std::size_t>(y * w + x)];
            // In a premultiplied format no colour channel may exceed alpha, so the value goes into
            // all four: white at that alpha.
            result.setPixel(x, y, qRgba(v, v, v, v));
        }
    return result;
}

// These control points are those of the CSS "ease" keyword. The curve is built on first use and
// then shared by reference.
const QEasingCurve& cssEase() {
    static const QEasingCurve curve = BrandCurve::bezier(0.25, 0.1, 0.25, 1);
    return curve;
}

// Sets or clears an environment variable for one scope.
struct EnvironmentScope {
    QByteArray name;
    QByteArray saved;
    // Kept apart from the saved value because qgetenv returns an empty array both for an unset
    // variable and for one set to nothing.
    bool had;
    EnvironmentScope(const char* variable, const char* value)
        : name(variable), saved(qgetenv(variable)), had(qEnvironmentVariableIsSet(variable)) {
        // A null value means the variable must be absent for the scope, which differs from being
        // set to an empty text.
        if (value != nullptr) {
            qputenv(variable, value);
        } else {
            qunsetenv(variable);
        }
    }
    // A failed QCOMPARE returns from the test early; restoring in the destructor keeps the changed
    // variable from leaking into later tests even then.
    ~EnvironmentScope() {
        if (had) {
            qputenv(name.constData(), saved);
        } else {
            qunsetenv(name.constData());
        }
    }
};

}  // namespace

// The class has no fields, and each slot builds the inputs it needs, so a slot can be run alone or
// moved without upsetting the others.
class BrandRulesTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void inkColoursEachTile() {
        const LedgerInk brand = LedgerInk::brand();
        const LedgerMarkState final = LedgerMarkState::final();
        const std::pair<LedgerTileID, QColor> lit[] = {{LedgerTileID::a, rgb(166, 77, 255)},
                                                        {LedgerTileID::b, rgb(134, 86, 255)},
                                                        {LedgerTileID::e, rgb(106, 102, 255)},
                                                        {LedgerTileID::c, rgb(79, 123, 255)},
                                                        {LedgerTileID::d, rgb(63, 147, 255)}};
        for (const auto& [tile, color] : lit) {
            QVERIFY(sameColor(brand.color(tile, final.tile(tile).lit), color));
            QCOMPARE(final.tile(tile).opacity, 1.0);
        }
        // In the final state the two grey tiles still have entries; they are hidden by opacity
        // alone.
        QCOMPARE(final.tile(LedgerTileID::f).opacity, 0.0);
        QCOMPARE(final.tile(LedgerTileID::g).opacity, 0.0);

        const QColor velTone = rgb(46, 46, 54);
        for (const LedgerTileID tile : Ledger::allTiles) {
            QVERIFY(sameColor(brand.color(tile, 0), velTone));
        }
        const LedgerInk onAccent = LedgerInk::brandOnAccent();
        QVERIFY(sameColor(onAccent.color(LedgerTileID::a, 0), velTone));
        // Fully lit on an accent, the grey tiles turn to white at 35 %, while an unlit tile a
        // keeps the same tone as in the plain brand ink.
        for (const LedgerTileID grey : {LedgerTileID::f, LedgerTileID::g}) {
            QVERIFY(sameColor(onAccent.color(grey, 1), rgb(255, 255, 255, 0.35)));
        }

        // Mono: dimmed by lit, grey tiles always at 0.3.
        const QColor red(200, 20, 20);
        const LedgerInk mono = LedgerInk::mono(red);
        // Opacity runs from 0.3 to 1 as lit goes from 0 to 1, with lit held to that range: 0.5
        // gives 0.3 + 0.7 × 0.5 = 0.65, -1 counts as 0 and 2 as 1.
        const std::pair<double, double> monoCases[] = {{0, 0.3}, {0.5, 0.65}, {-1, 0.3}, {1, 1}, {2, 1}};
        for (const auto& [litValue, opacity] : monoCases) {
            QVERIFY(near(mono.color(LedgerTileID::c, litValue).alphaF(), opacity, 1e-3));
            // QColor::rgb() reports the colour as opaque, so this compares the hue alone while the
            // line above checks the alpha.
            QCOMPARE(mono.color(LedgerTileID::c, litValue).rgb(), red.rgb());
        }
        for (const double litValue : {0.0, 1.0}) {
            QVERIFY(near(mono.color(LedgerTileID::g, litValue).alphaF(), 0.3, 1e-3));
        }
        QVERIFY(LedgerInk::mono(red) == LedgerInk::mono(red));
        QVERIFY(!(LedgerInk::mono(red) == LedgerInk::mono(Qt::blue)));
        QVERIFY(!(LedgerInk::brand() == LedgerInk::brandOnAccent()));
    }

    void markFitsTheLargestCentredSquare() {
        // 200 × 100 offered: a 100-point square centred horizontally.
        const QRectF square = LedgerMarkPainter::square(QRectF(0, 0, 200, 100));
        QCOMPARE(square, QRectF(50, 0, 100, 100));
        // The mark is laid out in 120 units, here 0.8333 points each. Tile a starts 14 units in
        // and is 30 wide, so its left edge is at 50 + 11.67 = 61.67 and its width is 25.
        const double unit = 100.0 / 120;
        const QRectF a = LedgerMarkPainter::tileRect(square, LedgerTileID::a, {});
        QVERIFY(near(a.left(), 50 + 14 * unit, 1e-9) && near(a.width(), 30 * unit, 1e-9));
        QVERIFY(near(a.height(), 56 * unit, 1e-9));

        // Scale 0.85 about the tile's own centre, 10 units up, in a 120-point mark.
        const QRectF big(0, 0, 120, 120);
        const QRectF natural = LedgerMarkPainter::tileRect(big, LedgerTileID::f, {});
        // The four values are lit, opacity, scale and vertical offset, negative being up. In a
        // 120-point mark one unit is one point, so the centre rises by exactly 10 and does not
        // move sideways.
        const QRectF moved = LedgerMarkPainter::tileRect(big, LedgerTileID::f, {1, 1, 0.85, -10});
        QVERIFY(near(moved.width(), natural.width() * 0.85) && near(moved.height(), natural.height() * 0.85));
        QVERIFY(near(moved.center().x(), natural.center().x()));
        QVERIFY(near(moved.center().y(), natural.center().y() - 10));
    }

    void paintedMarkShowsItsTiles() {
        // The final mark drawn at 120 points: tile colours at their centres,
        // nothing where the hidden grey tiles would be.
        QImage image(120, 120, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            // The inner block ends the painter before the pixels are read.
            QPainter painter(&image);
            LedgerMarkPainter::paint(painter, QRectF(0, 0, 120, 120), LedgerMarkState::final(), LedgerInk::brand());
        }
        // One unit is one pixel at this size: tile a runs from x = 14 to 44, so its centre is at
        // 29 and x = 46 below is already in the gap.
        QVERIFY(sameColor(image.pixelColor(29, 42), rgb(166, 77, 255)));   // a
        QVERIFY(sameColor(image.pixelColor(91, 79), rgb(63, 147, 255)));   // d
        QCOMPARE(image.pixelColor(60, 30).alpha(), 0);                     // f hidden
        QCOMPARE(image.pixelColor(46, 42).alpha(), 0);                     // the gap between a and f
        QCOMPARE(image.pixelColor(5, 5).alpha(), 0);                       // the margin
    }

    void loaderTimeline() {
        // t = 0: a, d, c, b unlit; e at 0.775 of its loop, fading out; f, g in place.
        const LedgerMarkState start = LedgerLoaderTimeline::state(0);
        for (const LedgerTileID tile : {LedgerTileID::a, LedgerTileID::d, LedgerTileID::c, LedgerTileID::b}) {
            QCOMPARE(start.tile(tile).lit, 0.0);
        }
        // The tile begins to fade at 0.70 of its loop and takes 0.16 of it, so at 0.775 it is
        // 0.075 / 0.16 = 0.469 of the way through; the eased value is taken from 1 because it is
        // going out.
        const double e = 1 - BrandCurve::loader().valueForProgress((0.775 - 0.70) / 0.16);
        QVERIFY(near(start.tile(LedgerTileID::e).lit, e, 1e-6));
        QVERIFY(start.tile(LedgerTileID::e).lit > 0 && start.tile(LedgerTileID::e).lit < 1);
        for (const LedgerTileID grey : {LedgerTileID::f, LedgerTileID::g}) {
            QCOMPARE(start.tile(grey), (LedgerTileState{1, 1, 1, 0}));
        }
        // t = 0.432: a fully lit, d at 0.1425 of its loop on its way up.
        const LedgerMarkState later = LedgerLoaderTimeline::state(0.432);
        // 0.432 s is 0.18 of the 2.4 s loop. Tile d stands at 0.1425, which puts it 0.0375 of a
        // loop, or 0.09 s, behind.
        QVERIFY(near(later.tile(LedgerTileID::a).lit, 1, 1e-9));
        QVERIFY(near(later.tile(LedgerTileID::d).lit, BrandCurve::loader().valueForProgress(0.625), 1e-6));
        // Full retreat (0.7 of the loop): f 10 up, g 10 down, at 85 %, invisible.
        const LedgerMarkState retreat = LedgerLoaderTimeline::state(0.7 * 2.4);
        QCOMPARE(retreat.tile(LedgerTileID::f), (LedgerTileState{1, 0, 0.85, -10}));
        QCOMPARE(retreat.tile(LedgerTileID::g), (LedgerTileState{1, 0, 0.85, 10}));
        // One loop later, and at a negative time, the same frame.
        for (const double t : {0.432 + 2.4 * 1000, 0.432 - 2.4}) {
            const LedgerMarkState again = LedgerLoaderTimeline::state(t);
            for (std::size_t i = 0; i < again.tiles.size(); ++i) {
                QVERIFY(near(again.tiles[i].lit, later.tiles[i].lit, 1e-6));
                QVERIFY(near(again.tiles[i].opacity, later.tiles[i].opacity, 1e-6));
            }
        }
    }

    void progressRestingStates() {
        using LedgerProgressTimeline::restingState;
        // Tiles light in this order, not alphabetically. With n = 2, a and d are lit while c, b
        // and e stay at 0.
        const LedgerTileID order[] = {LedgerTileID::a, LedgerTileID::d, LedgerTileID::c, LedgerTileID::b,
                                      LedgerTileID::e};
        QCOMPARE(restingState(0, false), LedgerMarkState::allGrey());
        // Counts outside the range are held to it: below 1 everything stays grey, and 9 further
        // down gives the same state as 5.
        QCOMPARE(restingState(-3, false), LedgerMarkState::allGrey());
        for (int n = 1; n <= 5; ++n) {
            const LedgerMarkState state = restingState(n, false);
            for (int i = 0; i < 5; ++i) {
                QCOMPARE(state.tile(order[i]).lit, i < n ? 1.0 : 0.0);
            }
        }
        // At the last phase the grey tiles are invisible but rest where their exit ended: shrunk
        // to 0.86 and 12 units outward. With the flag set they vanish in place, at full size.
        QCOMPARE(restingState(5, false).tile(LedgerTileID::f), (LedgerTileState{0, 0, 0.86, -12}));
        QCOMPARE(restingState(5, false).tile(LedgerTileID::g), (LedgerTileState{0, 0, 0.86, 12}));
        QCOMPARE(restingState(5, true).tile(LedgerTileID::f), (LedgerTileState{0, 0, 1, 0}));
        QCOMPARE(restingState(5, true).tile(LedgerTileID::g), (LedgerTileState{0, 0, 1, 0}));
        QCOMPARE(restingState(9, false), restingState(5, false));
        QCOMPARE(restingState(4, false).tile(LedgerTileID::f), (LedgerTileState{0, 1, 1, 0}));
    }

    void progressChangeFromFourToFive() {
        using namespace LedgerProgressTimeline;
        // A start far from zero shows that progress is counted from changedAt and not from the
        // clock's origin.
        const double T = 1000;
        Input input;
        input.phaseIndex = 5;
        input.from = restingState(4, false);
        input.changedAt = T;
        input.animating = true;
        const LedgerMarkState at = current(input, T + 0.2);
        // After 0.2 s each property is at a different point: the light is 0.2 / 0.35 = 0.571
        // through, the fade is halfway, and the movement is 0.2 / 0.45 = 0.444 through on its own
        // ease-in curve.
        QVERIFY(near(at.tile(LedgerTileID::e).lit, cssEase().valueForProgress(0.2 / 0.35), 1e-9));
        QVERIFY(near(at.tile(LedgerTileID::f).opacity, 1 - cssEase().valueForProgress(0.5), 1e-9));
        const double move = BrandCurve::easeIn().valueForProgress(0.2 / 0.45);
        QVERIFY(near(at.tile(LedgerTileID::f).offsetY, -12 * move, 1e-9));
        // The full change in scale is 0.14, which ends at the 0.86 of the resting state.
        QVERIFY(near(at.tile(LedgerTileID::g).scale, 1 - 0.14 * move, 1e-9));
        // Settled by 0.45 s: the resting state of phase 5.
        QCOMPARE(current(input, T + 0.5), restingState(5, false));
        // A time before the change must not run the curves backwards; the tile is still unlit, as
        // in phase 4.
        QVERIFY(near(current(input, T - 1).tile(LedgerTileID::e).lit, 0));  // before the change: the start
    }

    void progressBreathesAndRipples() {
        using namespace LedgerProgressTimeline;
        Input input;
        // With two phases done, a and d are lit, c is the tile in progress that breathes, and b
        // and e, still to come, carry the faint ripple.
        input.phaseIndex = 2;
        input.loading = true;
        // Each extreme starts at the opposite end of the range, so the first sample already
        // replaces it.
        double lowest = 1;
        double highest = 0;
        double rippleMax = 0;
        // The 480 steps cover 4.8 s. Samples can miss the exact turning points, hence the slack of
        // 0.001 on the extremes and the lower bound of 0.17 for a ripple that peaks at 0.18.
        for (int step = 0; step < 480; ++step) {
            const double now = step * 0.01;
            const LedgerMarkState state = current(input, now);
            lowest = std::min(lowest, state.tile(LedgerTileID::c).lit);
            highest = std::max(highest, state.tile(LedgerTileID::c).lit);
            rippleMax = std::max({rippleMax, state.tile(LedgerTileID::b).lit, state.tile(LedgerTileID::e).lit});
            QCOMPARE(state.tile(LedgerTileID::a).lit, 1.0);
        }
        QVERIFY(near(lowest, 0.25, 1e-3) && near(highest, 0.80, 1e-3));
        QVERIFY(rippleMax > 0.17 && rippleMax <= 0.18 + 1e-9);

        input.reduceMotion = true;
        for (const double now : {0.0, 0.4, 1.3}) {
            const LedgerMarkState still = current(input, now);
            // Under reduced motion the tile in progress holds a steady 0.5 whatever the time, and
            // the ripple is gone.
            QCOMPARE(still.tile(LedgerTileID::c).lit, 0.5);
            QCOMPARE(still.tile(LedgerTileID::b).lit, 0.0);
            QCOMPARE(still.tile(LedgerTileID::e).lit, 0.0);
        }
        // Complete marks neither breathe nor ripple.
        input.phaseIndex = 5;
        input.reduceMotion = false;
        QCOMPARE(current(input, 0.3), restingState(5, false));
    }

    void shimmerBands() {
        using namespace ShimmerTimeline;
        const double w = 100;
        const auto check = [&](double position, std::vector<double> expected) {
            const auto starts = bandStarts(w, position);
            // A mismatch in size returns from the lambda here, before the loop could index past
            // the end of the expected list.
            QCOMPARE(starts.size(), expected.size());
            for (std::size_t i = 0; i < starts.size(); ++i) QVERIFY(near(starts[i], expected[i] * w, 1e-9));
        };
        check(0, {0});  // one band; its highlight at 0.96 × W
        // Bands are 2.4 × W apart. One starting at 0.72 × W leaves the left of the block bare, so
        // the band before it, at 0.72 - 2.4 = -1.68, is needed too.
        check(1.2, {-1.68, 0.72});
        // The band after -0.72 × W would start at 1.68 × W, past the block.
        check(-1.2, {-0.72});
        QVERIFY(near(0 + highlightStop * 2.4 * w, 0.96 * w));
        QVERIFY(bandStarts(0, 0.5).empty());
        // The sweep: +1.2 at the start of each period, -1.2 at its end, 0 still.
        QVERIFY(near(position(0, false), 1.2, 1e-9));
        // The time stops just short of ten whole periods of 1.6 s, because at exactly 16 s the
        // sweep is back at +1.2.
        QVERIFY(near(position(1.6 * 10 - 1e-9, false), -1.2, 1e-6));
        QVERIFY(near(position(0.8, false), 0, 1e-3));
        QCOMPARE(position(0.37, true), 0.0);
    }

    void meterWidths() {
        using namespace MeterRules;
        // Fractions are held between 0 and 1, so 1.7 fills all 100 points. NaN needs its own care,
        // as it fails every comparison and would slip through a plain clamp.
        const std::pair<double, double> meters[] = {{-0.2, 0}, {0, 0}, {0.5, 50}, {1.7, 100}, {NAN, 0}};
        for (const auto& [fraction, width] : meters) QCOMPARE(meterFill(fraction, 100), width);
        // Fractions, or values against a scale above 1: the same widths.
        QCOMPARE(segmentWidth(0.25, 1, 400), 100.0);
        QCOMPARE(segmentWidth(0.5, 1, 400), 200.0);
        // A value is taken as its share of the scale: 50 / 200 of 400 points is 100. A scale of 0,
        // further down, counts as 1 and so avoids a division by zero.
        QCOMPARE(segmentWidth(50, 200, 400), 100.0);
        QCOMPARE(segmentWidth(100, 200, 400), 200.0);
        QCOMPARE(segmentWidth(0.5, 0, 400), 200.0);
        QCOMPARE(segmentWidth(-3, 200, 400), 0.0);
        QCOMPARE(segmentWidth(NAN, 1, 400), 0.0);
    }

    void sparklinePoints() {
        using MeterRules::sparklinePoints;
        const auto points = sparklinePoints({0, 5, 10}, QSizeF(100, 26));
        QCOMPARE(points.size(), std::size_t{3});
        // Three points stay free above and below, leaving 20 of the 26 for the values. The lowest
        // value lies at 23 and the highest at 3; 5 is halfway, at 13, and x is spread evenly over
        // the width.
        QCOMPARE(points[0], QPointF(0, 23));
        QCOMPARE(points[1], QPointF(50, 13));
        QCOMPARE(points[2], QPointF(100, 3));
        QVERIFY(sparklinePoints({}, QSizeF(100, 26)).empty());
        // A line needs two values; with one there is no step to spread across the width.
        QVERIFY(sparklinePoints({4}, QSizeF(100, 26)).empty());
        // A flat series lies 3 points above the bottom.
        const auto flat = sparklinePoints({7, 7}, QSizeF(80, 26));
        QCOMPARE(flat[0], QPointF(0, 23));
        QCOMPARE(flat[1], QPointF(80, 23));
    }

    void brightnessLift() {
        // The lift is a share of the full 255 added to each channel: 0.06 × 255 = 15.3, so 15.
        // From 250 that would pass the limit, and the channel stops at 255.
        QCOMPARE(GradientFill::lifted(QColor(100, 100, 100), 0.06).red(), 100 + 15);
        QCOMPARE(GradientFill::lifted(QColor(250, 0, 0), 0.06).red(), 255);
        QCOMPARE(GradientFill::lifted(QColor(10, 20, 30, 128), 0).alpha(), 128);
    }

    void iconGeometryAndRender() {
        const auto g = AppIconView::geometry(1024);
        QCOMPARE(g.plateSide, 824.0);
        // The corner radius is 0.225 of the plate's side and the mark is 0.57 of it: 824 × 0.57 =
        // 469.68.
        QVERIFY(near(g.cornerRadius, 185.4));
        QVERIFY(near(g.markSide, 469.68, 1e-9));
        const QImage icon = AppIconView::render(256);
        QCOMPARE(icon.size(), QSize(256, 256));
        QCOMPARE(icon.pixelColor(2, 2).alpha(), 0);  // the transparent margin
        // The plate's inside is opaque; the mark's tile a shows its colour.
        QCOMPARE(icon.pixelColor(128, 50).alpha(), 255);
        // At 256 pixels everything is a quarter of the 1024 layout. The mark is 117.42 wide, its
        // unit 0.9785, and its left edge at 69.29. It is centred both ways, so the same offset
        // serves as its top, and the centre of tile a falls on pixel (97, 110).
        const double unit = 0.57 * 824 / 4 / 120;
        const double markLeft = 128 - 0.57 * 824 / 8;
        QVERIFY(sameColor(icon.pixelColor(static_cast<int>(markLeft + 29 * unit), static_cast<int>(markLeft + 42 * unit)),
                          rgb(166, 77, 255)));
        // The shadow reaches below the plate but not above it.
        QVERIFY(icon.pixelColor(128, 256 - 20).alpha() > 0);
        QCOMPARE(icon.pixelColor(128, 3).alpha(), 0);
    }

    void shadowBlursTheShape() {
        QImage canvas(60, 60, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::transparent);
        {
            QPainter painter(&canvas);
            QPainterPath square;
            square.addRect(20, 20, 20, 20);
            // The offset moves the shadow's square from rows 20–40 to 25–45; the samples below are
            // chosen around those moved edges.
            ShadowPainter::paint(painter, square, QColor(0, 0, 0, 255), 8, QPointF(0, 5));
        }
        // Solid inside, soft at the edge, spread beyond the shape, moved down.
        QVERIFY(canvas.pixelColor(30, 35).alpha() > 200);
        const int edge = canvas.pixelColor(30, 46).alpha();
        QVERIFY(edge > 20 && edge < 235);
        // Row 47 is 2 pixels past the moved lower edge, while row 19 is 6 pixels above the moved
        // upper one. Without the offset the upper row would be the darker of the two.
        QVERIFY(canvas.pixelColor(30, 47).alpha() > canvas.pixelColor(30, 19).alpha());
        QCOMPARE(canvas.pixelColor(2, 2).alpha(), 0);
        // A transparent shadow draws nothing.
        QImage clear(10, 10, QImage::Format_ARGB32_Premultiplied);
        clear.fill(Qt::transparent);
        {
            QPainter painter(&clear);
            QPainterPath square;
            square.addRect(2, 2, 6, 6);
            ShadowPainter::paint(painter, square, QColor(0, 0, 0, 0), 4, QPointF());
        }
        QCOMPARE(clear.pixelColor(5, 5).alpha(), 0);
    }

    void blurIsThreeBoxesEachWay() {
        // A rounded plate, a ring, noise, and images narrower or lower than one box.
        const auto shape = [](QSize size, const std::function<void(QPainter&)>& draw) {
            QImage image(size, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            draw(painter);
            return image;
        };
        const QImage plate = shape({140, 70}, [](QPainter& p) {
            QPainterPath path;
            path.addRoundedRect(QRectF(24.5, 20, 90, 30), 8, 8);
            p.fillPath(path, Qt::white);
        });
        const QImage ring = shape({60, 90}, [](QPainter& p) {
            p.setPen(QPen(Qt::white, 3));
            p.drawEllipse(QRectF(10, 10, 40, 70));
        });
        QImage noise(37, 23, QImage::Format_ARGB32_Premultiplied);
        // A fixed seed yields the same noise on every run, so a failure can be repeated. The
        // unsigned product wraps at 32 bits by definition, and the top eight bits give a value
        // from 0 to 255.
        std::uint32_t seed = 12345;
        for (int y = 0; y < noise.height(); ++y)
            for (int x = 0; x < noise.width(); ++x) {
                seed = seed * 1664525u + 1013904223u;
                const int v = static_cast<int>(seed >> 24);
                noise.setPixel(x, y, qRgba(v, v, v, v));
            }
        // Radius 4 reaches 2 pixels each way, so on this single pixel the box hangs over both ends
        // at once; the sliver and the band do the same across their short side.
        const QImage dot = shape({1, 1}, [](QPainter& p) { p.fillRect(0, 0, 1, 1, Qt::white); });
        const QImage sliver = shape({3, 40}, [](QPainter& p) { p.fillRect(1, 5, 1, 30, Qt::white); });
        const QImage band = shape({50, 2}, [](QPainter& p) { p.fillRect(4, 0, 40, 2, Qt::white); });
        struct Case {
            const char* name;
            const QImage* image;
            int radius;
        };
        const Case cases[] = {{"plate 1", &plate, 1}, {"plate 12", &plate, 12},   {"plate 36", &plate, 36},
                              {"ring 8", &ring, 8},   {"noise 3", &noise, 3},     {"noise 20", &noise, 20},
                              {"dot 4", &dot, 4},     {"sliver 12", &sliver, 12}, {"band 6", &band, 6}};
        for (const auto& c : cases) {
            const QImage blurred = ShadowPainter::blurredAlpha(*c.image, c.radius);
            // The images must match pixel for pixel: even a rounding difference of one step fails,
            // and the message then names the case.
            QVERIFY2(blurred == definedBlur(*c.image, c.radius), c.name);
        }
        // No blur leaves the image as it is.
        QCOMPARE(ShadowPainter::blurredAlpha(plate, 0), plate);
    }

    void reduceMotionFollowsTheDesktop() {
        struct Case {
            const char* environment;
            std::optional<bool> animations;
            bool reduce;
        };
        const Case cases[] = {
            {nullptr, std::nullopt, false}, {nullptr, true, false}, {nullptr, false, true},
            {"1", true, true},              {"0", false, false},    {"yes", false, true},
        };
        for (const Case& c : cases) {
            // The variable is in place before Motion is built, so the value is there even if it is
            // read only at construction.
            const EnvironmentScope scope("VELMORA_REDUCE_MOTION", c.environment);
            // Motion receives the setting by reference; declared first, the setting is destroyed
            // last and outlives it.
            FakeAnimationSetting setting;
            setting.value = c.animations;
            Motion motion(setting, nullptr);
            QCOMPARE(motion.reduceMotion(), c.reduce);
        }
        // A change on the desktop reaches the running app.
        const EnvironmentScope scope("VELMORA_REDUCE_MOTION", nullptr);
        FakeAnimationSetting setting;
        Motion motion(setting, nullptr);
        QSignalSpy spy(&motion, &Motion::reduceMotionChanged);
        setting.set(false);
        QVERIFY(motion.reduceMotion());
        setting.set(true);
        QVERIFY(!motion.reduceMotion());
        // Motion starts out not reduced, so turning animations off and on again makes two changes,
        // each with one signal.
        QCOMPARE(spy.count(), 2);
    }

    void portalValuesParse() {
        QCOMPARE(AnimationSetting::parse(QVariant(true)), std::optional<bool>(true));
        QCOMPARE(AnimationSetting::parse(QVariant::fromValue(QDBusVariant(QVariant(false)))),
                 std::optional<bool>(false));
        // Read's answer: a variant in a variant.
        const QVariant twice = QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(QVariant(false)))));
        // Wrappers are peeled off until the plain value appears, here through two layers.
        QCOMPARE(AnimationSetting::parse(twice), std::optional<bool>(false));
        // QVariant would gladly convert this text to false and the number 1 to true. Both are
        // refused, and no answer leaves motion unreduced, as in the first row of the cases above.
        QCOMPARE(AnimationSetting::parse(QVariant(QStringLiteral("false"))), std::nullopt);
        QCOMPARE(AnimationSetting::parse(QVariant(1)), std::nullopt);
        QCOMPARE(AnimationSetting::parse(QVariant()), std::nullopt);
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("BrandRules", velmora::test::BrandRulesTests)

#include "BrandRulesTests.moc"
