// "Report a Problem…" and "Send Feedback…": each brings the main window
// forward, then asks it for the report form of its category ("bug" or
// "feedback"), which the window shows on its Support page or, while the
// index is not open, as a sheet.
#pragma once

#include <functional>

namespace velmora {

class AppCommands;

class SupportCommands {
public:
    static void wire(AppCommands& commands, std::function<void()> showMainWindow);
};

}  // namespace velmora
