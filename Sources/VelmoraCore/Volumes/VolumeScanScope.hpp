// The checked scope of one scan: roots inside backups, on backup or unchecked
// volumes, or in other users' homes are refused before anything is written;
// for the rest it fixes the drive the scan reads, the folders the walk must
// leave out, and the device of every drive root so that an ejected drive is
// noticed while the scan runs.
#pragma once

#include <sys/types.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/PlatformPathRules.hpp"
#include "Volumes/MountedVolumeReading.hpp"

namespace velmora {

struct VolumeScanScope {
    std::optional<MountedVolume> drive;
    std::vector<std::string> otherUserHomes;  // sorted
    std::vector<std::string> backupStores;    // sorted
    std::map<std::string, dev_t> rootDevices;
    std::shared_ptr<const MountedVolumeReading> volumes;

    // The reader takes no part in equality.
    bool operator==(const VolumeScanScope& other) const {
        return drive == other.drive && otherUserHomes == other.otherUserHomes &&
               backupStores == other.backupStores && rootDevices == other.rootDevices;
    }

    // Other users' homes and backup stores, sorted: folders the walk skips.
    std::vector<std::string> skips() const;

    static VolumeScanScope none();

    // Throws ScanRootRefusal for the first refused root. Roots are canonical
    // and exist.
    static VolumeScanScope prepare(const std::vector<std::string>& roots,
                                   std::shared_ptr<const MountedVolumeReading> volumes,
                                   const std::string& user, uid_t uid, const std::string& home,
                                   const std::optional<std::string>& accountHome,
                                   const PlatformPathRules& rules = PlatformPathRules::system());

    // The password database entry of the real user: its name and its home.
    static std::optional<std::string> accountName();
    static std::optional<std::string> accountHome();

    // False once the drive is no longer mounted where it was, or a drive root
    // now lies on another device.
    bool isStillMounted() const;
    // Throws ScanVolumeError::ejected with the drive's name when it is gone.
    void checkMounted() const;
};

}  // namespace velmora
