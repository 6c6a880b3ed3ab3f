// Illustration colours.
#include "Design/Brand/IllustrationInk.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "Design/Theme/BrandPalette.hpp"

namespace velmora {

namespace {

// Turns a position or a tile index into a colour by blending two neighbours of a five-entry ramp,
// or the unlit tone with one entry.
const std::array<BrandRGB, 5>& ramp() {
    static const std::array<BrandRGB, 5> colours{BrandPalette::tileA, BrandPalette::tileB,
                                                 BrandPalette::tileE, BrandPalette::tileC,
                                                 BrandPalette::tileD};
    return colours;
}

}  // namespace

BrandRGB IllustrationInk::along(double position) {
    const double scaled = std::clamp(std::isnan(position) ? 0.0 : position, 0.0, 1.0) * 4;
    // The cap keeps position 1 in the last segment, blended fully to entry 4; without it segment +
    // 1 would read past the array.
    const int segment = std::min(3, static_cast<int>(std::floor(scaled)));
    return BrandRGB::mix(ramp()[segment], ramp()[segment + 1], scaled - segment);
}

BrandRGB IllustrationInk::tile(std::optional<int> index, double lit) {
    if (!index) return BrandPalette::velTone;
    // C++ gives -1 % 5 = -1, so adding 5 makes it entry 4.
    const int entry = ((*index % 5) + 5) % 5;
    return BrandRGB::mix(BrandPalette::velTone, ramp()[entry], lit);
}

}  // namespace velmora
