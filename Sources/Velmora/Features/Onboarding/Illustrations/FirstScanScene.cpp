// The first-scan drawing's frames.
#include "Features/Onboarding/Illustrations/FirstScanScene.hpp"

#include <algorithm>
#include <cmath>

#include "Design/Brand/IllustrationInk.hpp"
#include "Design/Theme/BrandPalette.hpp"
#include "Features/Onboarding/Illustrations/SceneTiming.hpp"

namespace velmora::FirstScanScene {

using SceneTiming::inOut;
using SceneTiming::out;
using SceneTiming::ramp;

// Turns a time and the scanning flag into a complete frame, with nothing carried over between
// calls, so times can be asked for in any order. frame() settles the beam first, because the glow
// of the cells depends on its x, then the reveal, and lays out cells only while some of them still
// show. Cells and map use the same tables and pitch, which keeps them aligned as one melts into
// the other. The regions cover the 30 x 8 grid without gaps or overlaps.
const std::array<Region, 7>& regions() {
    static const std::array<Region, 7> all{{
        {{0, 9, 0, 8}, 0},
        {{9, 16, 0, 5}, 1},
        {{9, 16, 5, 8}, 2},
        {{16, 23, 0, 3}, 2},
        {{16, 23, 3, 8}, 3},
        {{23, 30, 0, 6}, 4},
        {{23, 30, 6, 8}, 3},
    }};
    return all;
}

// Each patch lies inside a single region and fills one of its corners, so cutting it out leaves a
// notch, not a hole.
const std::array<Block, 4>& freePatches() {
    static const std::array<Block, 4> all{{{6, 9, 6, 8}, {13, 16, 0, 2}, {20, 23, 6, 8}, {27, 30, 4, 6}}};
    return all;
}

QRectF blockRect(const Block& block) {
    // 4.4 is the gap between cells, 19.4 - 15; taking it off ends the block with its last cell.
    // Columns 6 to 9 start at 127.6 and are 53.8 wide, ending at 181.4 like cell 8.
    return {gridLeft + pitch * block.c0, gridTop + pitch * block.r0, pitch * (block.c1 - block.c0) - 4.4,
            pitch * (block.r1 - block.r0) - 4.4};
}

QPainterPath regionShape(const Region& region, double reveal) {
    const double radius = 3.5 + 2.5 * reveal;
    const auto rounded = [radius](const QRectF& rect) {
        QPainterPath path;
        path.addRoundedRect(rect, radius, radius);
        return path;
    };
    QPainterPath holes;
    for (const auto& patch : freePatches())
        holes.addPath(rounded(blockRect(patch).adjusted(-patchMargin, -patchMargin, patchMargin, patchMargin)));
    return rounded(blockRect(region.block)).subtracted(holes);
}

QRectF cellRect(int column, int row) {
    return {gridLeft + pitch * column, gridTop + pitch * row, cellSide, cellSide};
}

std::optional<double> beamProgress(double t, bool scanning) {
    if (!std::isfinite(t)) return std::nullopt;
    // The beam's fade starts at 2.35 s and takes 0.3 s, so it is over before the beam is dropped
    // here.
    if (!scanning && t >= 2.75) return std::nullopt;
    return scanning ? ramp(t, 0.2, 2.4) : ramp(t, 0.35, 2);
}

double beamX(std::optional<double> progress) { return gridLeft + gridWidth * progress.value_or(0); }

double beamOpacity(double t, bool scanning, double progress) {
    // Fades over the first and last tenth of the sweep: progress 0.05 gives 0.5, and 0.1 to 0.9
    // gives 1.
    if (scanning) return std::min(1.0, 10 * std::min(progress, 1 - progress));
    return out(ramp(t, 0.1, 0.25)) * (1 - out(ramp(t, 2.35, 0.3)));
}

double reveal(double t, bool scanning) {
    if (scanning) return 0;
    return inOut(std::isinf(t) && t > 0 ? 1 : ramp(t, 2.45, 0.6));
}

double cellLit(int column, double t, bool scanning) {
    if (scanning) return 1;
    if (std::isinf(t) && t > 0) return 1;
    // A column starts to light as the beam reaches its middle, (2 * column + 1) / 60 of the way
    // through a 2 s sweep: column 0 at about 0.38 s, column 29 at about 2.32 s.
    return out(ramp(t, 0.35 + (2.0 * column + 1) / 30, 0.3));
}

std::optional<int> cellInk(int column, int row) {
    // Patches are tested first, since their cells also lie inside a region.
    for (const auto& patch : freePatches()) {
        if (patch.contains(column, row)) return std::nullopt;
    }
    for (const auto& region : regions()) {
        if (region.block.contains(column, row)) return region.ink;
    }
    return std::nullopt;
}

double cellGlow(int column, std::optional<double> x) {
    if (!x) return 0;
    const double left = gridLeft + pitch * column;
    // 7.5 is half a cell, so the distance is taken from the column's middle: 0 away gives 1, 13
    // gives 0.5, 26 or more gives 0.
    return std::max(0.0, 1 - std::abs(left + 7.5 - *x) / 26);
}

double cellShade(int column, int row) {
    // The remainder of a negative number is negative in C++; adding 4 brings it back into 0 to 3.
    // Column 0, row 1 gives -1, then 3, the full shade 1.
    const int k = ((column - row) % 4 + 4) % 4;
    return 0.78 + k * 0.22 / 3;
}

Frame frame(double t, bool scanning) {
    Frame f;
    f.progress = beamProgress(t, scanning);
    f.beamX = beamX(f.progress);
    f.beamOpacity = f.progress ? beamOpacity(t, scanning, *f.progress) : 0;
    f.reveal = reveal(t, scanning);
    if (1 - f.reveal <= 0) return f;
    // f.beamX is the grid's left edge when there is no beam, which would make the first columns
    // glow; the empty optional prevents that.
    const std::optional<double> beam = f.progress ? std::optional<double>(f.beamX) : std::nullopt;
    f.cells.reserve(columns * rows);
    for (int c = 0; c < columns; ++c) {
        const double lit = cellLit(c, t, scanning);
        const double glow = cellGlow(c, beam);
        for (int r = 0; r < rows; ++r) {
            const auto ink = cellInk(c, r);
            QColor color = ink ? IllustrationInk::tile(*ink, lit).color() : BrandPalette::velTone.color();
            // Shade and glow can add up to more than 1, so the sum is capped before the melt
            // scales it down.
            color.setAlphaF(static_cast<float>(std::min(1.0, cellShade(c, r) + 0.4 * glow) * (1 - f.reveal)));
            f.cells.push_back({cellRect(c, r).adjusted(-glow, -glow, glow, glow), color, 0.2 * glow});
        }
    }
    return f;
}

}  // namespace velmora::FirstScanScene
