// The loader, progress-mark and shimmer timelines.
#include "Design/Brand/LedgerTimelines.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Design/Theme/BrandCurve.hpp"

namespace velmora {

namespace {

// t modulo m, brought into 0...m.
double wrap(double t, double m) {
    // fmod keeps the sign of t, so a negative remainder is shifted up: -0.09 with a modulus of 2.4
    // gives 2.31.
    const double r = std::fmod(t, m);
    return r < 0 ? r + m : r;
}

double clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}

const QEasingCurve& cssEase() {
    static const QEasingCurve curve = BrandCurve::bezier(0.25, 0.1, 0.25, 1);
    return curve;
}

}  // namespace

namespace LedgerLoaderTimeline {

LedgerMarkState state(double seconds) {
    // Both tracks start and end at 0, so the loop restarts without a jump. In a loop of 2.4 s a
    // tile begins to light at 0.192 s and is fully lit from 0.432 s to 1.68 s.
    static const std::vector<Keyframe> litTrack{{0, 0}, {0.08, 0}, {0.18, 1}, {0.70, 1}, {0.86, 0}, {1.0, 0}};
    static const std::vector<Keyframe> retreatTrack{{0, 0}, {0.44, 0}, {0.58, 1}, {0.82, 1}, {0.96, 0}, {1.0, 0}};
    LedgerMarkState result = LedgerMarkState::full();
    // At r = 1 the two tiles are invisible, shrunk to 0.85 and moved 10 apart from their places, f
    // up and g down.
    const double r = BrandCurve::keyframes(wrap(seconds, loop) / loop, retreatTrack, BrandCurve::loader());
    for (const LedgerTileID grey : {LedgerTileID::f, LedgerTileID::g}) {
        LedgerTileState& tile = result.tile(grey);
        tile.lit = 1;
        tile.opacity = 1 - r;
        tile.scale = 1 - 0.15 * r;
        tile.offsetY = r * (grey == LedgerTileID::f ? -10 : 10);
    }
    for (std::size_t position = 0; position < Ledger::buildOrder.size(); ++position) {
        const LedgerTileID tile = Ledger::buildOrder[position];
        if (!Ledger::isColoured(tile)) continue;
        // The delay counts positions in the whole build order, so a skipped tile still leaves its
        // gap. Position 3 lags by 0.27 s; at time 0 it is therefore at 2.13 s of the previous
        // loop.
        const double delay = 0.09 * static_cast<double>(position);
        const double p = wrap(seconds - delay, loop) / loop;
        result.tile(tile).lit = BrandCurve::keyframes(p, litTrack, BrandCurve::loader());
    }
    return result;
}

}  // namespace LedgerLoaderTimeline

namespace LedgerProgressTimeline {

LedgerMarkState restingState(int phaseIndex, bool reduceMotion) {
    LedgerMarkState state = LedgerMarkState::allGrey();
    if (phaseIndex <= 0) return state;
    // The cap also keeps the index below within the first five entries of the light order.
    const int lit = std::min(phaseIndex, completePhase);
    for (int i = 0; i < lit; ++i) {
        state.tile(Ledger::progressLightOrder[static_cast<std::size_t>(i)]).lit = 1;
    }
    if (phaseIndex >= completePhase) {
        LedgerTileState& f = state.tile(LedgerTileID::f);
        LedgerTileState& g = state.tile(LedgerTileID::g);
        f.opacity = 0;
        g.opacity = 0;
        // With reduced motion the two tiles only fade out; they neither shrink nor move.
        if (!reduceMotion) {
            f.scale = 0.86;
            f.offsetY = -12;
            g.scale = 0.86;
            g.offsetY = 12;
        }
    }
    return state;
}

LedgerMarkState interpolate(const LedgerMarkState& from, const LedgerMarkState& to, double elapsed) {
    // Clamping holds the start state for a negative elapsed time and the target once a track is
    // over. At 0.4 s lit and opacity have arrived while scale and offset are still moving.
    const double kLit = cssEase().valueForProgress(clamp01(elapsed / 0.35));
    const double kOpacity = cssEase().valueForProgress(clamp01(elapsed / 0.4));
    const double kMove = BrandCurve::easeIn().valueForProgress(clamp01(elapsed / 0.45));
    LedgerMarkState result = to;
    for (std::size_t i = 0; i < result.tiles.size(); ++i) {
        const LedgerTileState& a = from.tiles[i];
        const LedgerTileState& b = to.tiles[i];
        result.tiles[i] = {a.lit + (b.lit - a.lit) * kLit, a.opacity + (b.opacity - a.opacity) * kOpacity,
                           a.scale + (b.scale - a.scale) * kMove, a.offsetY + (b.offsetY - a.offsetY) * kMove};
    }
    // The scale of the whole mark is taken from the target at once, unlike the scales of its
    // tiles.
    result.scale = to.scale;
    return result;
}

LedgerMarkState current(const Input& input, double now) {
    const LedgerMarkState target = restingState(input.phaseIndex, input.reduceMotion);
    LedgerMarkState state =
        input.animating && input.from ? interpolate(*input.from, target, now - input.changedAt) : target;
    if (!input.loading || input.phaseIndex >= completePhase) return state;
    // The breath has a period of 1.6 s: 0.25 at time 0, 0.8 at 0.8 s and 0.25 again at 1.6 s.
    const double base = input.reduceMotion
                            ? 0.5
                            : 0.25 + 0.55 * (0.5 - 0.5 * std::cos(2 * std::numbers::pi * now / 1.6));
    for (int i = std::max(input.phaseIndex, 0); i < completePhase; ++i) {
        double glow = 0;
        if (i == input.phaseIndex) {
            glow = base;
        } else if (!input.reduceMotion) {
            // Each tile further on runs 0.22 s later. Its glow fills the first 0.96 s of a 2.4 s
            // cycle, peaks at 0.18 when h is 0.2 and is 0 for the rest.
            const double h = wrap(now - 0.22 * (i - input.phaseIndex), 2.4) / 2.4;
            glow = h < 0.4 ? 0.18 * std::sin(std::numbers::pi * h / 0.4) : 0;
        }
        LedgerTileState& tile = state.tile(Ledger::progressLightOrder[static_cast<std::size_t>(i)]);
        // Taking the larger value keeps the glow from dimming a tile that is still fading from a
        // brighter state.
        tile.lit = std::max(tile.lit, glow);
    }
    return state;
}

}  // namespace LedgerProgressTimeline

namespace ShimmerTimeline {

double position(double seconds, bool reduceMotion) {
    if (reduceMotion) return 0;
    const double u = wrap(seconds, period) / period;
    return 1.2 - 2.4 * BrandCurve::cssEaseInOut().valueForProgress(u);
}

std::vector<double> bandStarts(double width, double position) {
    std::vector<double> starts;
    const double band = 2.4 * width;
    if (!(band > 0)) return starts;
    // Width 100 at position 1.2 gives a band of 240 and a start of -168, hence edges at -168 and
    // 72. A positive start is moved one band left so that the block's left side is covered.
    double start = std::fmod((width - band) * position, band);
    if (start > 0) start -= band;
    for (; start < width; start += band) starts.push_back(start);
    return starts;
}

}  // namespace ShimmerTimeline

}  // namespace velmora
