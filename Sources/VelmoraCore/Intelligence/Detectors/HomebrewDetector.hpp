// Homebrew's downloads, cleaned with brew cleanup.
#pragma once

#include <string>
#include <vector>

#include "Intelligence/DevCacheDetector.hpp"
#include "Platform/ToolLocator.hpp"

namespace velmora {

class HomebrewDetector : public DevCacheDetector {
public:
    HomebrewDetector(std::string home, ToolLocator locator);
    std::string name() const override { return "Homebrew"; }
    // detect() does not call this but names the same level itself, so a change here must be
    // repeated there.
    ReclaimSafety defaultSafety() const override { return ReclaimSafety::auto_; }
    // Lists the folder below the home folder first.
    std::vector<DevCacheLocation> detect() const override;

private:
    std::string home_;
    ToolLocator locator_;
};

}  // namespace velmora
