// The brand colour record and its blend.
#include "Design/Theme/BrandRGB.hpp"

namespace velmora {

BrandRGB BrandRGB::bytes(int red, int green, int blue, double alpha) {
    return {red / 255.0, green / 255.0, blue / 255.0, alpha};
}

BrandRGB BrandRGB::mix(const BrandRGB& a, const BrandRGB& b, double t) {
    if (t <= 0) {
        return a;
    }
    if (t >= 1) {
        return b;
    }
    const double alpha = a.alpha + (b.alpha - a.alpha) * t;
    // A fully transparent blend has no alpha to divide by below, so it takes b's channels.
    if (alpha <= 0) {
        return {b.red, b.green, b.blue, 0};
    }
    const auto channel = [&](double ca, double cb) {
        // Weights each channel by its alpha, then divides the blended alpha out again. From a
        // transparent end to red 0.8 at alpha 1, t = 0.5 gives 0.4 / 0.5 = 0.8: the red stays
        // whole while only alpha fades.
        return (ca * a.alpha + (cb * b.alpha - ca * a.alpha) * t) / alpha;
    };
    return {channel(a.red, b.red), channel(a.green, b.green), channel(a.blue, b.blue), alpha};
}

QColor BrandRGB::color() const {
    return QColor::fromRgbF(static_cast<float>(red), static_cast<float>(green), static_cast<float>(blue),
                            static_cast<float>(alpha));
}

}  // namespace velmora
