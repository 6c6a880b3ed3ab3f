// The storage drawing's frames.
#include "Features/WhatsNew/Art/StorageArtScene.hpp"

#include <algorithm>
#include <cmath>

#include "Features/Onboarding/Illustrations/SceneTiming.hpp"
#include "Features/WhatsNew/Art/ArtInk.hpp"

namespace velmora::StorageArtScene {

using SceneTiming::back;
using SceneTiming::inOut;
using SceneTiming::out;
using SceneTiming::ramp;

// The order counts: block() staggers the build-up by index, ledger() lays its segments out in it,
// and StorageMapArt pairs blocks with tiles by index.
const std::array<Tile, 7>& tiles() {
    static const std::array<Tile, 7> all{{
        {{0, 0, 112, 92}, 0x4A7DFF, false, "Apps", "82 GB"},
        {{116, 0, 80, 72}, 0xAC4BFF, false, ".gradle", "18 GB"},
        {{0, 96, 112, 60}, 0xF5A524, false, "System", "41 GB"},
        {{116, 76, 64, 80}, 0xF2557A, false, "Media", "36 GB"},
        {{200, 0, 46, 72}, 0xAC4BFF, true, nullptr, nullptr},
        {{184, 76, 62, 42}, 0x2DD4BF, false, "Docs", nullptr},
        {{184, 122, 62, 34}, 0x5B6172, false, nullptr, nullptr},
    }};
    return all;
}

double totalArea() {
    double area = 0;
    for (const Tile& tile : tiles()) area += tile.rect.width() * tile.rect.height();
    return area;
}

// t = 5.3 gives 4.0 modulo 3.6 = 0.4. An infinite t gives 0, so a finished map goes with a lens at
// rest.
double loopTime(double t) {
    const double since = t - timing.entrance;
    if (!std::isfinite(since) || since <= 0) return 0;
    return std::fmod(since, timing.period);
}

namespace {

QColor ink(const Tile& tile, double lit) {
    return (tile.light ? ArtInk::categoryLight(tile.hex, lit) : ArtInk::category(tile.hex, lit)).color();
}

}  // namespace

// Runs on t and never on the loop time, so the map builds once and then stands still. The last
// block, index 6, starts at 0.58 and is lit by 1.28, just inside the 1.3-second entrance. An index
// outside 0...6 throws from at().
Block block(int index, double t) {
    const Tile& tile = tiles().at(static_cast<std::size_t>(index));
    const double begin = 0.1 + 0.08 * index;
    Block b;
    b.rect = tile.rect.translated(mapOrigin);
    b.show = out(ramp(t, begin, 0.2));
    b.scale = 0.55 + 0.45 * back(ramp(t, begin, 0.6));
    b.lit = out(ramp(t, 0.4 + 0.08 * index, 0.4));
    b.color = ink(tile, b.lit);
    return b;
}

std::vector<Segment> ledger(double width) {
    std::vector<Segment> segments;
    const double total = totalArea();
    double x = 0;
    for (const Tile& tile : tiles()) {
        // At width 246 the first block's share is 10,304 / 35,928, about 70.6 points, which leaves
        // about 69.1 after the gap. The floor keeps a very narrow bar from getting negative
        // widths.
        const double w = std::max(0.0, width * tile.rect.width() * tile.rect.height() / total - 1.5);
        segments.push_back({x, w, ink(tile, 1)});
        x += w + 1.5;
    }
    return segments;
}

Frame frame(double t) {
    Frame f;
    const double u = loopTime(t);
    f.u = u;
    for (int i = 0; i < 7; ++i) f.blocks[static_cast<std::size_t>(i)] = block(i, t);
    f.reveal = inOut(ramp(t, 0.75, 0.6));
    f.appear = out(ramp(t, 0.95, 0.35));
    const QPointF there = lensStart + (focusPoint - lensStart) * inOut(ramp(u, 0.15, 0.8));
    // The way back starts from wherever the first move has got to, so the two blend without a
    // jump. The lens is home at 3.55, before the loop wraps at 3.6.
    f.lens = there + (lensStart - there) * inOut(ramp(u, 3.0, 0.55));
    f.ring = out(ramp(u, 0.8, 0.25)) * (1 - out(ramp(u, 2.85, 0.3)));
    f.line = out(ramp(u, 0.9, 0.3)) * (1 - out(ramp(u, 2.8, 0.25)));
    // The overshoot is kept for the scale, which makes the card spring; the opacity below is
    // clamped because it must stay within 0...1.
    f.card = back(ramp(u, 0.95, 0.4)) * (1 - out(ramp(u, 2.85, 0.3)));
    f.cardScale = 0.7 + 0.3 * f.card;
    f.cardOpacity = std::clamp(f.card, 0.0, 1.0);
    return f;
}

}  // namespace velmora::StorageArtScene
