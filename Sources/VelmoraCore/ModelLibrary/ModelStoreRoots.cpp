#include "ModelLibrary/ModelStoreRoots.hpp"

#include <chrono>
#include <cstdlib>
#include <memory>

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

namespace {

bool isRootOnly(std::string_view folder) {
    return folder.find_first_not_of('/') == std::string_view::npos;
}

// The real path of an existing folder or file; nothing when it cannot be resolved.
std::optional<std::string> realPath(const std::string& path) {
    std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
    if (!resolved) return std::nullopt;
    return std::string(resolved.get());
}

// The path with its parent folder's links resolved and its own name kept, so
// a link at the path itself is not followed; nothing when the parent cannot
// be resolved.
std::optional<std::string> realPlace(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    const auto slash = path.rfind('/');
    if (slash == std::string_view::npos || slash + 1 == path.size()) return std::nullopt;
    const auto parent = realPath(slash == 0 ? std::string("/") : std::string(path.substr(0, slash)));
    if (!parent) return std::nullopt;
    return (*parent == "/" ? std::string() : *parent) + "/" + std::string(path.substr(slash + 1));
}

}  // namespace

std::optional<ModelTool> holding(std::string_view path, const std::vector<ModelStoreRoot>& roots) {
    for (const auto& root : roots) {
        // A root of "/" would hold every path: it holds none.
        if (isRootOnly(root.path)) continue;
        if (PathWithin::inside(path, root.path)) return root.tool;
    }
    return std::nullopt;
}

std::optional<ModelTool> storing(std::string_view path, const std::vector<ModelStoreRoot>& roots) {
    std::vector<std::string> places{std::string(path)};
    if (auto real = realPlace(path); real && *real != path) places.push_back(std::move(*real));
    for (const auto& root : roots) {
        if (isRootOnly(root.path)) continue;
        std::vector<std::string> folders{root.path};
        if (auto real = realPath(root.path); real && *real != root.path && !isRootOnly(*real))
            folders.push_back(std::move(*real));
        for (const auto& place : places) {
            for (const auto& folder : folders) {
                if (PathWithin::atOrInside(place, folder)) return root.tool;
            }
        }
    }
    return std::nullopt;
}

}  // namespace velmora::ModelStoreRoots
