// One per-tool size rule: a developer-cache source (a detector name, also the
// rule's identity) and its limit, always a whole number of gigabytes within
// the settings' range, whatever was asked for.
#pragma once

#include <cstdint>
#include <string>

namespace velmora {

class WatchRule {
public:
    // The limit passes through WatchRuleSettings::clampLimit.
    WatchRule(std::string source, std::int64_t limitBytes);

    const std::string& source() const { return source_; }
    const std::string& id() const { return source_; }
    std::int64_t limitBytes() const { return limitBytes_; }
    void setLimitBytes(std::int64_t bytes);

    bool operator==(const WatchRule&) const = default;

private:
    std::string source_;
    std::int64_t limitBytes_;
};

}  // namespace velmora
