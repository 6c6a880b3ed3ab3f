// The unused-items drawing's frames.
#include "Features/WhatsNew/Art/UnusedArtScene.hpp"

#include <algorithm>
#include <cmath>

#include "Features/Onboarding/Illustrations/SceneTiming.hpp"

namespace velmora::UnusedArtScene {

using SceneTiming::back;
using SceneTiming::inOut;
using SceneTiming::out;
using SceneTiming::ramp;

namespace {

// A t that is not a number draws as t = 0.
double known(double t) {
    // Infinities pass through; loopTime() turns them into 0 by itself.
    return std::isnan(t) ? 0 : t;
}

}  // namespace

const std::array<Item, 3>& items() {
    static const std::array<Item, 3> all{{
        {"shippingbox", 0x4A7DFF, "postgres:13", "Pulled 2 yr ago", "4.1 GB", false},
        // Linux keeps no date a folder was opened; its last change it does.
        {"folder.fill", 0x2DD4BF, "old-renders", "Changed 14 mo ago", "12.6 GB", false},
        {"arrow.triangle.branch", std::nullopt, "feature/onboarding", "Worktree, 9 mo", "2.3 GB", true},
    }};
    return all;
}

// t = 5.8 gives 5 modulo 4 = 1.
double loopTime(double t) {
    const double since = t - timing.entrance;
    if (!std::isfinite(since) || since <= 0) return 0;
    return std::fmod(since, timing.period);
}

// Splits one progress value, which may pass 1, into its uses: 1.1 gives k = 1, a pill scale of
// 1.072 and a mark scale of 1.06.
Pill pill(double checked) {
    Pill p;
    p.checked = checked;
    p.k = std::clamp(checked, 0.0, 1.0);
    p.scale = 1 + 0.72 * std::max(checked - 1, 0.0);
    p.markScale = 0.4 + 0.6 * checked;
    return p;
}

Row row(int index, double t) {
    // Repeated from frame() because row() can also be called on its own.
    t = known(t);
    const double lt = loopTime(t);
    const double i = index;
    const double rowIn = out(ramp(t, 0.15 + 0.12 * i, 0.45));
    // Each row starts 0.5 s after the one above: the last checks at 1.2 and 1.42 and is
    // highlighted from 1.62 to 1.92.
    const double checkStart = 0.2 + 0.5 * i;
    // One factor takes back checks and highlight in all rows at once. It reaches 0 at 3.8, so the
    // wrap at 4 starts from the same unchecked look.
    const double alive = 1 - inOut(ramp(lt, 3.35, 0.45));
    Row r;
    r.opacity = rowIn;
    r.offsetX = 14 * (1 - rowIn);
    // The second check follows 0.22 s after the first, before that one has finished its 0.3 s.
    r.pills = {pill(back(ramp(lt, checkStart, 0.3)) * alive),
               pill(back(ramp(lt, checkStart + 0.22, 0.3)) * alive)};
    r.flag = out(ramp(lt, checkStart + 0.42, 0.3)) * alive;
    return r;
}

Frame frame(double t) {
    t = known(t);
    Frame f;
    f.lt = loopTime(t);
    const double intro = out(ramp(t, 0, 0.35));
    f.panelOpacity = intro;
    f.panelScale = 0.97 + 0.03 * intro;
    // Rows get t and not the loop time, since they slide in once by t and work out the loop time
    // themselves.
    for (int i = 0; i < 3; ++i) f.rows[static_cast<std::size_t>(i)] = row(i, t);
    return f;
}

}  // namespace velmora::UnusedArtScene
