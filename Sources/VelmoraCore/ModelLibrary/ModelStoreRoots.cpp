#include "ModelLibrary/ModelStoreRoots.hpp"

#include <chrono>

#include "DevCaches/Detectors/DockerModelRunnerDetector.hpp"
#include "DevCaches/Detectors/HuggingFaceDetector.hpp"
#include "DevCaches/Detectors/LMStudioDetector.hpp"
#include "DevCaches/Detectors/OllamaDetector.hpp"
#include "Platform/PathWithin.hpp"

namespace velmora::ModelStoreRoots {

std::vector<ModelStoreRoot> of(const DetectorEnvironment& environment) {
    std::vector<ModelStoreRoot> roots{{ModelTool::ollama, OllamaDetector(environment).modelsFolder()}};
    const LMStudioDetector lmStudio(environment);
    // A models folder too broad to list is no store either.
    if (auto folder = lmStudio.modelsRoot(); folder && !lmStudio.isTooBroad(*folder))
        roots.push_back({ModelTool::lmStudio, *folder});
    roots.push_back({ModelTool::huggingFace, HuggingFaceDetector(environment).hubRoot()});
    roots.push_back({ModelTool::dockerModels, DockerModelRunnerDetector(environment).storeFolder()});
    return roots;
}

std::vector<ModelStoreRoot> forHome(const std::string& home) {
    return of(DetectorEnvironment(home, DetectorEnvironment::processVariables(),
                                  std::chrono::system_clock::now(), "/tmp", 0));
}

std::optional<ModelTool> holding(std::string_view path, const std::vector<ModelStoreRoot>& roots) {
    for (const auto& root : roots) {
        // A root of "/" would hold every path: it holds none.
        if (root.path.find_first_not_of('/') == std::string::npos) continue;
        if (PathWithin::inside(path, root.path)) return root.tool;
    }
    return std::nullopt;
}

}  // namespace velmora::ModelStoreRoots
