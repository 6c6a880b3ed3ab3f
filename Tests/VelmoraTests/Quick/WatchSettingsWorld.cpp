/*
 * Builds the settings tab's surroundings in one temporary folder, then lets a test disturb them
 * and read back the results. The tray preference exists from construction, but the application
 * state and its watch come only with componentComplete(), once the rules are known. Calls that
 * reach for the watch therefore need a completed component. The login entry and the stored flags
 * are checked on disk, the watch's settings on the live object.
 */
#include "WatchSettingsWorld.hpp"

#include <filesystem>
#include <fstream>

#include <QLocale>

#include "Features/Settings/WatchSettingsModel.hpp"
#include "Services/Watch/DiskWatchController.hpp"
#include "Services/Watch/LoginItemManager.hpp"
#include "Services/Watch/MenuBarPreference.hpp"
#include "State/VelmoraAppState.hpp"
#include "WatchRuleSeeds.hpp"
#include "WatchedState.hpp"

namespace velmora::test {

namespace {

std::filesystem::path folderOf(const QTemporaryDir& dir) {
    return std::filesystem::path(dir.path().toStdString());
}

}  // namespace

WatchSettingsWorld::WatchSettingsWorld(QObject* parent) : QObject(parent) {
    preference_ = std::make_unique<MenuBarPreference>(UserDefaults(folderOf(dir_) / "defaults.json"));
}

// The rules are written before the state is made, because the state is built over the same
// defaults.json. With no rules the file is left untouched.
void WatchSettingsWorld::componentComplete() {
    const std::filesystem::path folder = folderOf(dir_);
    if (!rules_.isEmpty()) WatchRuleSeeds::write(UserDefaults(folder / "defaults.json"), rules_);
    watched_ = std::make_unique<WatchedState>(folder, WatchRuleSeeds::seedNow());
    LoginItemManager::Place place;
    // Everything the login item is given lies in the temporary folder, so the user's own autostart
    // folder is not involved.
    place.autostartFolder = folder / "config" / "autostart";
    place.executable = (folder / "bin" / "Velmora").string();
    place.appId = "app.velmora.Velmora";
    if (auto* watch = DiskWatchController::of(watched_->state()))
        watch->useLoginItem(std::make_unique<LoginItemManager>(std::move(place)));
    Q_EMIT stateChanged();
}

WatchSettingsWorld::~WatchSettingsWorld() = default;

// Null until componentComplete() has run; stateChanged then tells bindings to read it again.
VelmoraAppState* WatchSettingsWorld::state() const {
    return watched_ ? &watched_->state() : nullptr;
}

void WatchSettingsWorld::prepare(WatchSettingsModel* model) {
    if (!model) return;
    model->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    model->setPreference(*preference_);
}

// A missing folder, or the plain file left by breakAutostart(), counts as not registered;
// otherwise one .desktop file is enough, whatever its name.
bool WatchSettingsWorld::registered() const {
    const auto autostart = folderOf(dir_) / "config" / "autostart";
    std::error_code error;
    if (!std::filesystem::is_directory(autostart, error)) return false;
    for (const auto& entry : std::filesystem::directory_iterator(autostart, error))
        if (entry.path().extension() == ".desktop") return true;
    return false;
}

// The parent is created first, since the file cannot be opened without it. A file at this path
// makes a later attempt to create the folder fail, even for a user with full rights.
void WatchSettingsWorld::breakAutostart() {
    const auto autostart = folderOf(dir_) / "config" / "autostart";
    std::error_code error;
    std::filesystem::remove_all(autostart, error);
    std::filesystem::create_directories(autostart.parent_path(), error);
    std::ofstream(autostart) << "not a folder";
}

void WatchSettingsWorld::removeEntry() {
    std::error_code error;
    std::filesystem::remove_all(folderOf(dir_) / "config" / "autostart", error);
    if (auto* watch = DiskWatchController::of(watched_->state())) watch->loginItem().refresh();
}

bool WatchSettingsWorld::flag(const QString& key) const {
    return UserDefaults(folderOf(dir_) / "defaults.json").flag(key.toStdString());
}

bool WatchSettingsWorld::stored(const QString& key) const {
    return UserDefaults(folderOf(dir_) / "defaults.json").contains(key.toStdString());
}

bool WatchSettingsWorld::notificationsEnabled() const {
    auto* watch = DiskWatchController::of(watched_->state());
    return watch && watch->settings().notificationsEnabled();
}

bool WatchSettingsWorld::backgroundEnabled() const {
    auto* watch = DiskWatchController::of(watched_->state());
    return watch && watch->settings().backgroundEnabled();
}

// In bytes, or -1 when the state has no watch. A double holds whole numbers exactly up to 2^53.
double WatchSettingsWorld::floorBytes() const {
    auto* watch = DiskWatchController::of(watched_->state());
    return watch ? static_cast<double>(watch->settings().freeFloorBytes()) : -1;
}

double WatchSettingsWorld::growthBytes() const {
    auto* watch = DiskWatchController::of(watched_->state());
    return watch ? static_cast<double>(watch->settings().growthThresholdBytes()) : -1;
}

}  // namespace velmora::test
