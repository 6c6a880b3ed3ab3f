// Measures developer-cache sources for the watch rules: from a scan's stored
// rows, or live by running the sources' detectors now. Only ten sources are
// cheap enough to run live, and a run over three seconds counts as slow (the
// engine then measures that source from scans only).
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "DevCaches/DetectorBase/DevCacheDetector.hpp"
#include "Model/Date.hpp"
#include "Model/DevCacheRecord.hpp"

namespace velmora::WatchRuleMeasure {

struct LiveReading {
    std::int64_t bytes = 0;  // the source's locations found now, added up
    int rows = 0;            // how many locations
    double seconds = 0;      // from before the detector ran to after its results were summed

    bool isSlow() const;
    bool operator==(const LiveReading&) const = default;
};

using Clock = std::function<Date()>;

inline constexpr double slowRunLimit = 3.0;  // seconds; exactly 3 is not slow
inline const std::set<std::string, std::less<>> liveSources{
    "DockerModels", "Ollama", "HuggingFace", "LMStudio", "Homebrew",
    "ClaudeCode",   "Codex",  "Cursor",      "VSCode",   "GeminiCLI"};

// Bytes per detector name over rows of every tier; negative sizes count as 0.
std::map<std::string, std::int64_t> scanBytes(const std::vector<DevCacheRecord>& records);
// Whether a live read may run now: not in a power-saving mode, not on battery.
bool allowsLiveRead(bool lowPowerMode, bool onBattery);
// Runs, one after another on this thread, the detectors of the wanted
// live-capable sources that are not skipped. A detector that fails gives its
// source no reading.
std::map<std::string, LiveReading> live(const std::set<std::string>& sources,
                                        const std::set<std::string>& skip,
                                        const DevCacheDetectorList& detectors, const Clock& clock = {});

}  // namespace velmora::WatchRuleMeasure
