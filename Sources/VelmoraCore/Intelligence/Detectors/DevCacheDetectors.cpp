#include "Intelligence/Detectors/DevCacheDetectors.hpp"

#include "Intelligence/Detectors/CargoGoDetector.hpp"
#include "Intelligence/Detectors/DetectorUtil.hpp"
#include "Intelligence/Detectors/GradleMavenDetector.hpp"
#include "Intelligence/Detectors/HomebrewDetector.hpp"
#include "Intelligence/Detectors/IDECacheDetector.hpp"
#include "Intelligence/Detectors/NodeDetector.hpp"
#include "Intelligence/Detectors/XcodeDetector.hpp"

namespace velmora::DevCacheDetectors {

DevCacheDetectorList standard(const DetectorEnvironment& /*environment*/) {
    // Docker and the agent and model-store detectors are not in this build;
    // they take their places around the tool caches when they arrive.
    const std::string& home = DetectorUtil::homeDir();
    const ToolLocator& locator = ToolLocator::system();
    return {
        std::make_shared<XcodeDetector>(),
        std::make_shared<NodeDetector>(home, locator),
        std::make_shared<HomebrewDetector>(home, locator),
        std::make_shared<CargoGoDetector>(home, locator),
        std::make_shared<GradleMavenDetector>(),
        std::make_shared<IDECacheDetector>(home),
    };
}

}  // namespace velmora::DevCacheDetectors
