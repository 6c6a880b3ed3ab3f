// The colours of the brand mark, the loaders, the shimmer and the
// application icon, as BrandRGB constants.
#pragma once

#include "Design/Theme/BrandRGB.hpp"

namespace velmora::BrandPalette {

constexpr BrandRGB rgb(int red, int green, int blue, double alpha = 1) {
    return {red / 255.0, green / 255.0, blue / 255.0, alpha};
}

// The lit tiles of the mark, in the brand ramp's order a, b, e, c, d.
inline constexpr BrandRGB tileA = rgb(166, 77, 255);
inline constexpr BrandRGB tileB = rgb(134, 86, 255);
inline constexpr BrandRGB tileE = rgb(106, 102, 255);
inline constexpr BrandRGB tileC = rgb(79, 123, 255);
inline constexpr BrandRGB tileD = rgb(63, 147, 255);
// Unlit tiles and the grey tiles f and g.
inline constexpr BrandRGB velTone = rgb(46, 46, 54);
inline constexpr BrandRGB page = rgb(8, 8, 8);
inline constexpr BrandRGB fg = rgb(250, 250, 250);
inline constexpr BrandRGB fg2 = rgb(159, 159, 169);
inline constexpr BrandRGB fg3 = rgb(99, 99, 110);
inline constexpr BrandRGB lightFg = rgb(9, 9, 11);
inline constexpr BrandRGB lightFg2 = rgb(107, 107, 118);
inline constexpr BrandRGB stageCenter = rgb(18, 18, 34);
inline constexpr BrandRGB stageMid = rgb(10, 10, 16);
inline constexpr BrandRGB stageEdge = rgb(7, 7, 7);
inline constexpr BrandRGB glowPurple = rgb(134, 86, 255, 0.28);
inline constexpr BrandRGB glowBlue = rgb(47, 91, 255, 0.12);
inline constexpr BrandRGB skeletonBase = rgb(23, 23, 28);
inline constexpr BrandRGB skeletonHighlight = rgb(32, 32, 40);
inline constexpr BrandRGB iconTop = rgb(26, 26, 34);
inline constexpr BrandRGB iconBottom = rgb(8, 8, 11);
inline constexpr BrandRGB accentA = rgb(47, 91, 255);

}  // namespace velmora::BrandPalette
