// What the tray icon shows: the solid glyph and "Velmora" when no scan runs;
// while one runs, the tiles filled in 2 % steps of its progress and the
// percent in the tooltip (a tray shows no text), "Velmora, scanning 42
// percent", which is also the icon's accessible name.
#pragma once

#include <string>

#include "Shell/TrayPanel/MenuBarGlyph.hpp"

namespace velmora::MenuBarLabel {

MenuBarGlyph::Fills fills(bool running, double fraction);
std::string toolTip(bool running, double fraction);

}  // namespace velmora::MenuBarLabel
