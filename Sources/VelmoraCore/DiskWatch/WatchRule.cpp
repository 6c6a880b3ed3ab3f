// A rule whose limit can never leave the clamped range.
#include "DiskWatch/WatchRule.hpp"

#include "DiskWatch/WatchRuleSettings.hpp"

namespace velmora {

WatchRule::WatchRule(std::string source, std::int64_t limitBytes)
    : source_(std::move(source)), limitBytes_(WatchRuleSettings::clampLimit(limitBytes)) {}

void WatchRule::setLimitBytes(std::int64_t bytes) {
    limitBytes_ = WatchRuleSettings::clampLimit(bytes);
}

}  // namespace velmora
