// Watch-rule settings: their stored form, the limit arithmetic and the
// sources a rule may name.
#include "DiskWatch/WatchRuleSettings.hpp"

#include <algorithm>
#include <cmath>
#include <exception>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "DevCaches/DevCacheDetectorCatalog.hpp"
#include "Model/JSONText.hpp"
#include "Platform/NaturalOrder.hpp"

namespace velmora {

namespace {

constexpr double ruleGigabyteAsDouble = static_cast<double>(WatchRuleSettings::gigabyte);

constexpr std::array<std::int64_t, 16> ladderGigabytes{1,  2,   5,   10,  15,  20,  30,   50,
                                                       75, 100, 150, 200, 300, 500, 1000, 2000};

// One stored entry; nothing when the element is not an object with a text
// "source" and a number "limitGB".
struct StoredRule {
    std::string source;
    double limitGB = 0;
};

std::optional<std::vector<StoredRule>> decodeRules(const nlohmann::json& array) {
    if (!array.is_array()) return std::nullopt;
    std::vector<StoredRule> result;
    for (const auto& element : array) {
        if (!element.is_object()) return std::nullopt;
        const auto source = element.find("source");
        const auto limit = element.find("limitGB");
        if (source == element.end() || !source->is_string()) return std::nullopt;
        if (limit == element.end() || !limit->is_number()) return std::nullopt;
        result.push_back({source->get<std::string>(), limit->get<double>()});
    }
    return result;
}

std::vector<StoredRule> readStoredRules(const UserDefaults& defaults) {
    const auto value = defaults.object(WatchRuleSettings::Keys::rules);
    if (!value || !value->is_string()) return {};
    const auto parsed = nlohmann::json::parse(value->get<std::string>(), nullptr, false);
    if (parsed.is_discarded()) return {};
    return decodeRules(parsed).value_or(std::vector<StoredRule>{});
}

}  // namespace

WatchRuleSettings::WatchRuleSettings(std::vector<WatchRule> rules, bool weeklySummary)
    : weeklySummary_(weeklySummary) {
    for (auto& rule : rules) {
        if (!limit(rule.source())) rules_.push_back(std::move(rule));
    }
}

std::optional<std::int64_t> WatchRuleSettings::limit(std::string_view source) const {
    for (const auto& rule : rules_) {
        if (rule.source() == source) return rule.limitBytes();
    }
    return std::nullopt;
}

std::set<std::string> WatchRuleSettings::sources() const {
    std::set<std::string> result;
    for (const auto& rule : rules_) result.insert(rule.source());
    return result;
}

void WatchRuleSettings::setLimit(std::int64_t bytes, std::string_view source) {
    for (auto& rule : rules_) {
        if (rule.source() == source) {
            rule.setLimitBytes(bytes);
            return;
        }
    }
    rules_.emplace_back(std::string(source), bytes);
}

void WatchRuleSettings::remove(std::string_view source) {
    std::erase_if(rules_, [&](const WatchRule& rule) { return rule.source() == source; });
}

WatchRuleSettings WatchRuleSettings::load(const UserDefaults& defaults) {
    std::vector<WatchRule> rules;
    for (const auto& stored : readStoredRules(defaults)) {
        if (stored.source.empty() || !std::isfinite(stored.limitGB) || stored.limitGB <= 0) continue;
        // Rounded to whole bytes, then clamped, all before any integer conversion.
        const double bytes = std::round(stored.limitGB * ruleGigabyteAsDouble);
        rules.emplace_back(stored.source, clampLimit(bytes));
    }
    return WatchRuleSettings(std::move(rules), defaults.flag(Keys::weeklySummary));
}

std::string WatchRuleSettings::storedRules() const {
    auto array = nlohmann::json::array();
    for (const auto& rule : rules_) {
        // Limits are whole gigabytes, so the figure is written as an integer (20, not 20.0).
        array.push_back({{"limitGB", rule.limitBytes() / gigabyte}, {"source", rule.source()}});
    }
    return JSONText::compact(array, JSONText::Slashes::plain);
}

void WatchRuleSettings::save(const UserDefaults& defaults, const Logger& log) const {
    std::optional<std::string> text;
    try {
        text = storedRules();
    } catch (const JSONText::EncodeError&) {
        // A source name that is not UTF-8 cannot be stored; the old rules stay.
    }
    try {
        if (text) defaults.set(Keys::rules, *text);
        defaults.set(Keys::weeklySummary, weeklySummary_);
    } catch (const std::exception& error) {
        log.error(fmt::format("watch rules not saved: {}", error.what()));
    }
}

std::int64_t WatchRuleSettings::clampLimit(std::int64_t bytes) {
    return clampLimit(static_cast<double>(bytes));
}

std::int64_t WatchRuleSettings::clampLimit(double bytes) {
    double gigabytes = std::round(bytes / ruleGigabyteAsDouble);
    if (std::isnan(gigabytes)) gigabytes = 1;
    gigabytes = std::clamp(gigabytes, 1.0, static_cast<double>(maximumLimitBytes / gigabyte));
    return static_cast<std::int64_t>(gigabytes) * gigabyte;
}

std::vector<std::int64_t> WatchRuleSettings::suggestedLimits(std::int64_t currentBytes, int count) {
    std::vector<std::int64_t> result;
    for (const auto gigabytes : ladderGigabytes) {
        if (static_cast<int>(result.size()) >= count) break;
        const std::int64_t limit = gigabytes * gigabyte;
        if (limit > currentBytes) result.push_back(limit);
    }
    return result;
}

std::vector<std::string> WatchRuleSettings::availableSources() {
    auto names = DevCacheDetectorCatalog::knownNames();
    std::sort(names.begin(), names.end());
    std::vector<std::pair<std::string, std::string>> named;
    for (auto& name : names) named.emplace_back(displayName(name), std::move(name));
    const NaturalOrder order;
    std::stable_sort(named.begin(), named.end(),
                     [&](const auto& a, const auto& b) { return order.less(a.first, b.first); });
    std::vector<std::string> result;
    for (auto& entry : named) result.push_back(std::move(entry.second));
    return result;
}

std::string WatchRuleSettings::displayName(std::string_view source) {
    return DevCacheDetectorCatalog::info(source).displayName;
}

}  // namespace velmora
