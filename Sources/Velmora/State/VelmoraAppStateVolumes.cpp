// The application state's volumes and drives: the mounted volumes, which
// volume the dashboard shows (the drive being scanned, the current scan's
// drive, or the start-up volume), drive scans, and a drive that goes away
// while its scan runs.
#include "Platform/AppLog.hpp"
#include "State/Detached.hpp"
#include "State/VelmoraAppState.hpp"
#include "State/VolumeCardFigures.hpp"
#include "Volumes/LiveMountedVolumes.hpp"
#include "Volumes/ScanDriveResolver.hpp"
#include "Volumes/VolumeEligibility.hpp"

#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace velmora {

namespace {

// The volume's capacity with the free space kept within 0...total; none for an empty total.
std::optional<VolumeCapacity> clamped(const MountedVolume& volume) {
    if (volume.totalBytes <= 0) return std::nullopt;
    return VolumeCapacity{volume.name, volume.totalBytes,
                          std::clamp<std::int64_t>(volume.availableBytes, 0, volume.totalBytes),
                          volume.freeBytes};
}

}  // namespace

std::shared_ptr<const MountedVolumeReading> VelmoraAppState::volumesReader() const {
    return environment_.volumes ? environment_.volumes : std::make_shared<LiveMountedVolumes>();
}

void VelmoraAppState::refreshMountedVolumes() {
    // Reads run side by side on the pool and may land in any order: a reading
    // that lands after a later one is older than what is shown, and is dropped.
    const auto reading = ++volumesReadsStarted_;
    runDetached(
        environment_.pool, this, [volumes = volumesReader()] { return volumes->volumes(); },
        [this, reading](DetachedResult<std::vector<MountedVolume>> volumes) {
            // An unreadable mount table keeps the drives known so far.
            if (!volumes) {
                AppLog::error("Could not read the mounted drives: " + volumes.error());
            } else if (reading > volumesReadShown_) {
                volumesReadShown_ = reading;
                setMountedVolumes(std::move(*volumes));
            }
            Q_EMIT mountedVolumesRead();
        });
}

std::optional<ScanDrive> VelmoraAppState::currentScanDrive() const {
    const ScanSummary* scan = currentScan();
    if (scan == nullptr) return std::nullopt;
    return ScanDriveResolver::drive(scan->rootPaths, mountedVolumes_, environment_.home);
}

std::optional<VolumeCapacity> VelmoraAppState::shownVolume() const {
    if (isScanning() && scanningDrive_) return clamped(*scanningDrive_);
    if (const auto drive = currentScanDrive()) {
        if (!drive->volume) return std::nullopt;
        return clamped(*drive->volume);
    }
    return volume_;
}

std::string VelmoraAppState::shownVolumeName(const PlatformWords& words) const {
    if (isScanning() && scanningDrive_) return scanningDrive_->name;
    if (const auto drive = currentScanDrive()) return drive->name;
    if (volume_) return volume_->name;
    // The name the volume card gives the start-up volume when its own cannot be read.
    return VolumeCardFigures::fallbackTitle(words);
}

bool VelmoraAppState::showsDrive() const {
    if (isScanning()) return scanningDrive_.has_value();
    return currentScanDrive().has_value();
}

void VelmoraAppState::startDriveScan(const MountedVolume& volume) {
    if (VolumeEligibility::refusal(volume)) return;
    startScan({volume.path}, ScanRequest::automatic);
}

void VelmoraAppState::driveWillUnmount(const std::string& path) {
    if (!scanningDrive_ || scanningDrive_->path != path) return;
    if (!isScanning()) return;
    ejectedDuringScan = scanningDrive_->name;
    scanStop_.request_stop();
}

}  // namespace velmora
