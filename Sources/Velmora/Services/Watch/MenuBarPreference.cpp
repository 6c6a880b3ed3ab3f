// The tray icon preference.
#include "Services/Watch/MenuBarPreference.hpp"

#include <filesystem>

#include "DiskWatch/MenuBarSettings.hpp"

namespace velmora {

MenuBarPreference::MenuBarPreference(UserDefaults defaults, QObject* parent)
    : QObject(parent), defaults_(std::move(defaults)) {
    show_ = MenuBarSettings::show(defaults_);
}

MenuBarPreference& MenuBarPreference::shared() {
    static MenuBarPreference* preference = new MenuBarPreference(UserDefaults::standard());
    return *preference;
}

void MenuBarPreference::setShow(bool show) {
    // Every assignment is stored, also one that changes nothing here (the key
    // may still be absent); observers hear only of a change.
    try {
        MenuBarSettings::setShow(show, defaults_);
    } catch (const std::filesystem::filesystem_error&) {
        // The preference still holds for this run; it is written again next time.
    }
    if (show == show_) return;
    show_ = show;
    Q_EMIT showChanged();
}

}  // namespace velmora
