// The developer-caches drawing's frames.
#include "Features/WhatsNew/Art/DevCachesArtScene.hpp"

#include <algorithm>
#include <cmath>

#include "Design/Brand/IllustrationInk.hpp"
#include "Features/Onboarding/Illustrations/SceneTiming.hpp"

namespace velmora::DevCachesArtScene {

using SceneTiming::back;
using SceneTiming::inOut;
using SceneTiming::out;
using SceneTiming::ramp;

// Computes the drawing's whole state from the time alone, keeping nothing between calls but the
// fixed cache table. frame() folds the time into one loop, then places each folder, counts its
// size up and adds that to both the total and the share bar. A cache's place in the table sets its
// delay and its height in the stack, the first being lowest.
const std::array<Cache, 3>& caches() {
    static const std::array<Cache, 3> all{{{".gradle", "hammer.fill", 3, 18.4, 256},
                                           {"model-8b.gguf", "cube.fill", 2, 4.9, 230},
                                           {"node_modules", "shippingbox.fill", 0, 2.7, 204}}};
    return all;
}

double grandTotal() {
    double total = 0;
    for (const Cache& cache : caches()) total += cache.gigabytes;
    return total;
}

double loopTime(double t) {
    // Infinity counts as 0 too, because fmod would turn it into NaN and spoil every value of the
    // frame.
    if (!std::isfinite(t) || t <= 0) return 0;
    return std::fmod(t, timing.period);
}

// The count starts 0.2 after the folder's own drop does: 0.3, 0.72 and 1.14 for the three caches.
// An index outside the table throws.
double count(int index, double u) {
    return caches().at(static_cast<std::size_t>(index)).gigabytes * out(ramp(u, 0.3 + 0.42 * index, 0.7));
}

QString sizeText(double gigabytes) {
    return QString::asprintf("%.1f GB", std::max(gigabytes, 0.0));
}

Frame frame(double t) {
    Frame f;
    const double u = loopTime(t);
    f.u = u;
    const double exit = inOut(ramp(u, 3.35, 0.5));
    f.shadowOpacity = 1 - exit;
    f.cardOpacity = out(ramp(u, 0.05, 0.3)) * (1 - exit);
    double x = 0;
    for (int i = 0; i < 3; ++i) {
        const Cache& cache = caches()[static_cast<std::size_t>(i)];
        const double begin = 0.1 + 0.42 * i;
        const double drop = back(ramp(u, begin, 0.55));
        // Landed folders are centred at 186, 138 and 90; being 38 high, they stand 10 points
        // apart.
        const double y = 186 - 48.0 * i - 70 * (1 - drop) - 8 * exit;
        Folder& folder = f.folders[static_cast<std::size_t>(i)];
        folder.rect = QRectF(186 - cache.width / 2, y - 19, cache.width, 38);
        folder.opacity = out(ramp(u, begin, 0.15)) * (1 - exit);
        folder.value = count(i, u);
        folder.color = IllustrationInk::tile(cache.ink, 1).color();
        f.total += folder.value;
        // Each segment gives up 1.5 of its share as the gap to the next. Fully counted, the first
        // is 18.4 / 26 x 124 - 1.5, about 86.3 wide, and the second starts at about 87.8. The
        // floor at 0 covers counts still too small to fill the gap.
        const double w = std::max(0.0, folder.value / grandTotal() * shareWidth - 1.5);
        f.share.push_back({x, w, folder.color});
        x += w + 1.5;
    }
    return f;
}

}  // namespace velmora::DevCachesArtScene
