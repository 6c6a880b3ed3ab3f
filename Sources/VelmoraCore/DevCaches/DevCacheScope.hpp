// Which detector findings belong to a scan. Detectors look in fixed places
// (the home folder's caches, tool folders) whatever the scan walked, so a
// scan of /usr would otherwise list the home folder's caches as its own and
// offer them for reclaiming. A finding counts only where the scan's roots
// hold it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "DevCaches/DetectorBase/DevCacheLocation.hpp"

namespace velmora::DevCacheScope {

// The locations at or inside one of `roots` (canonical paths); a location
// with members keeps the members the roots hold, with their sizes. A
// location that is no path (a container engine's parts) counts only for a
// scan of the home folder or of a folder in it, where the engine keeps its
// data. With no
// roots (a scan recorded before roots were kept) every location counts.
std::vector<DevCacheLocation> within(std::vector<DevCacheLocation> locations,
                                     const std::vector<std::string>& roots, std::string_view home);

}  // namespace velmora::DevCacheScope
