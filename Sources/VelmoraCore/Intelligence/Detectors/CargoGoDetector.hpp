// The Cargo registry and git checkouts, and Go's module cache.
#pragma once

#include <string>
#include <vector>

#include "Intelligence/DevCacheDetector.hpp"
#include "Platform/ToolLocator.hpp"

namespace velmora {

class CargoGoDetector : public DevCacheDetector {
public:
    CargoGoDetector(std::string home, ToolLocator locator);
    std::string name() const override { return "Cargo+Go"; }
    ReclaimSafety defaultSafety() const override { return ReclaimSafety::auto_; }
    std::vector<DevCacheLocation> detect() const override;

private:
    std::string home_;
    ToolLocator locator_;
};

}  // namespace velmora
