// Xcode's build products, device support files, archives and simulators under
// ~/Library/Developer.
#pragma once

#include <string>
#include <vector>

#include "Intelligence/DevCacheDetector.hpp"

namespace velmora {

class XcodeDetector : public DevCacheDetector {
public:
    explicit XcodeDetector(std::string home);
    std::string name() const override { return "Xcode"; }
    ReclaimSafety defaultSafety() const override { return ReclaimSafety::auto_; }
    std::vector<DevCacheLocation> detect() const override;

private:
    std::string home_;
};

}  // namespace velmora
