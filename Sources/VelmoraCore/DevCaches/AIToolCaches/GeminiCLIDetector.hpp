// Gemini CLI's per-project leftovers under its tmp folder: chats, logs and
// checkpoints past the retention age; the newest chat of each project stays,
// and Gemini's own tools in tmp/bin are never looked at.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "DevCaches/DetectorBase/DetectorEnvironment.hpp"
#include "DevCaches/DetectorBase/DevCacheDetector.hpp"

namespace velmora {

class GeminiCLIDetector : public DevCacheDetector {
public:
    GeminiCLIDetector(DetectorEnvironment environment, int64_t retentionDays);

    std::string name() const override { return "GeminiCLI"; }
    ReclaimSafety defaultSafety() const override { return ReclaimSafety::confirm; }
    int64_t retentionDays() const { return retentionDays_; }
    std::vector<DevCacheLocation> detect() const override;

    // "GEMINI_CLI_HOME"/.gemini, else ~/.gemini.
    std::string geminiFolder() const;
    std::string tmp() const;

private:
    std::optional<DevCacheLocation> projectRow(const std::string& project) const;

    DetectorEnvironment env_;
    int64_t retentionDays_;
};

}  // namespace velmora
