// JetBrains and VS Code caches, which the editors rebuild.
#pragma once

#include <string>
#include <vector>

#include "Intelligence/DevCacheDetector.hpp"

namespace velmora {

class IDECacheDetector : public DevCacheDetector {
public:
    explicit IDECacheDetector(std::string home);
    std::string name() const override { return "IDECache"; }
    ReclaimSafety defaultSafety() const override { return ReclaimSafety::auto_; }
    std::vector<DevCacheLocation> detect() const override;

private:
    std::string home_;
};

}  // namespace velmora
