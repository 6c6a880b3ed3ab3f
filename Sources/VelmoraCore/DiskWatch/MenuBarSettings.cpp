// The tray extra's switch.
#include "DiskWatch/MenuBarSettings.hpp"

#include <nlohmann/json.hpp>

namespace velmora::MenuBarSettings {

bool show(const UserDefaults& defaults) {
    if (!defaults.contains(showKey)) return defaultShow;
    return defaults.flag(showKey);
}

void setShow(bool show, const UserDefaults& defaults) {
    defaults.set(showKey, show);
}

bool isInserted(bool show, bool isAccessory) {
    return show || isAccessory;
}

bool keepsRunningWithoutWindows(bool show, bool backgroundWatch, bool scanning) {
    return show || backgroundWatch || scanning;
}

}  // namespace velmora::MenuBarSettings
