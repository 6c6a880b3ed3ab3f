// The theme's fixed colours.
#include "Design/Theme/ThemeColors.hpp"

namespace velmora {

namespace {

// Channels run from 0 to 255 and opacity from 0 to 1; leaving opacity out gives an opaque colour.
QColor rgb(int r, int g, int b, double opacity = 1) {
    QColor c(r, g, b);
    c.setAlphaF(static_cast<float>(opacity));
    return c;
}

}  // namespace

// Holds no state: each getter builds its colour anew, so every instance gives the same values.
ThemeColors::ThemeColors(QObject* parent) : QObject(parent) {}

QColor ThemeColors::page() const { return rgb(8, 8, 8); }
QColor ThemeColors::surface() const { return rgb(13, 13, 13); }
QColor ThemeColors::elevated() const { return rgb(20, 20, 25); }
QColor ThemeColors::card() const { return rgb(17, 17, 20); }
QColor ThemeColors::fill() const { return rgb(39, 39, 42); }
QColor ThemeColors::codeBackground() const { return rgb(10, 10, 12); }
QColor ThemeColors::elevatedHover() const { return rgb(28, 28, 34); }
// White at low opacity lightens whatever lies beneath instead of fixing a grey: over surface (13)
// it gives 13 + 0.08 * 242, about 32.
QColor ThemeColors::line() const { return rgb(255, 255, 255, 0.08); }
QColor ThemeColors::lineStrong() const { return rgb(255, 255, 255, 0.15); }
// Much fainter than the lines: over surface it gives 13 + 0.025 * 242, about 19.
QColor ThemeColors::rowHover() const { return rgb(255, 255, 255, 0.025); }
QColor ThemeColors::fg() const { return rgb(250, 250, 250); }
QColor ThemeColors::fg2() const { return rgb(159, 159, 169); }
QColor ThemeColors::fg3() const { return rgb(99, 99, 110); }
QColor ThemeColors::code() const { return rgb(212, 212, 220); }
QColor ThemeColors::brand() const { return rgb(172, 75, 255); }
QColor ThemeColors::brandLight() const { return rgb(192, 126, 255); }
QColor ThemeColors::accent() const { return rgb(59, 123, 255); }
QColor ThemeColors::accentA() const { return rgb(47, 91, 255); }
QColor ThemeColors::accentB() const { return rgb(63, 169, 255); }
// The accent's own channels at 16 % opacity; change them together with accent.
QColor ThemeColors::accentSoft() const { return rgb(59, 123, 255, 0.16); }
QColor ThemeColors::accentText() const { return rgb(141, 180, 255); }
// These six category values are also packed as hex in Theme::color, in this order, and a change
// here does not reach that table.
QColor ThemeColors::catApps() const { return rgb(74, 125, 255); }
QColor ThemeColors::catSystem() const { return rgb(245, 165, 36); }
QColor ThemeColors::catDev() const { return rgb(172, 75, 255); }
QColor ThemeColors::catMedia() const { return rgb(242, 85, 122); }
QColor ThemeColors::catDocs() const { return rgb(45, 212, 191); }
QColor ThemeColors::catOther() const { return rgb(91, 97, 114); }
QColor ThemeColors::ok() const { return rgb(34, 197, 94); }
// Equal to catSystem but written out separately, so either can change without the other.
QColor ThemeColors::warn() const { return rgb(245, 165, 36); }
QColor ThemeColors::danger() const { return rgb(255, 101, 104); }
// The Text variants are lighter versions of the three state colours above: ok's green channel
// rises from 197 to 219, for example.
QColor ThemeColors::okText() const { return rgb(95, 219, 140); }
QColor ThemeColors::warnText() const { return rgb(248, 192, 98); }
QColor ThemeColors::dangerText() const { return rgb(255, 148, 150); }
// The src colours repeat other entries by value, not by reference: srcBinary equals catApps,
// srcSupport brand, srcCache accentB and srcOther catOther. Recolouring one of those leaves these
// unchanged.
QColor ThemeColors::srcBinary() const { return rgb(74, 125, 255); }
QColor ThemeColors::srcContainer() const { return rgb(124, 155, 255); }
QColor ThemeColors::srcSupport() const { return rgb(172, 75, 255); }
QColor ThemeColors::srcCache() const { return rgb(63, 169, 255); }
QColor ThemeColors::srcOther() const { return rgb(91, 97, 114); }
// The same pair of values as brand and accentB.
QColor ThemeColors::worktreeBuild() const { return rgb(172, 75, 255); }
QColor ThemeColors::worktreeSource() const { return rgb(63, 169, 255); }
QColor ThemeColors::agentClaude() const { return rgb(217, 119, 87); }
QColor ThemeColors::agentClaudeText() const { return rgb(240, 164, 135); }

}  // namespace velmora
