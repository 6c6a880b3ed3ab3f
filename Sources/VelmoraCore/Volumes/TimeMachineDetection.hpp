// Cheap evidence that a volume is, or a path lies inside, a Time Machine
// backup, and a bounded search for backup stores below a folder of a drive.
// Velmora never reads backups: they hold other users' files and every past
// version.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Volumes/TimeMachineSignal.hpp"

namespace velmora {

struct MountedVolume;

namespace TimeMachineDetection {

extern const std::vector<std::string> rootMarkerNames;
extern const std::vector<std::string> snapshotMountRoots;
extern const std::vector<std::string> backupBundleExtensions;
extern const std::vector<std::string> machineIDNames;
extern const std::vector<std::string> backupFolderSuffixes;
extern const std::vector<std::string> neverDescendedExtensions;

std::optional<TimeMachineSignal> signal(const std::vector<std::string>& roles,
                                        const std::vector<std::string>& rootMarkers,
                                        const std::string& mountPath);
std::optional<TimeMachineSignal> signal(const MountedVolume& volume);

bool isSnapshotMountPath(const std::string& path);
// "2024-01-31-120000.backup" and its siblings.
bool isBackupFolderName(const std::string& name);
bool isInsideBackup(const std::string& path);
bool isBackupBundle(const std::string& path);

// Marker names found at a volume root; absent when the root cannot be listed.
std::optional<std::vector<std::string>> readRootMarkers(const std::string& folder);
std::vector<std::string> rootMarkers(const std::string& folder);

// Backup stores at most `depth` levels below `root`, examining at most `limit`
// entries; sorted ascending.
std::vector<std::string> backupStores(const std::string& root, int depth, int limit);

}  // namespace TimeMachineDetection

}  // namespace velmora
