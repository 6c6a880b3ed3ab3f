// Homebrew's downloads, cleaned with brew cleanup.
#pragma once

#include <string>
#include <vector>

#include "Action/ToolLocator.hpp"
#include "Intelligence/DevCacheDetector.hpp"

namespace velmora {

class HomebrewDetector : public DevCacheDetector {
public:
    HomebrewDetector(std::string home, ToolLocator locator);
    std::string name() const override { return "Homebrew"; }
    ReclaimSafety defaultSafety() const override { return ReclaimSafety::auto_; }
    std::vector<DevCacheLocation> detect() const override;

private:
    std::string home_;
    ToolLocator locator_;
};

}  // namespace velmora
