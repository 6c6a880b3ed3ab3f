/*
 * Rebuilds the panel's value from its sources and announces it only when it differs from the one
 * held. Signals from the sources and an expiry timer all lead to rebuild(), while button calls go
 * to actions_, which the constructor makes once. refresh() only asks the sources to read again and
 * does not rebuild by itself.
 */
#include "Shell/TrayPanel/MenuBarPanelHost.hpp"

#include <QMetaObject>

#include "Services/Update/UpdaterController.hpp"
#include "Services/Watch/DiskWatchController.hpp"
#include "Services/Watch/WatchRulesModel.hpp"
#include "State/DelayedCall.hpp"
#include "State/ProtectionModel.hpp"
#include "State/VelmoraAppState.hpp"

namespace velmora {

namespace {

UpdaterController& updaterOf(const MenuBarPanelActions::Services& services) {
    return services.updater != nullptr ? *services.updater : UpdaterController::shared();
}

}  // namespace

MenuBarPanelHost::MenuBarPanelHost(VelmoraAppState& state, DiskWatchController& watch,
                                   MenuBarPanelActions::Services services, QObject* parent)
    : QObject(parent), state_(state), watch_(watch), updater_(updaterOf(services)) {
    // Filled in before the move, so that the actions and this host work with the same updater even
    // when the caller passed none.
    services.updater = &updater_;
    actions_ = MenuBarPanelActions::make(state, watch, std::move(services));
    // Makes one connection per signal. With this as receiver, Qt drops the connections when the
    // host is destroyed.
    const auto follow = [this](auto* sender, auto... signals) {
        (connect(sender, signals, this, &MenuBarPanelHost::rebuild), ...);
    };
    follow(&state, &VelmoraAppState::workflowChanged, &VelmoraAppState::currentScanIdChanged,
           &VelmoraAppState::scansChanged, &VelmoraAppState::categoryRollupChanged,
           &VelmoraAppState::volumeChanged, &VelmoraAppState::mountedVolumesChanged,
           &VelmoraAppState::scanningDriveChanged, &VelmoraAppState::devCachesChanged,
           &VelmoraAppState::unusedItemsChanged, &VelmoraAppState::unusedRunChanged);
    follow(&state.protection(), &ProtectionModel::listChanged);
    follow(&watch, &DiskWatchController::settingsChanged, &DiskWatchController::daySeriesChanged,
           &DiskWatchController::dayDeltaChanged, &DiskWatchController::forecastChanged,
           &DiskWatchController::lastEventChanged, &DiskWatchController::volumeNameChanged);
    follow(&watch.rules(), &WatchRulesModel::settingsChanged, &WatchRulesModel::stateChanged);
    follow(&updater_, &UpdaterController::phaseChanged);
    data_ = MenuBarPanelData::build(state_, watch_, updater_, watch_.services().now());
    // The value is already set, so this call mainly arms the expiry for a scan that had just
    // finished at start.
    rebuild();
}

MenuBarPanelHost::~MenuBarPanelHost() = default;

LiveScanProgress* MenuBarPanelHost::live() const {
    return &state_.liveScan();
}

void MenuBarPanelHost::refresh() {
    state_.refreshVolume();
    state_.followNewerScan();
    watch_.refresh();
}

void MenuBarPanelHost::openEvent(const QVariant& eventId) {
    std::optional<std::int64_t> id;
    if (eventId.isValid() && !eventId.isNull()) id = eventId.toLongLong();
    actions_.openEvent(id);
}

void MenuBarPanelHost::rebuild() {
    const Date now = watch_.services().now();
    auto next = MenuBarPanelData::build(state_, watch_, updater_, now);
    // Done ahead of the equality check below, so that a rebuild that changes nothing still sets
    // the expiry afresh.
    expiry_.reset();
    if (const auto until = next.justFinishedUntil()) {
        // With the 120 s limit, a scan that finished 30 s ago leaves 90000 ms. A moment already
        // past gives a negative rest, which is raised to 0.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*until - now);
        // Rebuilt on the next turn: the handle goes with the rebuild.
        expiry_ = state_.afterDelay(std::max(left, std::chrono::milliseconds(0)), [this] {
            QMetaObject::invokeMethod(this, &MenuBarPanelHost::rebuild, Qt::QueuedConnection);
        });
    }
    if (next == data_) return;
    data_ = std::move(next);
    Q_EMIT dataChanged();
}

}  // namespace velmora
