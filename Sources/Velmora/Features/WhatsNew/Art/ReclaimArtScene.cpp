// The reclaim drawing's frames.
#include "Features/WhatsNew/Art/ReclaimArtScene.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Features/Onboarding/Illustrations/SceneTiming.hpp"

namespace velmora::ReclaimArtScene {

using SceneTiming::back;
using SceneTiming::inOut;
using SceneTiming::out;
using SceneTiming::over;

namespace {

// Quadratic Bezier point at s, 0 giving p0 and 1 giving p2; p1 only pulls the curve and is not
// itself reached. The chips' flights and the arrow's tip both go through here.
QPointF bezier(QPointF p0, QPointF p1, QPointF p2, double s) {
    return (1 - s) * (1 - s) * p0 + 2 * s * (1 - s) * p1 + s * s * p2;
}

// arrowPath() draws these three points and tipAt() evaluates them, so the head stays on the line
// only while both use the same set.
constexpr QPointF arrowFrom{392, 70};
constexpr QPointF arrowControl{340, 14};
constexpr QPointF arrowTo{280, 52};

// The arrow's tip at a drawn fraction and the direction of travel there (the
// tangent taken at 0.01 at least, so the head points along the curve from the start).
struct Tip {
    QPointF at;
    double angle;
};
Tip tipAt(double draw) {
    const double q = std::max(draw, 0.01);
    const QPointF tangent = 2 * (1 - q) * (arrowControl - arrowFrom) + 2 * q * (arrowTo - arrowControl);
    return {bezier(arrowFrom, arrowControl, arrowTo, draw), std::atan2(tangent.y(), tangent.x())};
}

// Place of an item in the throwing order, or -1 for one that stays in the list: item 2 gives 1,
// item 1 gives -1.
int positionOf(int index) {
    for (std::size_t k = 0; k < trashed.size(); ++k) {
        if (trashed[k] == index) return static_cast<int>(k);
    }
    return -1;
}

}  // namespace

const std::array<Item, 3>& items() {
    static const std::array<Item, 3> all{{{"node_modules", "2.7 GB", 2.7, 0, "shippingbox.fill"},
                                          {"target", "6.1 GB", 6.1, 3, "hammer.fill"},
                                          {"installer.iso", "3.6 GB", 3.6, 2, "opticaldiscdrive.fill"}}};
    return all;
}

// Folds the drawing's time into one period once the entrance is over: t = 5 gives 4.5 modulo 4 =
// 0.5. An infinite t also gives 0, since fmod of infinity is not a number.
double loopTime(double t) {
    const double since = t - timing.entrance;
    if (!std::isfinite(since) || since <= 0) return 0;
    return std::fmod(since, timing.period);
}

double held(double lt) {
    double sum = 0;
    for (std::size_t k = 0; k < trashed.size(); ++k) {
        // Equals chip()'s s + 0.65, the middle of the chip's fade-out, so the counter rises as the
        // item vanishes into the tile. Changing the flight times there means changing this too.
        const double landing = 0.80 + 0.35 * static_cast<double>(k);
        // The same start as r in chip(): an item's size leaves the sum as its chip sets off home.
        const double undo = 2.50 + 0.14 * static_cast<double>(k);
        // Each size eases in over 0.1 s and out over 0.1 s, so the counter rolls instead of
        // jumping. At lt = 1 only the first has landed (2.7); at lt = 2 both have, 2.7 + 3.6 =
        // 6.3.
        sum += items()[static_cast<std::size_t>(trashed[k])].gigabytes *
               out(over(lt, landing, landing + 0.1)) * (1 - out(over(lt, undo, undo + 0.1)));
    }
    return sum;
}

QString counterText(double gigabytes) {
    return QString::asprintf("%.1f GB", std::max(gigabytes, 0.0));
}

// The entrance runs on t and happens once, while the throw and the return run on the loop time and
// repeat. An index outside 0...2 throws from rows.at().
Chip chip(int index, double t) {
    const double lt = loopTime(t);
    const double y = rows.at(static_cast<std::size_t>(index));
    const double entrance = out(over(t, 0.1 * index, 0.1 * index + 0.4));
    const int k = positionOf(index);
    Chip c;
    c.centre = QPointF(chipX, y);
    c.opacity = entrance;
    // The item that stays in the list has only its entrance; k must not be negative in the times
    // below.
    if (k < 0) return c;
    const double s = 0.15 + 0.35 * k;
    const double r = 2.50 + 0.14 * k;
    const double lift = out(over(lt, s, s + 0.15));
    const double fly = inOut(over(lt, s + 0.15, s + 0.70));
    const double fade = out(over(lt, s + 0.60, s + 0.70));
    // This local hides SceneTiming::back for the rest of the function.
    const double back = out(over(lt, r, r + 0.65));
    // The return is tested first because fly stays at 1 after the landing. Until the return
    // starts, that finished flight keeps the chip at the bin with opacity 0.
    if (back > 0) {
        // The control point lies midway between list and bin, 60 above the higher end. At back = 1
        // the chip has its resting place, scale, opacity and shadow again, so the loop can wrap
        // without a jump.
        c.centre = bezier(binCentre, QPointF(291, std::min(116.0, y) - 60), QPointF(chipX, y), back);
        c.scale = 0.45 + 0.55 * back;
        c.opacity = std::clamp(5 * back, 0.0, 1.0);
        c.shadow = 0.3 + 0.3 * (1 - back);
        // Behind the tile for the first quarter of the way, so the chip seems to come out of it.
        c.z = back < 0.25 ? 0.5 : 2;
    } else if (fly > 0) {
        // Starts 5 points up and at scale 1.04, where the lift below ends, and shrinks to 0.45,
        // where the return begins.
        c.centre = bezier(QPointF(chipX, y - 5), QPointF(311, std::min(116.0, y - 5) - 46), binCentre, fly);
        c.scale = 1.04 - 0.59 * fly;
        c.opacity = 1 - fade;
        c.shadow = 0.3 + 0.3 * (1 - fly);
        c.z = fly > 0.75 ? 0.5 : 2;
    } else {
        c.centre = QPointF(chipX, y - 5 * lift);
        c.scale = 1 + 0.04 * lift;
        c.shadow = 0.3 + 0.3 * lift;
    }
    return c;
}

Bin bin(double t) {
    const double lt = loopTime(t);
    Bin b;
    b.held = held(lt);
    // 2.7 is the first item's size, so the tint is full after one landing and stays full when the
    // second item brings the sum to 6.3.
    b.fill = std::clamp(b.held / 2.7, 0.0, 1.0);
    // Two pulses, one per landing: up in 0.1 s, down in 0.25 s. The first has settled at 1.15,
    // just as the second starts.
    b.bump = (out(over(lt, 0.80, 0.90)) - out(over(lt, 0.90, 1.15))) +
             (out(over(lt, 1.15, 1.25)) - out(over(lt, 1.25, 1.50)));
    // Taken from t, not lt, so the tile pops in once and not on each loop.
    b.entrance = back(over(t, 0.15, 0.60));
    b.badge = back(over(lt, 1.45, 1.80)) * (1 - out(over(lt, 3.35, 3.65)));
    b.scale = 0.8 + 0.2 * b.entrance + 0.08 * b.bump;
    b.opacity = std::clamp(b.entrance, 0.0, 1.0);
    b.counterOpacity = std::clamp(b.held, 0.0, 1.0);
    return b;
}

double slotOpacity(int position, double lt) {
    const double in = out(over(lt, 0.45 + 0.35 * position, 0.70 + 0.35 * position));
    const double gone = out(over(lt, 2.90 + 0.14 * position, 3.10 + 0.14 * position));
    return 0.45 * in * (1 - gone);
}

QPainterPath arrowPath() {
    QPainterPath path(arrowFrom);
    path.quadTo(arrowControl, arrowTo);
    return path;
}

Arrow arrow(double lt) {
    Arrow a;
    a.draw = inOut(over(lt, 1.65, 2.10));
    // The line stays fully drawn while it fades. At the wrap the opacity returns to 1 unseen, as
    // draw and the head's opacity are 0 again.
    a.opacity = 1 - out(over(lt, 3.20, 3.50));
    const Tip tip = tipAt(a.draw);
    a.tip = tip.at;
    a.angle = tip.angle;
    // Hidden until 15 % of the line is drawn and full from 35 %, so no head shows without a line
    // behind it.
    a.headOpacity = std::clamp((a.draw - 0.15) * 5, 0.0, 1.0);
    return a;
}

QPainterPath arrowHead(double draw) {
    const Tip tip = tipAt(draw);
    // 144 degrees either side of the direction of travel, so each 6.5-point barb trails back at 36
    // degrees to the line.
    constexpr double spread = 0.8 * std::numbers::pi;
    QPainterPath head(tip.at + 6.5 * QPointF(std::cos(tip.angle + spread), std::sin(tip.angle + spread)));
    head.lineTo(tip.at);
    head.lineTo(tip.at + 6.5 * QPointF(std::cos(tip.angle - spread), std::sin(tip.angle - spread)));
    return head;
}

Frame frame(double t) {
    Frame f;
    f.lt = loopTime(t);
    // Chips and bin get t itself because their entrances need it; slots and arrow depend on the
    // loop time alone.
    for (int i = 0; i < 3; ++i) f.chips[static_cast<std::size_t>(i)] = chip(i, t);
    f.bin = bin(t);
    for (int k = 0; k < 2; ++k) f.slots[static_cast<std::size_t>(k)] = slotOpacity(k, f.lt);
    f.arrow = arrow(f.lt);
    return f;
}

}  // namespace velmora::ReclaimArtScene
