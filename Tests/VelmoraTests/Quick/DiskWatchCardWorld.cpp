/*
 * Builds an application state over a temporary folder once QML has set the component up, then
 * feeds it volume figures relative to a fixed time. Stored samples go through the index and a
 * refresh of the watch, while the current reading is set directly on the state. Until the build,
 * the state is null and both calls do nothing.
 */
#include "DiskWatchCardWorld.hpp"

#include <chrono>
#include <filesystem>

#include "DiskWatch/DiskWatchStore.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Services/Watch/DiskWatchController.hpp"
#include "State/VelmoraAppState.hpp"
#include "WatchedState.hpp"

namespace velmora::test {

namespace {

constexpr Date clockTime{std::chrono::seconds{1'800'000'000}};

}  // namespace

DiskWatchCardWorld::DiskWatchCardWorld(QObject* parent) : QObject(parent) {}

void DiskWatchCardWorld::componentComplete() {
    const std::filesystem::path folder(dir_.path().toStdString());
    watched_ = std::make_unique<WatchedState>(folder, clockTime);
    Q_EMIT stateChanged();
}

DiskWatchCardWorld::~DiskWatchCardWorld() = default;

VelmoraAppState* DiskWatchCardWorld::state() const {
    return watched_ ? &watched_->state() : nullptr;
}

void DiskWatchCardWorld::sample(double minutesAgo, double used, double total) {
    if (!watched_) return;
    VolumeSample sample;
    sample.volumeUUID = "uuid-home";
    // Fractions of a minute count: 1.5 becomes 90 seconds before the fixed time.
    sample.takenAt = clockTime - std::chrono::seconds(static_cast<std::int64_t>(minutesAgo * 60));
    sample.totalBytes = static_cast<std::int64_t>(total);
    sample.usedBytes = static_cast<std::int64_t>(used);
    // Both free figures get the same value, so 100 total with 60 used leaves 40 in each.
    sample.availableImportant = sample.availableRaw = sample.totalBytes - *sample.usedBytes;
    DiskWatchStore::insertVolumeSample(watched_->store(), sample);
    if (auto* watch = DiskWatchController::of(watched_->state())) watch->refresh();
}

void DiskWatchCardWorld::readNow(double used, double total) {
    if (!watched_) return;
    auto& state = watched_->state();
    if (total <= 0) return state.setVolume(std::nullopt);
    const auto totalBytes = static_cast<std::int64_t>(total);
    const auto freeBytes = totalBytes - static_cast<std::int64_t>(used);
    state.setVolume(VolumeCapacity{"Computer", totalBytes, freeBytes, freeBytes});
}

}  // namespace velmora::test
