// Whether the tray icon is shown, stored under "velmora.menuBar.show" (on
// unless the user turned it off).
#pragma once

#include <QObject>

#include <string_view>

#include "DiskWatch/MenuBarSettings.hpp"
#include "Platform/UserDefaults.hpp"

namespace velmora {

class MenuBarPreference : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool show READ show NOTIFY showChanged)

public:
    static constexpr std::string_view showKey = MenuBarSettings::showKey;

    explicit MenuBarPreference(UserDefaults defaults, QObject* parent = nullptr);
    static MenuBarPreference& shared();

    bool show() const { return show_; }
    void setShow(bool show);

Q_SIGNALS:
    void showChanged();

private:
    UserDefaults defaults_;
    bool show_ = true;
};

}  // namespace velmora
