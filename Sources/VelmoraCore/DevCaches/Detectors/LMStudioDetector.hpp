// LM Studio's downloaded models, one row per model folder (or loose weight
// file) grouped by publisher, and its application caches. Reads the file
// system only; every row is moved to the Trash when a plan runs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "DevCaches/DetectorBase/DetectorEnvironment.hpp"
#include "DevCaches/DetectorBase/DevCacheDetector.hpp"

namespace velmora {

class LMStudioDetector : public DevCacheDetector {
public:
    static constexpr int64_t weightThreshold = 50'000'000;

    explicit LMStudioDetector(DetectorEnvironment environment);

    std::string name() const override { return "LMStudio"; }
    ReclaimSafety defaultSafety() const override { return ReclaimSafety::confirm; }
    std::vector<DevCacheLocation> detect() const override;

    // The folder the home pointer names, else .lmstudio or .cache/lm-studio.
    std::optional<std::string> lmHome() const;
    // The settings' "downloadsFolder" when it names a folder, else the home's "models".
    std::optional<std::string> modelsRoot() const;

    // "gguf", "safetensors", "bin", "mlx", "npz" (compared in lower case).
    static bool isWeightFile(const std::string& path);
    // A models folder that is the root, the home folder or above it.
    bool isTooBroad(const std::string& folder) const;

private:
    std::optional<DevCacheLocation> modelRecord(const std::string& entry, const std::string& label) const;
    std::vector<std::string> weightFiles(const std::string& folder) const;

    DetectorEnvironment env_;
};

}  // namespace velmora
