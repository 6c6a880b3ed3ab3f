// The disk watch's reader of the running system: the volume that holds a
// path from the mounted volumes, with its figures from the volume's capacity
// as df reads them (total f_blocks x f_frsize, both free figures f_bavail x
// f_frsize, since Linux has no purgeable space, and used (f_blocks -
// f_bfree) x f_frsize), its UUID from the block device or else "fsid-" and
// the hexadecimal f_fsid, and the change journal's newest event id.
#pragma once

#include <memory>

#include "ChangeJournal/FileEventHistory.hpp"
#include "DiskWatch/VolumeReading.hpp"
#include "Volumes/MountedVolumeReading.hpp"

namespace velmora {

class SystemVolumeReader final : public VolumeReading {
public:
    SystemVolumeReader();
    SystemVolumeReader(std::shared_ptr<const MountedVolumeReading> volumes,
                       std::shared_ptr<FileEventHistory> history);

    std::optional<VolumeReadout> read(const std::string& path) const override;
    // Absent when the change journal has recorded nothing (id 0).
    std::optional<std::uint64_t> currentEventId() const override;

    // The path whose volume the disk watch samples: the home folder.
    static std::string watchedPath();

private:
    std::shared_ptr<const MountedVolumeReading> volumes_;
    std::shared_ptr<FileEventHistory> history_;
};

}  // namespace velmora
