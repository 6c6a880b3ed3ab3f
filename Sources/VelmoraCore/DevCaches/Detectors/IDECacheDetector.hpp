// JetBrains and VS Code caches, which the editors rebuild.
#pragma once

#include <string>
#include <vector>

#include "DevCaches/DetectorBase/DevCacheDetector.hpp"
#include "Platform/PlatformPathRules.hpp"

namespace velmora {

class IDECacheDetector : public DevCacheDetector {
public:
    // Caches are looked for at the table's places; the XDG folders are this
    // process's, as the tool itself reads them.
    explicit IDECacheDetector(std::string home, const PlatformPathRules& rules = PlatformPathRules::system());
    std::string name() const override { return "IDECache"; }
    ReclaimSafety defaultSafety() const override { return ReclaimSafety::auto_; }
    std::vector<DevCacheLocation> detect() const override;

private:
    std::string home_;
    const PlatformPathRules* rules_;
};

}  // namespace velmora
