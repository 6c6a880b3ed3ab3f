/*
 * Decides which single external drive a set of scan roots lies on. Each root is matched against
 * the mounted drives first, then against the folders where drives get mounted, so an unplugged
 * drive can still be named. All roots must agree on one mount path, or there is no answer.
 */
#include "Volumes/ScanDriveResolver.hpp"

#include "Platform/PathComponents.hpp"

namespace velmora::ScanDriveResolver {

namespace {

// The result points into the caller's volume list and is valid only as long as that list is
// unchanged.
const MountedVolume* holdingVolume(const std::vector<const MountedVolume*>& drives, const std::string& path) {
    const MountedVolume* best = nullptr;
    for (const MountedVolume* v : drives) {
        bool holds = v->path == path || path.rfind(v->path + "/", 0) == 0;
        if (holds && (best == nullptr || v->path.size() > best->path.size())) best = v;
    }
    return best;
}

enum class Unmounted { notADriveFolder, noDrive, drive };

// A root in a folder where drives are mounted, whose drive is not mounted
// now: the drive is named after the folder it was mounted at.
Unmounted unmountedDrive(const std::string& root, const PlatformPathRules& rules, ScanDrive& out) {
    for (const auto& place : rules.driveFolders) {
        if (root.rfind(place.folder + "/", 0) != 0) continue;
        std::vector<std::string> parts =
            pathComponents(std::string_view(root).substr(place.folder.size() + 1));
        // With folder "/media" and `perUser` set, "/media/ann/USB/Photos" takes index 1: name
        // "USB", mount path "/media/ann/USB". Without `perUser` the first part is the name.
        size_t nameIndex = place.perUser ? 1 : 0;
        // The first place that contains the root decides; a root too short to name a drive, or a
        // dotted name, ends the search.
        if (parts.size() <= nameIndex || parts[nameIndex][0] == '.') return Unmounted::noDrive;
        std::string mountPath = place.folder;
        for (size_t i = 0; i <= nameIndex; ++i) mountPath += "/" + parts[i];
        out = ScanDrive{parts[nameIndex], mountPath, std::nullopt};
        return Unmounted::drive;
    }
    return Unmounted::notADriveFolder;
}

}  // namespace

std::optional<ScanDrive> drive(const std::vector<std::string>& rootPaths,
                               const std::vector<MountedVolume>& mounted, const std::string& home,
                               const PlatformPathRules& rules) {
    if (rootPaths.empty()) return std::nullopt;
    std::vector<const MountedVolume*> drives;
    for (const auto& v : mounted) {
        if (!v.isBootOrSystem()) drives.push_back(&v);
    }
    // Null when home lies on the startup disk, since boot and system volumes were filtered out
    // above.
    const MountedVolume* homeVolume = holdingVolume(drives, home);

    std::optional<ScanDrive> result;
    for (const auto& root : rootPaths) {
        ScanDrive candidate;
        if (const MountedVolume* v = holdingVolume(drives, root)) {
            // A drive that also holds the home folder is not treated as external.
            if (homeVolume != nullptr && homeVolume->path == v->path) return std::nullopt;
            candidate = ScanDrive{v->name, v->path, *v};
        } else if (unmountedDrive(root, rules, candidate) != Unmounted::drive) {
            return std::nullopt;
        }
        // Mount paths are compared, not names, so two drives that share a label stay distinct.
        if (result && result->mountPath != candidate.mountPath) return std::nullopt;
        result = std::move(candidate);
    }
    return result;
}

}  // namespace velmora::ScanDriveResolver
