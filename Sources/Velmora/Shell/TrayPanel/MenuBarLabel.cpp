// The tray icon's fills and tooltip.
#include "Shell/TrayPanel/MenuBarLabel.hpp"

#include <algorithm>
#include <cmath>

#include "DiskWatch/MenuBarIconFill.hpp"
#include "Model/L10n.hpp"

namespace velmora::MenuBarLabel {

MenuBarGlyph::Fills fills(bool running, double fraction) {
    if (!running) return std::nullopt;
    return MenuBarIconFill::tileFills(fraction, 50);
}

std::string toolTip(bool running, double fraction) {
    if (!running) return "Velmora";
    // Rounded down, so 100 appears only once the fraction reaches 1: 0.999 gives 99. The clamp
    // holds fractions outside 0 to 1 at 0 or 100 percent.
    const auto percent = static_cast<long long>(std::floor(std::clamp(fraction, 0.0, 1.0) * 100));
    return L10n::tr("Velmora, scanning ") + std::to_string(percent) + L10n::tr(" percent");
}

}  // namespace velmora::MenuBarLabel
