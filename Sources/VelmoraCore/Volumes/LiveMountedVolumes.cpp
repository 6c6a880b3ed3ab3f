/*
 * Builds volumes by joining the mount table with facts about block devices. Each public reading
 * takes its own snapshot, finds the mount entries it needs in it and turns them into a volume, a
 * capacity or a yes or no. Nothing is kept between calls, so two calls may see different mount
 * tables, while the entries within one call come from a single reading.
 */
#include "Volumes/LiveMountedVolumes.hpp"

#include <sys/stat.h>

#include <algorithm>

#include "Volumes/MountRules.hpp"
#include "Volumes/TimeMachineDetection.hpp"

namespace velmora {

// One reading of the mount table. `all` keeps covered mounts for lookup by id, `visible` has one
// entry per mount point, and `startup` is worked out from the visible "/".
struct LiveMountedVolumes::Snapshot {
    std::vector<MountInfoEntry> all;
    std::vector<MountInfoEntry> visible;
    MountRules::StartupDisk startup;
};

namespace {

std::string lastComponent(const std::string& mountPoint) {
    if (mountPoint == "/") return "/";
    size_t slash = mountPoint.find_last_of('/');
    return slash == std::string::npos ? mountPoint : mountPoint.substr(slash + 1);
}

// "/" needs its own test: appending a slash would give "//", which ordinary paths do not start
// with.
bool isAtOrBelow(const std::string& path, const std::string& folder) {
    return folder == "/" || path == folder || path.rfind(folder + "/", 0) == 0;
}

// Mounts that must not be touched to read figures: an automount point would
// mount on the first look.
bool mayReadSpace(const MountInfoEntry& entry) {
    return entry.fileSystem != "autofs";
}

// The figures of a mount, read once more when the free blocks are missing: the
// used share is never guessed from the available space.
std::optional<FileSystemSpace> spaceOf(const MountTable& mounts, const std::string& mountPoint) {
    auto space = mounts.space(mountPoint);
    if (space && !space->freeBytes) space = mounts.space(mountPoint);
    return space;
}

}  // namespace

LiveMountedVolumes::LiveMountedVolumes() : LiveMountedVolumes(MountTable::system(), BlockDevices::system()) {}

LiveMountedVolumes::LiveMountedVolumes(std::shared_ptr<const MountTable> mounts,
                                       std::shared_ptr<const BlockDevices> devices)
    : mounts_(std::move(mounts)), devices_(std::move(devices)) {}

LiveMountedVolumes::Snapshot LiveMountedVolumes::snapshot() const {
    Snapshot snap;
    snap.all = mounts_->entries();
    snap.visible = MountRules::visibleMounts(snap.all);
    auto root = std::find_if(snap.visible.begin(), snap.visible.end(),
                             [](const MountInfoEntry& e) { return e.mountPoint == "/"; });
    // When "/" is absent, hidden (an overlay in a container, say) or a network mount, `startup`
    // keeps its defaults: no block device and no disks. StartupDisk::contains then decides by
    // whether a mount's own source is a block device.
    if (root != snap.visible.end() && !MountRules::isHidden(*root) && !MountRules::isNetwork(*root)) {
        BlockDeviceFacts facts = devices_->facts(root->source);
        snap.startup.rootOnBlockDevice = facts.isBlockDevice;
        snap.startup.wholeDisks = facts.wholeDisks;
    }
    return snap;
}

std::optional<MountInfoEntry> LiveMountedVolumes::entryHolding(const std::string& path,
                                                               const Snapshot& snap) const {
    // The id is searched in all entries, not just the visible ones, so the exact mount is found
    // even if it is covered. An id with no matching entry falls through to the path comparison
    // below.
    if (auto id = mounts_->mountId(path)) {
        for (const auto& e : snap.all) {
            if (e.mountId == *id) return e;
        }
    }
    // Without a mount id (an old kernel) the deepest visible mount point above
    // an existing path holds it.
    if (!mounts_->space(path)) return std::nullopt;
    // The longest match wins: for "/media/a/x", a mount at "/media/a" beats "/".
    const MountInfoEntry* best = nullptr;
    for (const auto& e : snap.visible) {
        if (isAtOrBelow(path, e.mountPoint) &&
            (best == nullptr || e.mountPoint.size() > best->mountPoint.size())) {
            best = &e;
        }
    }
    if (best == nullptr) return std::nullopt;
    return *best;
}

MountedVolume LiveMountedVolumes::makeVolume(const MountInfoEntry& entry, const Snapshot& snap) const {
    bool network = MountRules::isNetwork(entry);
    bool hidden = MountRules::isHidden(entry);
    // Shares and system mounts are never probed: a slow server or an
    // automount point must not stall the list.
    BlockDeviceFacts facts = network || hidden ? BlockDeviceFacts{} : devices_->facts(entry.source);
    // Only automount entries skip this step; shares and other hidden mounts still get their
    // figures.
    std::optional<FileSystemSpace> space =
        mayReadSpace(entry) ? spaceOf(*mounts_, entry.mountPoint) : std::nullopt;

    // An empty list means there is nothing to report, an absent one that no answer was obtained.
    // Shares and hidden mounts keep the empty lists, so skipping their probes does not count as a
    // failed check.
    std::optional<std::vector<std::string>> roles = std::vector<std::string>{};
    std::optional<std::vector<std::string>> markers = std::vector<std::string>{};
    if (!network && !hidden) {
        roles = facts.isBlockDevice ? std::optional<std::vector<std::string>>(std::vector<std::string>{})
                                    : std::nullopt;
        markers = TimeMachineDetection::readRootMarkers(entry.mountPoint);
    }
    // True only for a visible local mount whose source is not a block device and whose root
    // markers are absent.
    bool checkFailed = !roles && !markers && !network;
    // The arguments are positional with many adjacent flags, so their order must follow the
    // constructor: local, internal, ejectable, read-only, browsable, root file system, ignores
    // ownership. Missing figures become 0, and a total of 0 makes MountedVolume::capacity()
    // absent. A missing label falls back to the last part of the mount point.
    MountedVolume volume(entry.mountPoint, facts.label.value_or(lastComponent(entry.mountPoint)), facts.uuid,
                         entry.fileSystem, entry.source, !network, facts.isBlockDevice && !facts.isEjectable,
                         facts.isEjectable, entry.isReadOnly(), !hidden, snap.startup.contains(entry, facts),
                         false, space ? space->totalBytes : 0, space ? space->availableBytes : 0,
                         roles.value_or(std::vector<std::string>{}),
                         markers.value_or(std::vector<std::string>{}), checkFailed);
    // The constructor does not take these two, so they stay absent unless the space was read.
    if (space) {
        volume.freeBytes = space->freeBytes;
        volume.fileSystemId = space->fileSystemId;
    }
    return volume;
}

std::vector<MountedVolume> LiveMountedVolumes::volumes() const {
    // One snapshot serves the whole list, so every volume is judged against the same startup disk.
    Snapshot snap = snapshot();
    std::vector<MountedVolume> result;
    result.reserve(snap.visible.size());
    for (const auto& e : snap.visible) result.push_back(makeVolume(e, snap));
    return result;
}

std::optional<MountedVolume> LiveMountedVolumes::volume(const std::string& containing) const {
    return read(containing);
}

std::optional<MountedVolume> LiveMountedVolumes::read(const std::string& mountPath) const {
    Snapshot snap = snapshot();
    auto entry = entryHolding(mountPath, snap);
    if (!entry) return std::nullopt;
    return makeVolume(*entry, snap);
}

bool LiveMountedVolumes::isMountPoint(const std::string& path) const {
    Snapshot snap = snapshot();
    auto entry = entryHolding(path, snap);
    // The comparison is on the exact text: a folder inside a mount gives false, because the entry
    // holding it has a shorter mount point.
    return entry && entry->mountPoint == path;
}

std::optional<VolumeCapacity> LiveMountedVolumes::capacity(const std::string& path) const {
    Snapshot snap = snapshot();
    auto entry = entryHolding(path, snap);
    if (!entry || !mayReadSpace(*entry)) return std::nullopt;
    auto space = spaceOf(*mounts_, entry->mountPoint);
    // A total of 0 or less must leave here, because the clamp below needs its upper bound to be at
    // least 0.
    if (!space || space->totalBytes <= 0) return std::nullopt;
    // Label lookup is limited to local, visible mounts, as in makeVolume; the others are named
    // after their mount point.
    bool probe = !MountRules::isNetwork(*entry) && !MountRules::isHidden(*entry);
    std::optional<std::string> label = probe ? devices_->facts(entry->source).label : std::nullopt;
    // With a total of 100, an available figure of 120 is reported as 100 and one of -5 as 0. Free
    // bytes pass through unclamped.
    return VolumeCapacity{label.value_or(lastComponent(entry->mountPoint)), space->totalBytes,
                          std::clamp<std::int64_t>(space->availableBytes, 0, space->totalBytes), space->freeBytes};
}

std::optional<std::vector<std::string>> LiveMountedVolumes::readAPFSRoles(const std::string& device) {
    struct stat st {};
    // The leading slash is tested before stat, so a source such as "tmpfs" is not looked up
    // relative to the working directory.
    if (device.empty() || device[0] != '/' || stat(device.c_str(), &st) != 0 || !S_ISBLK(st.st_mode)) {
        return std::nullopt;
    }
    return std::vector<std::string>{};
}

// Folds "not a block device" into an empty list; use readAPFSRoles where that difference matters.
std::vector<std::string> LiveMountedVolumes::apfsRoles(const std::string& device) {
    return readAPFSRoles(device).value_or(std::vector<std::string>{});
}

}  // namespace velmora
