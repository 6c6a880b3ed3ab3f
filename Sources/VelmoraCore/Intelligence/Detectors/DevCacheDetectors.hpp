// The standard list of developer-cache detectors, in their fixed order. The
// tool-cache detectors are bound to the process's home folder and the shared
// tool locator whatever environment is passed.
#pragma once

#include "Intelligence/DevCacheDetector.hpp"
#include "Intelligence/Detectors/DetectorEnvironment.hpp"

namespace velmora::DevCacheDetectors {

DevCacheDetectorList standard(const DetectorEnvironment& environment);

}  // namespace velmora::DevCacheDetectors
