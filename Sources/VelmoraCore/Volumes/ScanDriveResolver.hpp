// Which drive a scan targets, from its root paths alone: none for a scan of
// the startup disk (or of a home folder that lives on another volume).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Platform/PlatformPathRules.hpp"
#include "Volumes/ScanDrive.hpp"

namespace velmora::ScanDriveResolver {

std::optional<ScanDrive> drive(const std::vector<std::string>& rootPaths,
                               const std::vector<MountedVolume>& mounted, const std::string& home,
                               const PlatformPathRules& rules = PlatformPathRules::system());

}  // namespace velmora::ScanDriveResolver
