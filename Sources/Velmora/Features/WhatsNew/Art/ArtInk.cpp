// The drawings' category inks.
#include "Features/WhatsNew/Art/ArtInk.hpp"

#include <cmath>

#include "Design/Theme/BrandPalette.hpp"

namespace velmora::ArtInk {

BrandRGB hexColor(std::uint32_t hex) {
    return BrandRGB::bytes(static_cast<int>((hex >> 16) & 0xFF), static_cast<int>((hex >> 8) & 0xFF),
                           static_cast<int>(hex & 0xFF));
}

namespace {

// A lit value that is not a number counts as unlit.
double litShare(double lit) {
    return std::isnan(lit) ? 0 : lit * 0.88;
}

}  // namespace

BrandRGB category(std::uint32_t hex, double lit) {
    return BrandRGB::mix(BrandPalette::velTone, hexColor(hex), litShare(lit));
}

BrandRGB categoryLight(std::uint32_t hex, double lit) {
    const BrandRGB lighter = BrandRGB::mix(hexColor(hex), BrandPalette::fg, 0.22);
    return BrandRGB::mix(BrandPalette::velTone, lighter, litShare(lit));
}

}  // namespace velmora::ArtInk
