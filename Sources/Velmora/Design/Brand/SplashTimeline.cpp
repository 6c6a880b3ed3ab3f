// Each effect is a track: progress p = (t - start) / duration in [0, 1],
// shaped by one of the brand curves.
#include "Design/Brand/SplashTimeline.hpp"

#include <algorithm>
#include <cmath>

#include "Design/Theme/BrandCurve.hpp"

namespace velmora::SplashTimeline {

namespace {

// Computes the splash picture as a pure function of time, with no state carried from frame to
// frame. Each effect has its own start and length, and clamped progress holds it at its first
// value before and its last value after. Within a frame the order matters: tiles are built first,
// then lit, and the drops then multiply the opacity and scale already set.
double track(double t, double start, double length, const QEasingCurve& curve) {
    const double p = std::clamp((t - start) / length, 0.0, 1.0);
    return curve.valueForProgress(p);
}

SplashFrame::TextPart word(double v) {
    return {v, 8 * (1 - v), 4 * (1 - v)};
}

struct Drop {
    LedgerTileID tile;
    double start;
    double direction;
};

}  // namespace

SplashFrame frame(double seconds) {
    // NaN counts as the start.
    const double t = std::isnan(seconds) ? 0.0 : seconds;
    SplashFrame f;
    f.mark = LedgerMarkState::allGrey();
    for (std::size_t i = 0; i < Ledger::buildOrder.size(); ++i) {
        const double v = track(t, 0.07 * static_cast<double>(i), 0.38, BrandCurve::out());
        // Replaces the whole tile, lit included, so it has to come before the lighting loop. The
        // third tile runs from 0.14 s to 0.52 s.
        f.mark.tile(Ledger::buildOrder[i]) = LedgerTileState{0, v, 0.55 + 0.45 * v, 0};
    }
    for (std::size_t i = 0; i < Ledger::splashLightOrder.size(); ++i) {
        f.mark.tile(Ledger::splashLightOrder[i]).lit =
            track(t, 0.75 + 0.06 * static_cast<double>(i), 0.32, BrandCurve::inOut());
    }
    for (const Drop& drop : {Drop{LedgerTileID::f, 1.15, -1}, Drop{LedgerTileID::g, 1.18, +1}}) {
        const double v = track(t, drop.start, 0.42, BrandCurve::easeIn());
        if (v > 0) {
            LedgerTileState& tile = f.mark.tile(drop.tile);
            tile.opacity *= 1 - v;
            tile.scale *= 1 - 0.14 * v;
            tile.offsetY = drop.direction * 16 * v;
        }
    }
    const double pulse = track(t, 1.45, 0.4, BrandCurve::inOut());
    // Rises from 1 to 1.045 while the pulse goes to 0.45, then falls back to 1; both branches meet
    // at 1.045.
    f.mark.scale = pulse < 0.45 ? 1 + 0.045 * pulse / 0.45 : 1.045 - 0.045 * (pulse - 0.45) / 0.55;
    const double glow = track(t, 0, 1.0, BrandCurve::out());
    f.glowOpacity = glow;
    f.glowScale = 0.6 + 0.4 * glow;
    f.velWord = word(track(t, 1.5, 0.4, BrandCurve::out()));
    f.moraWord = word(track(t, 1.62, 0.4, BrandCurve::out()));
    f.taglineOpacity = track(t, 1.8, 0.4, BrandCurve::out());
    return f;
}

const SplashFrame& finalFrame() {
    static const SplashFrame last = frame(duration);
    return last;
}

}  // namespace velmora::SplashTimeline
