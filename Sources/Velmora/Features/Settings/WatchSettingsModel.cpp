// The disk watch settings tab's side in C++.
#include "Features/Settings/WatchSettingsModel.hpp"

#include "Features/Settings/WatchSettingsRules.hpp"
#include "Services/Watch/DiskWatchController.hpp"
#include "Services/Watch/LoginItemManager.hpp"
#include "Services/Watch/MenuBarPreference.hpp"
#include "Services/Watch/NotificationPoster.hpp"
#include "Services/Watch/WatchRulesModel.hpp"
#include "State/VelmoraAppState.hpp"
#include "Design/Formatting/QtText.hpp"

namespace velmora {

WatchSettingsModel::WatchSettingsModel(QObject* parent) : QObject(parent) {
    // The tray switch depends on this preference and not on the application state, so it has a
    // value before setAppState is called.
    setPreference(MenuBarPreference::shared());
}

VelmoraAppState* WatchSettingsModel::appState() const {
    return state_.data();
}

void WatchSettingsModel::setAppState(VelmoraAppState* value) {
    if (state_ == value) return;
    state_ = value;
    // Runs after the assignment because follow finds the controller through state_.
    follow();
}

void WatchSettingsModel::setTrayAvailable(bool available) {
    if (available == trayAvailable_) return;
    trayAvailable_ = available;
    Q_EMIT changed();
}

void WatchSettingsModel::setShown(bool shown) {
    if (shown == shown_) return;
    shown_ = shown;
    // Only showing the tab asks for fresh readings; hiding it just records the flag.
    if (shown) appeared();
    Q_EMIT shownChanged();
}

void WatchSettingsModel::setPreference(MenuBarPreference& preference) {
    // On the first call, from the constructor, the handle is still empty and disconnecting it does
    // nothing.
    disconnect(preferenceConnection_);
    preference_ = &preference;
    // The signal is forwarded straight to changed, so a preference switched elsewhere also updates
    // the tray switch.
    preferenceConnection_ =
        connect(&preference, &MenuBarPreference::showChanged, this, &WatchSettingsModel::changed);
    Q_EMIT changed();
}

void WatchSettingsModel::setLocale(const QLocale& locale) {
    locale_ = locale;
    // The threshold texts are formatted with the locale, so the view has to read them again.
    Q_EMIT changed();
}

DiskWatchController* WatchSettingsModel::watch() const {
    // Looked up on each use instead of stored, so the answer follows state_. It is null once the
    // state is gone, and the getters then fall back to false, empty or null.
    return state_ ? DiskWatchController::of(*state_) : nullptr;
}

void WatchSettingsModel::follow() {
    // The old connections go first, or a replaced state's controller would keep refreshing this
    // tab.
    for (const auto& connection : connections_) disconnect(connection);
    connections_.clear();
    if (auto* controller = watch()) {
        // The poster and the login item are followed besides the settings because the denied flag,
        // the missing service line, the pill and the approval line depend on them, and they change
        // without a settings edit.
        const auto notify = [this] { Q_EMIT changed(); };
        connections_.push_back(connect(controller, &DiskWatchController::settingsChanged, this, notify));
        connections_.push_back(
            connect(&controller->poster(), &NotificationPoster::authorizationChanged, this, notify));
        connections_.push_back(
            connect(&controller->poster(), &NotificationPoster::serverMissingChanged, this, notify));
        connections_.push_back(
            connect(&controller->loginItem(), &LoginItemManager::statusChanged, this, notify));
        connections_.push_back(
            connect(&controller->loginItem(), &LoginItemManager::lastErrorChanged, this, notify));
    }
    Q_EMIT changed();
    // If the tab was shown before its state arrived, the appeared call in setShown found no
    // controller, so it is made up for here.
    if (shown_) appeared();
}

void WatchSettingsModel::appeared() {
    auto* controller = watch();
    if (controller == nullptr) return;
    // Nothing is emitted from here; changed values reach the view through the signals connected in
    // follow.
    controller->loginItem().refresh();
    controller->poster().refreshAuthorization();
}

bool WatchSettingsModel::trayShown() const {
    return preference_ && preference_->show();
}

bool WatchSettingsModel::notificationsOn() const {
    const auto* controller = watch();
    return controller && controller->settings().notificationsEnabled();
}

bool WatchSettingsModel::notificationsDenied() const {
    auto* controller = watch();
    // Just an explicit denial counts. Another authorization value, or no watch at all, answers
    // false.
    return controller && controller->poster().authorization() == NotificationPoster::Authorization::denied;
}

QString WatchSettingsModel::serverMissingLine() const {
    auto* controller = watch();
    // Without a watch the service counts as not missing.
    return qtText(WatchSettingsRules::serverMissingLine(controller && controller->poster().serverMissing()));
}

bool WatchSettingsModel::backgroundOn() const {
    const auto* controller = watch();
    return controller && controller->settings().backgroundEnabled();
}

QVariant WatchSettingsModel::backgroundPill() const {
    auto* controller = watch();
    if (controller == nullptr) return {};
    const auto& item = controller->loginItem();
    // The pill weighs the stored switch against what the login item reports, so it can differ
    // while the switch stays the same. No pill becomes an invalid QVariant.
    const auto pill = WatchSettingsRules::backgroundPill(backgroundOn(), item.status(), item.lastError());
    if (!pill) return {};
    return QVariantMap{{QStringLiteral("text"), qtText(pill->text)},
                       {QStringLiteral("tone"), qtText(pill->tone)},
                       {QStringLiteral("symbol"), qtText(pill->symbol)},
                       {QStringLiteral("help"), qtText(pill->help)}};
}

QString WatchSettingsModel::approvalLine() const {
    auto* controller = watch();
    if (controller == nullptr) return {};
    return qtText(WatchSettingsRules::approvalLine(backgroundOn(), controller->loginItem().status()));
}

QString WatchSettingsModel::floorText() const {
    const auto* controller = watch();
    // Without a watch the field is empty instead of showing a number nobody stored.
    return controller ? WatchSettingsRules::shownText(controller->settings().freeFloorBytes(), locale_)
                      : QString();
}

QString WatchSettingsModel::growthText() const {
    const auto* controller = watch();
    return controller ? WatchSettingsRules::shownText(controller->settings().growthThresholdBytes(), locale_)
                      : QString();
}

WatchRulesModel* WatchSettingsModel::rules() const {
    auto* controller = watch();
    // The model belongs to the controller, so the pointer must be read again after changed, which
    // follow emits when the state is replaced.
    return controller ? &controller->rules() : nullptr;
}

QString WatchSettingsModel::headerInfo() const {
    return qtText(WatchSettingsRules::headerInfo());
}

QString WatchSettingsModel::trayTitle() const {
    return qtText(WatchSettingsRules::trayTitle());
}

QString WatchSettingsModel::trayInfo() const {
    return qtText(WatchSettingsRules::trayInfo());
}

QString WatchSettingsModel::notificationsInfo() const {
    return qtText(WatchSettingsRules::notificationsInfo());
}

QString WatchSettingsModel::backgroundInfo() const {
    // This text depends on the tray flag, which is why its property notifies while the other info
    // texts are constant.
    return qtText(WatchSettingsRules::backgroundInfo(trayAvailable_));
}

void WatchSettingsModel::setTrayShown(bool on) {
    // No signal is sent here; the view hears of the change through the preference's showChanged.
    if (preference_) preference_->setShow(on);
}

void WatchSettingsModel::setNotifications(bool on) {
    if (auto* controller = watch()) controller->setNotifications(on);
    // The switch shows the stored flag, also when nothing changed.
    Q_EMIT changed();
}

void WatchSettingsModel::setBackground(bool on) {
    if (auto* controller = watch()) controller->setBackground(on);
    // Emitted even if the controller took no change, so a switch already flipped in the view
    // returns to the stored flag.
    Q_EMIT changed();
}

void WatchSettingsModel::commitFloor(const QString& typed) {
    // The typed text is handed over with the same locale that formats the shown number, so both
    // follow the same conventions.
    if (auto* controller = watch())
        WatchSettingsRules::commit(*controller, WatchSettingsRules::Field::floor, typed, locale_);
    // The field shows the stored number again.
    Q_EMIT changed();
}

void WatchSettingsModel::commitGrowth(const QString& typed) {
    if (auto* controller = watch())
        WatchSettingsRules::commit(*controller, WatchSettingsRules::Field::growth, typed, locale_);
    // Emitted without a watch as well, so text left in the field is replaced by what growthText
    // answers.
    Q_EMIT changed();
}

}  // namespace velmora
