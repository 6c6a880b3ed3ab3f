// A brand colour as four numbers from 0 to 1, with the premultiplied blend
// that the brand mark, the loaders and the shimmer animate through.
#pragma once

#include <QColor>

namespace velmora {

struct BrandRGB {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;

    bool operator==(const BrandRGB&) const = default;

    // From 8-bit components over 255.
    static BrandRGB bytes(int red, int green, int blue, double alpha = 1);

    // Blends premultiplied by alpha, so that a transparent end lends no colour;
    // t outside 0...1 returns the nearer end exactly.
    static BrandRGB mix(const BrandRGB& a, const BrandRGB& b, double t);

    QColor color() const;
};

}  // namespace velmora
