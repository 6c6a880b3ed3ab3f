// The category inks of the What's New drawings: a category colour 0xRRGGBB
// lit from the brand tone (lit 0 or below) up to 88 % of the way to the
// colour (lit 1); the light ink first lightens the colour by 22 % toward the
// foreground.
#pragma once

#include <cstdint>

#include "Design/Theme/BrandRGB.hpp"

namespace velmora::ArtInk {

BrandRGB hexColor(std::uint32_t hex);
BrandRGB category(std::uint32_t hex, double lit);
BrandRGB categoryLight(std::uint32_t hex, double lit);

}  // namespace velmora::ArtInk
