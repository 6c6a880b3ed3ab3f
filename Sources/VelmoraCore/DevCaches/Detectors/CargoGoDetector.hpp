// The Cargo registry and git checkouts, and Go's module cache.
#pragma once

#include <string>
#include <vector>

#include "DevCaches/DetectorBase/DevCacheDetector.hpp"
#include "Platform/PlatformPathRules.hpp"
#include "Platform/ToolLocator.hpp"

namespace velmora {

class CargoGoDetector : public DevCacheDetector {
public:
    // Caches are looked for at the table's places; the XDG folders are this
    // process's, as the tool itself reads them.
    CargoGoDetector(std::string home, ToolLocator locator,
                    const PlatformPathRules& rules = PlatformPathRules::system());
    std::string name() const override { return "Cargo+Go"; }
    ReclaimSafety defaultSafety() const override { return ReclaimSafety::auto_; }
    std::vector<DevCacheLocation> detect() const override;

private:
    std::string home_;
    ToolLocator locator_;
    const PlatformPathRules* rules_;
};

}  // namespace velmora
