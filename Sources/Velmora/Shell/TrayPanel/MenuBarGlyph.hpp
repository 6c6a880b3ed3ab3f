// The tray's glyph: the five tiles of the brand's H, solid when no scan runs,
// else each filled from its bottom by its level, the first tile not yet full
// (the active one) pulsing between 0.3 and 0.6 alpha. Trays do not tint
// template images, so the glyph is painted in one ink (white on dark panels,
// black on light ones) with the alpha values as they are.
#pragma once

#include <array>
#include <optional>

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QString>

#include "Platform/ColorSchemeSetting.hpp"

namespace velmora::MenuBarGlyph {

// Levels in fill order (a, d, c, b, e); none: the solid glyph.
using Fills = std::optional<std::array<double, 5>>;

// The glyph's 18 × 16 units painted into a square of `side` pixels.
QImage image(const Fills& fills, double pulse, int side, const QColor& ink);
// At 22 and 44 pixels, in the ink of this desktop's panel.
QIcon icon(const Fills& fills, double pulse);
// The ink for a panel: `chosen` is VELMORA_TRAY_INK ("dark": black, "light":
// white, else unset), `desktops` XDG_CURRENT_DESKTOP (names split by colons),
// `scheme` the desktop's light or dark preference. GNOME Shell's and Unity's
// top bars are dark in either scheme; elsewhere (GNOME Flashback among them)
// the panel follows the scheme, and white is kept when the desktop does not say.
QColor inkFor(const QString& chosen, const QString& desktops, std::optional<ColorSchemeSetting::Scheme> scheme);
// inkFor with this process's environment and the desktop's scheme.
QColor systemInk();

// Where tile `index` (drawing order a, b, e, c, d) lies in the 18 × 16 units.
QRectF tileRect(std::size_t index);

}  // namespace velmora::MenuBarGlyph
