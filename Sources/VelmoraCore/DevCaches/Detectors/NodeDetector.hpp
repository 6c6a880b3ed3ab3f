// npm, Yarn and pnpm package caches, cleaned by their tools when installed.
#pragma once

#include <string>
#include <vector>

#include "DevCaches/DetectorBase/DevCacheDetector.hpp"
#include "Platform/PlatformPathRules.hpp"
#include "Platform/ToolLocator.hpp"

namespace velmora {

class NodeDetector : public DevCacheDetector {
public:
    // Caches are looked for at the table's places; the XDG folders are this
    // process's, as the tool itself reads them.
    NodeDetector(std::string home, ToolLocator locator,
                 const PlatformPathRules& rules = PlatformPathRules::system());
    std::string name() const override { return "Node"; }
    ReclaimSafety defaultSafety() const override { return ReclaimSafety::auto_; }
    std::vector<DevCacheLocation> detect() const override;

private:
    std::string home_;
    ToolLocator locator_;
    const PlatformPathRules* rules_;
};

}  // namespace velmora
