// Stand-ins for the application's windows and a private defaults file, for
// the launch, boot and state suites.
#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "Platform/UserDefaults.hpp"
#include "Services/Watch/DiskWatchController.hpp"
#include "Services/Watch/WatchWindowing.hpp"
#include "State/VelmoraAppState.hpp"
#include "TestSupport.hpp"

namespace velmora::test {

class RecordingWindowHost : public WindowHost {
public:
    void showMainWindow() override {
        ++shown;
        visible = true;
    }
    void hideAllWindows() override {
        ++hidden;
        visible = false;
    }
    void closeTrayPanel() override { ++panelClosed; }

    int shown = 0;
    int hidden = 0;
    int panelClosed = 0;
    bool visible = false;
};

// The disk watch of a state made with `DiskWatchController::make`.
inline DiskWatchController& watchOf(VelmoraAppState& state) {
    return dynamic_cast<DiskWatchController&>(state.watch());
}

// A defaults file of its own in a temporary folder.
class TempDefaults {
public:
    TempDefaults() : defaults_(dir_.path() / "defaults.json") {}
    const UserDefaults& defaults() const { return defaults_; }
    void set(const std::string& key, const nlohmann::json& value) const { defaults_.set(key, value); }

private:
    TempDir dir_;
    UserDefaults defaults_;
};

}  // namespace velmora::test
