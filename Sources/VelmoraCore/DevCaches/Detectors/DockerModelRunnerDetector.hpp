// Docker Model Runner's model store: one row per model, sized by the blobs
// only that model uses and removed with `docker model rm`. Blobs shared with
// other models count toward no row; the note names their size as staying.
// Reads files only; starts no process.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "DevCaches/DetectorBase/DetectorEnvironment.hpp"
#include "DevCaches/DetectorBase/DevCacheDetector.hpp"

namespace velmora {

class DockerModelRunnerDetector : public DevCacheDetector {
public:
    static constexpr int64_t weightThreshold = 100'000'000;  // strictly above counts
    static const std::vector<std::string>& executableCandidates();

    struct Model {
        std::string id;
        std::vector<std::string> tags;
        std::vector<std::string> files;
        bool operator==(const Model&) const = default;
    };

    explicit DockerModelRunnerDetector(DetectorEnvironment environment);

    std::string name() const override { return "DockerModels"; }
    ReclaimSafety defaultSafety() const override { return ReclaimSafety::confirm; }
    std::vector<DevCacheLocation> detect() const override;

    // "MODELS_PATH" when set, else .docker/models in the home folder.
    std::string storeFolder() const;
    std::optional<std::vector<Model>> readIndex() const;
    std::optional<std::string> resolveExecutable() const;
    // folder/algorithm/digest for a reference "algorithm:digest" made of
    // letters and digits only; nothing otherwise.
    static std::optional<std::string> objectURL(const std::string& reference, const std::string& folder);

private:
    DetectorEnvironment env_;
};

}  // namespace velmora
