// Follows the mounted volumes for the application state: after every change
// of the mount table it compares the mount points with the last ones, tells
// the state of each one that went away (a drive that goes away stops its
// scan) and has the state re-read the volumes. It also schedules the first
// read after launch. It holds the state weakly and never keeps it alive.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <QPointer>

namespace velmora {

class MountTable;
class MountWatcher;
class VelmoraAppState;

class DriveMonitor {
public:
    // `watch`: follow the system's mount table (tests call mountsChanged()).
    DriveMonitor(VelmoraAppState& state, bool watch, std::shared_ptr<const MountTable> mounts = nullptr);
    ~DriveMonitor();
    DriveMonitor(const DriveMonitor&) = delete;
    DriveMonitor& operator=(const DriveMonitor&) = delete;

    // The table changed: unmounted mount points reach the state, then the volumes are read again.
    void mountsChanged();
    // The mount points of the given table that are gone from it now.
    static std::vector<std::string> unmounted(const std::set<std::string>& before, const std::set<std::string>& now);

private:
    std::set<std::string> mountPoints() const;

    QPointer<VelmoraAppState> state_;
    std::shared_ptr<const MountTable> mounts_;
    std::set<std::string> last_;
    std::unique_ptr<MountWatcher> watcher_;
};

}  // namespace velmora
