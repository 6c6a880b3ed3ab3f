// A developer-cache detector: looks at one tool's data and returns what can
// be reclaimed. detect() may take long and may throw; the engine logs a
// failure and goes on with the next detector.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "DevCaches/DetectorBase/DevCacheLocation.hpp"
#include "Model/ReclaimSafety.hpp"

namespace velmora {

class DevCacheDetector {
public:
    virtual ~DevCacheDetector() = default;
    virtual std::string name() const = 0;
    virtual ReclaimSafety defaultSafety() const = 0;
    virtual std::vector<DevCacheLocation> detect() const = 0;
};

using DevCacheDetectorList = std::vector<std::shared_ptr<const DevCacheDetector>>;

}  // namespace velmora
