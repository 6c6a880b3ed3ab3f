// The welcome drawing's frames.
#include "Features/Onboarding/Illustrations/WelcomeScene.hpp"

#include "Design/Brand/IllustrationInk.hpp"
#include "Features/Onboarding/Illustrations/SceneTiming.hpp"
#include "Features/Onboarding/Illustrations/TrashVignette.hpp"

namespace velmora::WelcomeScene {

using SceneTiming::back;
using SceneTiming::inOut;
using SceneTiming::out;
using SceneTiming::ramp;

// Derives the drawing from the clock time: this table feeds blockFrame, which places, tints and
// lifts a block, and ledger, which turns the same areas into bar segments. Later rows start later,
// and the index also names a block to the vignettes, so reordering rows changes both the timing
// and the blocks they use. For block 10 under the trash feature, blockFrame builds the clock's
// frame first and then applies TrashVignette::trip to it.
const std::array<Block, 12>& blocks() {
    static const std::array<Block, 12> all{{
        {{0, 0, 104, 100}, 0, {-64, 18}, -9},
        {{200, 86, 100, 46}, 2, {70, 40}, 7},
        {{108, 0, 88, 60}, 2, {18, 4}, 14},
        {{0, 104, 104, 64}, 1, {-38, 54}, 4},
        {{108, 112, 88, 56}, 4, {30, 58}, -6},
        {{200, 0, 100, 38}, 4, {88, 10}, -16},
        {{108, 64, 42, 44}, std::nullopt, {-96, 52}, 18},
        {{154, 64, 42, 44}, 3, {4, 34}, -22},
        {{200, 42, 48, 40}, std::nullopt, {112, 52}, 11},
        {{252, 42, 48, 40}, 3, {-10, 66}, 24},
        {{200, 136, 48, 32}, std::nullopt, {52, 74}, -12},
        {{252, 136, 48, 32}, 4, {-70, 72}, 8},
    }};
    return all;
}

QRectF canvasRect(int block) {
    return blocks().at(static_cast<std::size_t>(block)).rect.translated(mapOrigin);
}

double standOut(double t) {
    return out(ramp(t, 2.05, 0.5));
}

BlockFrame blockFrame(int block, double t, std::optional<WelcomeFeature> feature, double featureTime) {
    const Block& b = blocks().at(static_cast<std::size_t>(block));
    const double i = block;
    const bool grey = !b.ink.has_value();
    // Blocks start 0.075 apart: block 11 settles from 1.125 to 1.845 and takes its colour by
    // 1.945, so the map is at rest before the grey blocks rise at 2.05.
    const double s = back(ramp(t, 0.3 + 0.075 * i, 0.72));
    const double lit = grey ? 0 : out(ramp(t, 0.72 + 0.075 * i, 0.4));
    const double f = out(ramp(t, 0.02 * i, 0.25));
    const double stand = grey ? standOut(t) : 0;

    const QPointF h = heapCentre + b.heap;
    const QPointF m = canvasRect(block).center();
    BlockFrame frame;
    frame.position = h + (m - h) * s - QPointF(0, 3 * stand);
    frame.scale = 0.62 + 0.38 * s;
    // s passes 1 before it settles, so a tilt of 24 swings to about -1.4 and then back to 0.
    frame.rotation = (1 - s) * b.tilt;
    frame.opacity = f;
    frame.color = IllustrationInk::tile(b.ink, lit).color();
    frame.outline = 0.7 * stand;
    frame.shadow = 0.35 * stand;

    if (feature == WelcomeFeature::trash && block == TrashVignette::tripBlock) {
        // The trip starts from and returns to the position worked out above, lift included, so the
        // block rejoins its clock frame without a jump.
        if (const auto trip = TrashVignette::trip(featureTime, frame.position)) {
            frame.position = trip->point;
            frame.scale *= trip->scale;
            frame.tripShadow = 0.5 * trip->shadow;
            frame.opacity *= trip->opacity;
            frame.z = 1;
        }
    }
    return frame;
}

std::vector<LedgerSegment> ledger(double width) {
    double total = 0;
    for (const Block& b : blocks()) total += b.rect.width() * b.rect.height();
    std::vector<int> order;
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < 12; ++i)
            if (blocks()[static_cast<std::size_t>(i)].ink.has_value() == (pass == 0)) order.push_back(i);
    std::vector<LedgerSegment> segments;
    double x = 0;
    for (const int i : order) {
        const Block& b = blocks()[static_cast<std::size_t>(i)];
        // In a 300-wide bar block 0 has 10400 of the 46272 area, a share of 67.4 drawn 65.9 wide;
        // max keeps a share smaller than the gap from going negative.
        const double w = std::max(0.0, width * b.rect.width() * b.rect.height() / total - 1.5);
        segments.push_back({i, x, w, IllustrationInk::tile(b.ink, 1).color()});
        x += w + 1.5;
    }
    return segments;
}

double ledgerFill(double t) {
    return inOut(ramp(t, 1.75, 0.8));
}

}  // namespace velmora::WelcomeScene
