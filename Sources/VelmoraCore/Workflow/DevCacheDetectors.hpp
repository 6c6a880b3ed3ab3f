// The standard list of developer-cache detectors, in their fixed order, less
// those for what the system lacks (Xcode on Linux).
// Docker and the tool-cache detectors look at the process's home folder
// whatever environment is passed, and find tools with the environment's
// locator; the agent and model-store detectors see only the environment.
#pragma once

#include "DevCaches/DetectorBase/DetectorEnvironment.hpp"
#include "DevCaches/DetectorBase/DevCacheDetector.hpp"

namespace velmora::DevCacheDetectors {

DevCacheDetectorList standard(const DetectorEnvironment& environment);

}  // namespace velmora::DevCacheDetectors
