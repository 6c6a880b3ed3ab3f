// The watch drawing's frames.
#include "Features/WhatsNew/Art/WatchArtScene.hpp"

#include <algorithm>
#include <cmath>

#include "Features/Onboarding/Illustrations/SceneTiming.hpp"

namespace velmora::WatchArtScene {

using SceneTiming::back;
using SceneTiming::inOut;
using SceneTiming::out;
using SceneTiming::ramp;

// Computes the drawing for a time t from constants and its arguments, with no state kept between
// calls. frame() wraps t into the loop, derives the eased reveal, fade and panel values, then
// places the head and ring from them. The curve, the area under it and the head all go through
// point(), so they share the same samples. glyphTiles() separately turns a frame's fills into
// rectangles for an icon of a given size.
double loopTime(double t) {
    if (!std::isfinite(t) || t <= 0) return 0;
    return std::fmod(t, timing.period);
}

QPointF point(int i) {
    const int k = std::clamp(i, 0, static_cast<int>(samples.size()) - 1);
    // The 16 samples span 15 steps of 16 points, exactly the plot's width of 240. Sample 0 (0.88)
    // lies at x 58, y 190 - 102.08 = 87.92.
    return {plot.left() + 16.0 * k, plot.bottom() - plot.height() * samples[static_cast<std::size_t>(k)]};
}

QPainterPath curve() {
    QPainterPath path(point(0));
    for (int i = 0; i + 1 < static_cast<int>(samples.size()); ++i) {
        // At both ends the neighbour index falls outside the samples and point() clamps it, so the
        // end sample counts twice and no separate end case is needed.
        path.cubicTo(point(i) + (point(i + 1) - point(i - 1)) / 6,
                     point(i + 1) - (point(i + 2) - point(i)) / 6, point(i + 1));
    }
    return path;
}

QPainterPath area() {
    QPainterPath path = curve();
    path.lineTo(plot.right(), plot.bottom());
    path.lineTo(plot.left(), plot.bottom());
    path.closeSubpath();
    return path;
}

QPointF head(double reveal) {
    const double s = 15 * std::clamp(reveal, 0.0, 1.0);
    // Capping k at 14 keeps k + 1 a real sample: a reveal of 1 gives s = 15, k = 14 and a fraction
    // of 1, which is the last sample. A reveal of 0.5 gives 7.5, halfway between samples 7 and 8.
    const int k = std::min(static_cast<int>(s), 14);
    return point(k) + (point(k + 1) - point(k)) * (s - k);
}

std::optional<Ring> ring(double lt) {
    // Written as a negated range so that a NaN also yields no ring. The 1.8 s window holds exactly
    // two rings.
    if (!(lt > 1.9 && lt < 3.7)) return std::nullopt;
    // The fraction of the current ring's 0.9 s; a loop time that is a whole
    // number of rings after 1.9 up to rounding starts a new ring.
    const double rings = (lt - 1.9) / 0.9;
    const double o = std::max(rings - std::floor(rings + 1e-9), 0.0);
    // Halfway through a ring, at lt = 2.35, o is 0.5: diameter 19, opacity 0.4.
    return Ring{8 + 22 * o, 0.8 * (1 - o)};
}

double glyphUnit(double side) {
    return side / 92;
}

double glyphRadius(double side) {
    return std::max(6 * glyphUnit(side), 1.1);
}

std::array<GlyphTile, 5> glyphTiles(const std::array<double, 5>& fills, double side) {
    const double s = glyphUnit(side);
    std::array<GlyphTile, 5> tiles{};
    for (std::size_t n = 0; n < Ledger::markTiles.size(); ++n) {
        const LedgerTileID id = Ledger::markTiles[n];
        const auto at = std::find(Ledger::progressLightOrder.begin(), Ledger::progressLightOrder.end(), id);
        // Tiles are drawn in one order and filled in another, so the fill is looked up by id: b is
        // drawn second but takes fills[3]. Every id in markTiles must also be in
        // progressLightOrder, or the index runs past the fills.
        const double f =
            std::clamp(fills[static_cast<std::size_t>(at - Ledger::progressLightOrder.begin())], 0.0, 1.0);
        const QRectF design = Ledger::tileRect(id);
        const QRectF rect((design.x() - 14) * s, (design.y() - 14) * s, design.width() * s,
                          design.height() * s);
        // std::clamp passes a NaN through, so it is turned into an empty tile here.
        const double filled = rect.height() * (std::isnan(f) ? 0 : f);
        tiles[n] = {id, rect, QRectF(rect.left(), rect.bottom() - filled, rect.width(), filled),
                    glyphRadius(side)};
    }
    return tiles;
}

Frame frame(double t) {
    if (std::isnan(t)) t = 0;
    Frame f;
    f.lt = loopTime(t);
    const double lt = f.lt;
    // Uses t rather than lt, so the intro plays once and does not repeat with each loop.
    f.intro = out(ramp(t, 0, 0.35));
    f.reveal = inOut(ramp(lt, 0.15, 1.7));
    f.alive = 1 - inOut(ramp(lt, 3.45, 0.5));
    for (std::size_t i = 0; i < f.fills.size(); ++i) {
        f.fills[i] = out(ramp(lt, 0.4 + 0.32 * static_cast<double>(i), 0.3)) * f.alive;
    }
    f.open = back(ramp(lt, 2.1, 0.35)) * f.alive;
    // Driven by the reveal, not by time, so the colour turns with the head's place on the chart.
    f.warnIn = out(ramp(f.reveal, 0.78, 0.22));
    f.lineOpacity = f.intro * f.alive;
    f.areaOpacity = std::min(1.0, 3 * f.reveal);
    f.maskWidth = plot.left() + plot.width() * f.reveal;
    f.head = head(f.reveal);
    f.headOpacity = std::min(1.0, 20 * f.reveal);
    f.warnGlow = f.warnIn > 0.5;
    f.ring = ring(lt);
    const double shown = std::clamp(f.open, 0.0, 1.0);
    f.highlight = 0.14 * shown;
    // Takes the unclamped open value so the overshoot shows in the scale, while the opacities use
    // the clamped one.
    f.panelScale = 0.9 + 0.1 * f.open;
    f.panelOpacity = shown;
    return f;
}

}  // namespace velmora::WatchArtScene
