// The drive monitor's diff of the mount table.
#include "State/DriveMonitor.hpp"

#include <algorithm>
#include <iterator>

#include <QMetaObject>

#include "Platform/MountTable.hpp"
#include "Platform/MountWatcher.hpp"
#include "State/VelmoraAppState.hpp"

namespace velmora {

DriveMonitor::DriveMonitor(VelmoraAppState& state, bool watch, std::shared_ptr<const MountTable> mounts)
    : state_(&state), mounts_(mounts ? std::move(mounts) : MountTable::system()) {
    // The baseline is read before the watcher exists, so the first change has a table to be
    // compared with; if this read fails, the baseline is the empty set.
    last_ = mountPoints();
    if (watch) watcher_ = std::make_unique<MountWatcher>([this] { mountsChanged(); });
    // The first read of the mounted volumes after launch.
    QMetaObject::invokeMethod(
        &state,
        [state = state_] {
            if (state) state->refreshMountedVolumes();
        },
        Qt::QueuedConnection);
}

DriveMonitor::~DriveMonitor() = default;

std::set<std::string> DriveMonitor::mountPoints() const {
    std::set<std::string> points;
    try {
        for (const auto& entry : mounts_->entries()) points.insert(entry.mountPoint);
    } catch (const std::exception&) {
        // An unreadable table reads as unchanged.
        return last_;
    }
    return points;
}

std::vector<std::string> DriveMonitor::unmounted(const std::set<std::string>& before,
                                                 const std::set<std::string>& now) {
    std::vector<std::string> gone;
    // Both sets are sorted, as set_difference requires. Before {/, /a, /b} and now {/, /b, /c}
    // give /a; the new /c is not reported.
    std::set_difference(before.begin(), before.end(), now.begin(), now.end(), std::back_inserter(gone));
    return gone;
}

void DriveMonitor::mountsChanged() {
    auto now = mountPoints();
    const auto gone = unmounted(last_, now);
    // The new table is stored before the state is told, so a mountsChanged() made during those
    // calls would not report the same mount points again.
    last_ = std::move(now);
    if (!state_) return;
    for (const auto& path : gone) state_->driveWillUnmount(path);
    state_->refreshMountedVolumes();
}

}  // namespace velmora
