// Gradle's caches and daemons and Maven's local repository.
#pragma once

#include <string>
#include <vector>

#include "Intelligence/DevCacheDetector.hpp"

namespace velmora {

class GradleMavenDetector : public DevCacheDetector {
public:
    explicit GradleMavenDetector(std::string home);
    std::string name() const override { return "Gradle+Maven"; }
    ReclaimSafety defaultSafety() const override { return ReclaimSafety::auto_; }
    std::vector<DevCacheLocation> detect() const override;

private:
    std::string home_;
};

}  // namespace velmora
