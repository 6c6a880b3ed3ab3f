/*
 * Classifies mount entries from their type, source and mount point alone, without touching the
 * file system. Hidden mounts are the union of the pseudo types and the system folders, and the
 * startup-disk test builds on that. Stacked mounts are reduced to one entry per mount point.
 */
#include "Volumes/MountRules.hpp"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "Volumes/MountedVolume.hpp"

namespace velmora::MountRules {

namespace {

// The slash makes the match end at a component: "/run" covers "/run/user" but not "/runtime".
bool isAtOrBelowFolder(const std::string& path, const std::string& folder) {
    return path == folder || path.rfind(folder + "/", 0) == 0;
}

std::string lowercased(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

bool isNetwork(const MountInfoEntry& entry) {
    if (MountedVolume::networkFileSystems().count(lowercased(entry.fileSystem)) > 0) return true;
    const std::string& source = entry.source;
    if (source.rfind("//", 0) == 0) return true;
    // "host:/export" matches. Requiring a first character other than "/" keeps a local source path
    // that contains ":/" from counting as a share.
    return !source.empty() && source[0] != '/' && source.find(":/") != std::string::npos;
}

bool isPseudoFileSystem(const std::string& fileSystem) {
    static const std::set<std::string> names{
        "proc",        "sysfs",   "devtmpfs", "devpts",    "cgroup",   "cgroup2",  "securityfs", "debugfs",
        "tracefs",     "bpf",     "mqueue",   "hugetlbfs", "pstore",   "configfs", "fusectl",    "autofs",
        "binfmt_misc", "overlay", "tmpfs",    "ramfs",     "efivarfs", "nsfs",     "rpc_pipefs", "selinuxfs"};
    return names.count(lowercased(fileSystem)) > 0;
}

bool isUnderSystemFolder(const std::string& mountPoint) {
    // "/run/media/ann/USB" is not a system folder, while "/run/user/1000" is.
    if (isAtOrBelowFolder(mountPoint, "/run")) return !isAtOrBelowFolder(mountPoint, "/run/media");
    for (const char* folder : {"/proc", "/sys", "/dev", "/snap"}) {
        if (isAtOrBelowFolder(mountPoint, folder)) return true;
    }
    return false;
}

bool isHidden(const MountInfoEntry& entry) {
    return isPseudoFileSystem(entry.fileSystem) || isUnderSystemFolder(entry.mountPoint);
}

std::vector<MountInfoEntry> visibleMounts(const std::vector<MountInfoEntry>& entries) {
    // A mount stacked on another one at the same point has the lower one as
    // its parent; the one that no other mount at its point sits on is on top.
    std::map<std::string, std::vector<const MountInfoEntry*>> byPoint;
    // The map sorts by path, so first-seen order is kept separately. The groups point into
    // `entries`, which must not change while they are used.
    std::vector<std::string> order;
    for (const auto& e : entries) {
        auto& group = byPoint[e.mountPoint];
        if (group.empty()) order.push_back(e.mountPoint);
        group.push_back(&e);
    }
    std::vector<MountInfoEntry> result;
    for (const auto& point : order) {
        const auto& group = byPoint[point];
        // With id 40 (parent 30) and id 50 (parent 40) at one point, 40 is covered and 50 is
        // chosen. If several are uncovered the last listed wins, and if none is, the last entry
        // stays.
        const MountInfoEntry* top = group.back();
        for (const MountInfoEntry* candidate : group) {
            bool covered = std::any_of(group.begin(), group.end(), [&](const MountInfoEntry* other) {
                return other != candidate && other->parentId == candidate->mountId;
            });
            if (!covered) top = candidate;
        }
        result.push_back(*top);
    }
    return result;
}

bool StartupDisk::contains(const MountInfoEntry& entry, const BlockDeviceFacts& facts) const {
    if (entry.mountPoint == "/" || isHidden(entry)) return true;
    if (!rootOnBlockDevice) return !facts.isBlockDevice;
    // One shared disk is enough, so another partition on the disk of "/" counts as startup. A
    // mount with no known whole disk does not match.
    return std::any_of(facts.wholeDisks.begin(), facts.wholeDisks.end(),
                       [&](const std::string& disk) { return wholeDisks.count(disk) > 0; });
}

}  // namespace velmora::MountRules
