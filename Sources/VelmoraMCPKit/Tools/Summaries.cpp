#include "Tools/Summaries.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "Model/ByteUnits.hpp"
#include "Model/WirePath.hpp"
#include "Tools/Human.hpp"

namespace velmora::Summaries {
namespace {

int tierOrder(const std::string& tier) {
    if (tier == "auto") return 0;
    if (tier == "confirm") return 1;
    if (tier == "destructive") return 2;
    return 9;
}

// An item's size: its integer "bytes", or the integer inside a byte amount
// {"bytes", "human"} stored under "bytes" (the shape tool rows use).
std::int64_t itemBytes(const JSONValue& item) {
    if (const auto n = Human::byteCount(item)) return *n;
    if (const JSONValue* amount = JSON::member(item, "bytes")) return Human::byteCount(*amount).value_or(0);
    return 0;
}

}  // namespace

std::optional<std::string> text(const JSONValue& object, const char* key) {
    const JSONValue* v = JSON::member(object, key);
    return v && v->is_string() ? std::optional<std::string>(v->get<std::string>()) : std::nullopt;
}

std::optional<std::string> pathText(const JSONValue& object, const char* key) {
    auto value = text(object, key);
    if (value) *value = WirePath::path(*value);
    return value;
}

std::optional<std::int64_t> wholeNumber(const JSONValue* v) {
    if (!v) return std::nullopt;
    if (v->is_number_integer()) return v->get<std::int64_t>();
    if (v->is_number_float()) {
        const double d = v->get<double>();
        if (std::isfinite(d) && std::trunc(d) == d && d >= -9.2233720368547758e18 && d < 9.2233720368547758e18) {
            return static_cast<std::int64_t>(d);
        }
    }
    return std::nullopt;
}

std::int64_t count(const JSONValue& object, const char* key) {
    return wholeNumber(JSON::member(object, key)).value_or(0);
}

std::optional<double> number(const JSONValue& object, const char* key) {
    const JSONValue* v = JSON::member(object, key);
    if (!v || !v->is_number()) return std::nullopt;
    return v->get<double>();
}

const JSONValue& memberOrNull(const JSONValue& object, const char* key) {
    static const JSONValue none;
    const JSONValue* v = JSON::member(object, key);
    return v ? *v : none;
}

std::vector<JSONValue> elements(const JSONValue& object, const char* key) {
    const JSONValue* v = JSON::member(object, key);
    if (!v || !v->is_array()) return {};
    return std::vector<JSONValue>(v->begin(), v->end());
}

std::string size(std::int64_t n) { return ByteUnits::format(n, " "); }

std::string joined(const std::vector<std::string>& parts, const std::string& separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? separator : "") + parts[i];
    return out;
}

ToolSummary make(const std::string& tool, const JSONValue& payload) {
    using Summary = ToolSummary (*)(const JSONValue&);
    // The summaries of the other tools join this table as they arrive.
    static const std::map<std::string, Summary, std::less<>> table{
        {"list_scans", &listScans},     {"get_storage_overview", &overview},
        {"get_category_details", &category}, {"investigate_folder", &investigate},
        {"get_date_range_breakdown", &dateRange}, {"list_apps", &listApps},
        {"get_app_details", &appDetails}, {"list_dev_caches", &devCaches},
        {"list_unused", &unused},
        {"growth_timeline", &growthTimeline},
        {"explain_growth", &explainGrowth},
        {"disk_watch_status", &diskWatch},
        {"preview_reclaim", &previewReclaim},
        {"open_reclaim_in_app", &openReclaimInApp},
        {"get_reclaim_history", &reclaimHistory},
        {"start_scan", &startScan},
        {"get_scan_status", &scanStatus}};
    if (const auto it = table.find(tool); it != table.end()) return it->second(payload);
    return ToolSummary{tool, {}, {}};
}

std::optional<std::string> scanLine(const JSONValue& payload, const std::string& prefix) {
    const auto age = Human::age(JSON::member(payload, "scan_age"));
    if (!age) return std::nullopt;
    return prefix + " " + *age;
}

std::vector<TextChart::Row> groupBy(const std::vector<JSONValue>& items,
                                    const std::function<std::string(const JSONValue&)>& label) {
    std::vector<std::string> order;
    std::map<std::string, std::int64_t> totals;
    std::map<std::string, std::set<std::string>> tiers;
    for (const auto& item : items) {
        const std::string name = label(item);
        if (!totals.count(name)) order.push_back(name);
        totals[name] += itemBytes(item);
        if (const auto safety = text(item, "safety")) tiers[name].insert(*safety);
    }
    std::vector<TextChart::Row> rows;
    for (const auto& name : order) {
        TextChart::Row row{name, totals[name], std::nullopt};
        if (const auto it = tiers.find(name); it != tiers.end() && !it->second.empty()) {
            std::vector<std::string> sorted(it->second.begin(), it->second.end());
            std::stable_sort(sorted.begin(), sorted.end(),
                             [](const std::string& a, const std::string& b) { return tierOrder(a) < tierOrder(b); });
            std::string tag;
            for (const auto& t : sorted) tag += (tag.empty() ? "" : "/") + t;
            row.tag = tag;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string sourceLabel(const std::string& source, const std::string& path) {
    const std::string devCache = "dev-cache:";
    if (source.rfind(devCache, 0) == 0) return source.substr(devCache.size());
    const auto open = source.find('(');
    if (open != std::string::npos && !source.empty() && source.back() == ')') {
        return source.substr(open + 1, source.size() - open - 2);
    }
    const auto slash = path.find_last_of('/');
    const std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
    return last.empty() ? path : last;
}

std::string detectorLabel(const JSONValue& item) { return text(item, "detector").value_or("?"); }

std::string reclaimSourceLabel(const JSONValue& item) {
    return sourceLabel(text(item, "source").value_or("path"), pathText(item, "path").value_or("?"));
}

}  // namespace velmora::Summaries
