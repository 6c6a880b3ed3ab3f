// The tray icon of one scan moment, shown until the process is ended.
#include "TrayPreview.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <QApplication>

#include "Platform/TrayIcon.hpp"
#include "Shell/TrayPanel/MenuBarGlyph.hpp"
#include "Shell/TrayPanel/MenuBarLabel.hpp"

namespace velmora::test::TrayPreview {

int run(const char* look) {
    const bool running = std::strcmp(look, "idle") != 0;
    char* end = nullptr;
    const double fraction = running ? std::strtod(look, &end) : 0;
    if (running && (end == look || *end != '\0' || fraction < 0 || fraction > 1)) {
        std::fprintf(stderr, "velmora-gallery --tray: idle or a fraction from 0 to 1\n");
        return 64;
    }
    TrayIcon tray;
    // The active tile halfway through its pulse.
    tray.setLook(MenuBarGlyph::icon(MenuBarLabel::fills(running, fraction), running ? 0.5 : 0),
                 QString::fromStdString(MenuBarLabel::toolTip(running, fraction)));
    tray.setWanted(true);
    std::fprintf(stderr, "tray preview shown: %s\n", look);
    return QApplication::exec();
}

}  // namespace velmora::test::TrayPreview
