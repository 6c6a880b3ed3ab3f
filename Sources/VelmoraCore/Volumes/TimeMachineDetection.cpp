/*
 * Recognises Time Machine backups by three kinds of evidence: facts gathered about a volume, the
 * shape of a path, and marker files looked up on disk. readRootMarkers() collects the names that
 * signal() later weighs, so signal() itself does no file access. isInsideBackup() looks upwards
 * from a path through its parents, while backupStores() searches downwards from a folder, and both
 * rely on isBackupBundle(). The name lists below are shared by these checks and are compared
 * case-sensitively, except for extensions, which are lowercased first.
 */
#include "Volumes/TimeMachineDetection.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>

#include "Platform/PathComponents.hpp"
#include "Volumes/FolderListing.hpp"
#include "Volumes/MountedVolume.hpp"

namespace velmora::TimeMachineDetection {

const std::vector<std::string> rootMarkerNames{"Backups.backupdb", "com.apple.TimeMachine.MachineID.plist",
                                               "com.apple.TimeMachine.MachineID.bckup"};
const std::vector<std::string> snapshotMountRoots{"/Volumes/.timemachine",
                                                  "/Volumes/com.apple.TimeMachine.localsnapshots"};
const std::vector<std::string> backupBundleExtensions{"sparsebundle", "backupbundle"};
const std::vector<std::string> machineIDNames{"com.apple.TimeMachine.MachineID.plist",
                                              "com.apple.TimeMachine.MachineID.bckup"};
const std::vector<std::string> backupFolderSuffixes{"backup", "previous", "inprogress", "interrupted"};
const std::vector<std::string> neverDescendedExtensions{
    "app", "photoslibrary", "sparsebundle", "backupbundle", "sparseimage", "bundle", "framework"};

namespace {

constexpr size_t rootListingLimit = 2000;

bool contains(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Uses lstat, so a link counts as present even when its target is missing.
bool exists(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}

// A link to a folder is not a folder here, which keeps the downward search from leaving its tree
// or running in circles through links.
bool isDirectoryNoFollow(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string asLowercase(std::string text) {
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // bytes above 127 become where char is signed.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

// The first match decides which evidence is reported, not only whether there is some. Roles come
// first, then the mount path, then the markers from the most specific name to dated folders. A
// volume with role "Backup" and a Backups.backupdb folder therefore gives backupRole.
std::optional<TimeMachineSignal> signal(const std::vector<std::string>& roles,
                                        const std::vector<std::string>& rootMarkers,
                                        const std::string& mountPath) {
    for (const auto& role : roles) {
        std::string lower = asLowercase(role);
        if (lower == "backup") return TimeMachineSignal::backupRole;
        if (lower == "sidecar") return TimeMachineSignal::sidecarRole;
    }
    if (isSnapshotMountPath(mountPath)) return TimeMachineSignal::snapshotMount;
    if (contains(rootMarkers, "Backups.backupdb")) return TimeMachineSignal::backupDatabase;
    for (const auto& name : machineIDNames) {
        if (contains(rootMarkers, name)) return TimeMachineSignal::machineID;
    }
    if (std::any_of(rootMarkers.begin(), rootMarkers.end(), isBackupFolderName)) {
        return TimeMachineSignal::backupFolders;
    }
    return std::nullopt;
}

std::optional<TimeMachineSignal> signal(const MountedVolume& volume) {
    return signal(volume.apfsRoles, volume.rootMarkers, volume.path);
}

bool isSnapshotMountPath(const std::string& path) {
    return std::any_of(snapshotMountRoots.begin(), snapshotMountRoots.end(), [&](const std::string& root) {
        // The added slash keeps the match on whole components: "/Volumes/.timemachine/x" matches,
        // "/Volumes/.timemachine2" does not.
        return path == root || path.rfind(root + "/", 0) == 0;
    });
}

// Splits at the first dot, so "2024-01-31-120000.backup" gives a stamp of 4+1+2+1+2+1+6 = 17
// characters with dashes at indexes 4, 7 and 10. The other positions must be digits, but the date
// is not checked against a calendar. A second dot makes the suffix unknown and the name fails.
bool isBackupFolderName(const std::string& name) {
    size_t dot = name.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 >= name.size()) return false;
    std::string stamp = name.substr(0, dot);
    std::string suffix = name.substr(dot + 1);
    if (!contains(backupFolderSuffixes, suffix)) return false;
    if (stamp.size() != 17) return false;
    for (size_t i = 0; i < stamp.size(); ++i) {
        bool dash = i == 4 || i == 7 || i == 10;
        if (dash ? stamp[i] != '-' : !isDigit(stamp[i])) return false;
    }
    return true;
}

// The extension alone is not enough, since a sparse bundle can be an ordinary disk image; a
// machine id file directly inside must confirm it.
bool isBackupBundle(const std::string& path) {
    if (!contains(backupBundleExtensions, FolderListing::lowercasedExtension(path))) return false;
    return std::any_of(machineIDNames.begin(), machineIDNames.end(),
                       [&](const std::string& name) { return exists(path + "/" + name); });
}

bool isInsideBackup(const std::string& path) {
    if (isSnapshotMountPath(path)) return true;
    std::vector<std::string> parts = pathComponents(path);
    if (contains(parts, "Backups.backupdb")) return true;
    // Rebuilds the path one component at a time to test the parents as well as the path itself.
    // For "/Volumes/X/mac.sparsebundle/bands" the third prefix, "/Volumes/X/mac.sparsebundle", is
    // the one checked for a machine id file.
    std::string prefix;
    for (const auto& part : parts) {
        prefix += "/" + part;
        if (contains(backupBundleExtensions, FolderListing::lowercasedExtension(part)) &&
            isBackupBundle(prefix)) {
            return true;
        }
    }
    return false;
}

std::optional<std::vector<std::string>> readRootMarkers(const std::string& folder) {
    auto listing = FolderListing::names(folder, rootListingLimit);
    if (!listing) return std::nullopt;
    std::vector<std::string> found;
    // The fixed names are looked up by path, not in the listing, so the listing limit cannot hide
    // them. Dated folders have no fixed name and can be found through the listing alone.
    for (const auto& name : rootMarkerNames) {
        if (exists(FolderListing::child(folder, name))) found.push_back(name);
    }
    for (const auto& name : *listing) {
        if (isBackupFolderName(name)) found.push_back(name);
    }
    std::sort(found.begin(), found.end());
    return found;
}

// Turns an unreadable root into an empty list; use readRootMarkers() where "no markers" and "could
// not look" must stay apart.
std::vector<std::string> rootMarkers(const std::string& folder) {
    return readRootMarkers(folder).value_or(std::vector<std::string>{});
}

// Walks breadth first: level 1 examines the entries of root, level 2 those of its subfolders. A
// found store is recorded and not entered, and root itself is not tested.
std::vector<std::string> backupStores(const std::string& root, int depth, int limit) {
    std::vector<std::string> found;
    std::vector<std::string> frontier{root};
    long examined = 0;
    auto finish = [&] {
        std::sort(found.begin(), found.end());
        return found;
    };
    for (int level = 1; level <= depth && !frontier.empty(); ++level) {
        std::vector<std::string> next;
        for (const auto& folder : frontier) {
            auto listing = FolderListing::names(folder);
            if (!listing) continue;
            for (const auto& name : *listing) {
                // The count runs across all levels and includes plain files. With a limit of
                // 20000, entry 20001 ends the search and the stores found so far are returned,
                // sorted, with no sign that the search was cut short.
                if (++examined > limit) return finish();
                std::string path = FolderListing::child(folder, name);
                if (!isDirectoryNoFollow(path)) continue;
                if (name == "Backups.backupdb" || isBackupBundle(path)) {
                    found.push_back(path);
                } else if (!contains(neverDescendedExtensions, FolderListing::lowercasedExtension(name))) {
                    next.push_back(std::move(path));
                }
            }
        }
        frontier = std::move(next);
    }
    return finish();
}

}  // namespace velmora::TimeMachineDetection
