// npm, Yarn and pnpm package caches, cleaned by their tools when installed.
#pragma once

#include <string>
#include <vector>

#include "Intelligence/DevCacheDetector.hpp"
#include "Platform/ToolLocator.hpp"

namespace velmora {

class NodeDetector : public DevCacheDetector {
public:
    NodeDetector(std::string home, ToolLocator locator);
    std::string name() const override { return "Node"; }
    ReclaimSafety defaultSafety() const override { return ReclaimSafety::auto_; }
    std::vector<DevCacheLocation> detect() const override;

private:
    std::string home_;
    ToolLocator locator_;
};

}  // namespace velmora
