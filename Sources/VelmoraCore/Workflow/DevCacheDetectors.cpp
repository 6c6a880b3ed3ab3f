/*
 * Creates the whole detector list first and filters it afterwards, so that one catalogue check
 * decides availability for every entry. The home folder, tool locator and path rules all come from
 * the environment passed in; some detectors get these parts separately, while others take the
 * whole environment.
 */
#include "Workflow/DevCacheDetectors.hpp"

#include "DevCaches/AIToolCaches/ClaudeCodeDetector.hpp"
#include "DevCaches/AIToolCaches/CodexDetector.hpp"
#include "DevCaches/AIToolCaches/CursorDetector.hpp"
#include "DevCaches/AIToolCaches/GeminiCLIDetector.hpp"
#include "DevCaches/Detectors/CargoGoDetector.hpp"
#include "DevCaches/Detectors/DockerModelRunnerDetector.hpp"
#include "DevCaches/Detectors/GradleMavenDetector.hpp"
#include "DevCaches/Detectors/HomebrewDetector.hpp"
#include "DevCaches/Detectors/HuggingFaceDetector.hpp"
#include "DevCaches/Detectors/IDECacheDetector.hpp"
#include "DevCaches/Detectors/LMStudioDetector.hpp"
#include "DevCaches/Detectors/NodeDetector.hpp"
#include "DevCaches/Detectors/OllamaDetector.hpp"
#include "DevCaches/Detectors/XcodeDetector.hpp"
#include "DevCaches/DevCacheDetectorCatalog.hpp"
#include "Docker/DockerDetector.hpp"

namespace velmora::DevCacheDetectors {

// The environment's pathRules is dereferenced without a check, so it has to be set before this
// call.
DevCacheDetectorList standard(const DetectorEnvironment& environment) {
    const std::string& home = environment.home;
    const ToolLocator& locator = environment.locator();
    const PlatformPathRules& rules = *environment.pathRules;
    // The order written here is the order of the result, since the filter below keeps the
    // remaining entries in sequence. CursorDetector appears twice, once for each editor it is
    // given.
    DevCacheDetectorList list{
        std::make_shared<DockerDetector>(home, locator, std::nullopt, rules),
        std::make_shared<XcodeDetector>(home, rules),
        std::make_shared<NodeDetector>(home, locator, rules),
        std::make_shared<HomebrewDetector>(home, locator, rules),
        std::make_shared<CargoGoDetector>(home, locator, rules),
        std::make_shared<GradleMavenDetector>(home, rules),
        std::make_shared<IDECacheDetector>(home, rules),
        std::make_shared<ClaudeCodeDetector>(environment, 30),
        std::make_shared<CodexDetector>(environment, 30, 20, 500'000'000),
        std::make_shared<CursorDetector>(CursorDetector::Editor::cursor, environment),
        std::make_shared<CursorDetector>(CursorDetector::Editor::vsCode, environment),
        std::make_shared<OllamaDetector>(environment),
        std::make_shared<HuggingFaceDetector>(environment),
        std::make_shared<LMStudioDetector>(environment),
        std::make_shared<GeminiCLIDetector>(environment, 30),
        std::make_shared<DockerModelRunnerDetector>(environment),
    };
    // A detector for what the system lacks (Xcode on Linux) is not run, and
    // its name is not a detector's there.
    std::erase_if(list, [&](const auto& detector) {
        // True removes the entry, hence the negation. Availability is looked up by the detector's
        // own name under the environment's rules, so a name the catalogue does not accept for
        // those rules drops out here.
        return !DevCacheDetectorCatalog::isAvailable(detector->name(), rules);
    });
    return list;
}

}  // namespace velmora::DevCacheDetectors
