// The user's per-tool size rules and the weekly-summary switch, kept in the
// user defaults: the rules as a JSON text under "velmora.watch.rules" (a
// string value holding an array, so every reader sees the same bytes), the
// switch as a flag under "velmora.watch.weekly". Also the limit arithmetic
// (clamping, the ladder of suggested limits) and the sources a rule may name.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "DiskWatch/WatchRule.hpp"
#include "Model/Logger.hpp"
#include "Platform/UserDefaults.hpp"

namespace velmora {

class WatchRuleSettings {
public:
    static constexpr std::int64_t gigabyte = 1'000'000'000;
    static constexpr std::int64_t minimumLimitBytes = gigabyte;
    static constexpr std::int64_t maximumLimitBytes = 2000 * gigabyte;
    static constexpr std::int64_t defaultLimitBytes = 20 * gigabyte;

    struct Keys {
        static constexpr std::string_view rules = "velmora.watch.rules";
        static constexpr std::string_view weeklySummary = "velmora.watch.weekly";
        static constexpr std::array<std::string_view, 2> all{rules, weeklySummary};
    };

    // No rules, weekly summary off.
    WatchRuleSettings() = default;
    // Keeps the first rule of each source, in order.
    explicit WatchRuleSettings(std::vector<WatchRule> rules, bool weeklySummary = false);
    static WatchRuleSettings defaults() { return {}; }

    const std::vector<WatchRule>& rules() const { return rules_; }
    bool weeklySummary() const { return weeklySummary_; }
    void setWeeklySummary(bool on) { weeklySummary_ = on; }

    // The limit of the source's rule; absent without one.
    std::optional<std::int64_t> limit(std::string_view source) const;
    std::set<std::string> sources() const;
    // Gives the source's rule the clamped limit, or appends a new rule.
    void setLimit(std::int64_t bytes, std::string_view source);
    // Removes the source's rule; nothing happens without one.
    void remove(std::string_view source);

    // Never fails: unreadable rules read as none, bad entries are dropped one
    // by one, a later rule of a source already seen is dropped.
    static WatchRuleSettings load(const UserDefaults& defaults);
    // Writes both keys; a rules text that cannot be encoded leaves its key as
    // it was. A failure to write is logged; the values stay with the caller.
    void save(const UserDefaults& defaults, const Logger& log = Logger::index()) const;
    // The rules as they are stored: a JSON array with sorted keys.
    std::string storedRules() const;

    // Bytes to a whole number of gigabytes (halves away from zero) within
    // 1...2000 GB. Works on the floating-point figure so that any input,
    // however large, ends in the range without an integer overflow.
    static std::int64_t clampLimit(std::int64_t bytes);
    static std::int64_t clampLimit(double bytes);
    // The first `count` ladder limits strictly above the current size.
    static std::vector<std::int64_t> suggestedLimits(std::int64_t currentBytes, int count);
    // Every detector name, ordered by display name.
    static std::vector<std::string> availableSources();
    // The catalog's display name; an unknown name is its own display name.
    static std::string displayName(std::string_view source);

    bool operator==(const WatchRuleSettings&) const = default;

private:
    std::vector<WatchRule> rules_;
    bool weeklySummary_ = false;
};

}  // namespace velmora
