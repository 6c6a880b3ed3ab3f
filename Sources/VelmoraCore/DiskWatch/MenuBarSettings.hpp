// Whether the tray extra is shown ("velmora.menuBar.show", shown until the
// user turns it off), and when the extra and the application stay around.
#pragma once

#include <string_view>

#include "Platform/UserDefaults.hpp"

namespace velmora::MenuBarSettings {

inline constexpr std::string_view showKey = "velmora.menuBar.show";
inline constexpr bool defaultShow = true;

// The stored flag; a key never written reads as shown.
bool show(const UserDefaults& defaults);
// Writes the flag. Throws std::filesystem::filesystem_error when the file cannot be written.
void setShow(bool show, const UserDefaults& defaults);
// The extra is present when the user shows it or the application runs without a window of its own.
bool isInserted(bool show, bool isAccessory);
// The last window closing keeps the application running.
bool keepsRunningWithoutWindows(bool show, bool backgroundWatch, bool scanning);

}  // namespace velmora::MenuBarSettings
