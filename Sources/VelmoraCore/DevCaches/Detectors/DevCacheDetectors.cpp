/*
 * Builds the full list of detectors from one environment, so they share its home folder, tool
 * locator and path rules. Building the list runs no detect(); the caller does that later, through
 * the common base class.
 */
#include "Intelligence/Detectors/DevCacheDetectors.hpp"

#include "Intelligence/Agents/ClaudeCodeDetector.hpp"
#include "Intelligence/Agents/CodexDetector.hpp"
#include "Intelligence/Agents/CursorDetector.hpp"
#include "Intelligence/Agents/GeminiCLIDetector.hpp"
#include "Intelligence/Detectors/CargoGoDetector.hpp"
#include "Intelligence/Detectors/DockerModelRunnerDetector.hpp"
#include "Intelligence/Detectors/GradleMavenDetector.hpp"
#include "Intelligence/Detectors/HomebrewDetector.hpp"
#include "Intelligence/Detectors/HuggingFaceDetector.hpp"
#include "Intelligence/Detectors/IDECacheDetector.hpp"
#include "Intelligence/Detectors/LMStudioDetector.hpp"
#include "Intelligence/Detectors/NodeDetector.hpp"
#include "Intelligence/Detectors/OllamaDetector.hpp"
#include "Intelligence/Detectors/XcodeDetector.hpp"
#include "Intelligence/Docker/DockerDetector.hpp"

namespace velmora::DevCacheDetectors {

// The list may be used long after this call, but CargoGoDetector keeps a pointer to the rules, so
// the object behind environment.pathRules must live as long as the list.
DevCacheDetectorList standard(const DetectorEnvironment& environment) {
    const std::string& home = environment.home;
    const ToolLocator& locator = environment.locator();
    // Dereferenced without a check: the environment must come with its path rules set.
    const PlatformPathRules& rules = *environment.pathRules;
    // The numbers given to the Claude Code and Codex detectors are the same ones
    // AgentLeftoverRecheck uses; change them in both places, or the recheck judges an item by
    // other limits than the scan that found it. The Cursor detector appears twice, once per
    // editor, as its class handles a single editor at a time.
    return {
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
}

}  // namespace velmora::DevCacheDetectors
