// An application's disk use by source.
#include "State/AppSourceSlice.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include <nlohmann/json.hpp>

#include "Design/Formatting/NamesTheMac.hpp"
#include "Design/Theme/Theme.hpp"
#include "Model/L10n.hpp"

namespace velmora {

// Turns the JSON breakdown stored with an app rollup into ordered, labelled and coloured parts for
// display. The text is parsed into key and byte pairs, which are then filtered and sorted into
// slices; the bar segments and the binary's size are both taken from those slices, so they agree
// on what counts. This array sets the display order, and a key missing from it is still shown,
// after the known ones. A new source therefore needs an entry here, a label and a colour.
const std::array<std::string_view, 9> AppSourceSlice::order{
    "binary", "container", "applicationSupport", "cache", "logs", "httpStorage", "webkit", "savedState", "other"};

// The container key is handled before the table because its wording depends on the platform. The
// table holds the English texts and translates on each call; an unknown key is returned as it is.
std::string AppSourceSlice::label(std::string_view key, const PlatformWords& words) {
    // A Flatpak app's data folder (~/.var/app/<id>) is its container here.
    if (key == "container" && !namesTheMac(words)) return L10n::tr("App data");
    static const std::map<std::string_view, std::string_view> labels{
        {"binary", "App binary"},      {"container", "Containers"},   {"applicationSupport", "Application Support"},
        {"cache", "Caches"},           {"logs", "Logs"},              {"httpStorage", "HTTP storage"},
        {"webkit", "WebKit storage"},  {"savedState", "Saved state"}, {"other", "Other"}};
    const auto found = labels.find(key);
    return found == labels.end() ? std::string(key) : L10n::tr(found->second);
}

// Unknown keys share the colour of "other", so several such slices look alike in a bar.
QColor AppSourceSlice::color(std::string_view key) {
    if (key == "binary") return Theme::color("srcBinary");
    if (key == "container") return Theme::color("srcContainer");
    if (key == "applicationSupport") return Theme::color("srcSupport");
    if (key == "cache") return Theme::color("srcCache");
    if (key == "logs") return QColor(242, 85, 122);
    if (key == "httpStorage") return QColor(45, 212, 191);
    if (key == "webkit") return QColor(245, 165, 36);
    if (key == "savedState") return QColor(125, 211, 252);
    return Theme::color("srcOther");
}

// Names fewer sources than the bar can draw: logs, for one, have a colour of their own but no
// entry here. The colours repeat the theme names used in color(), so a change there has to be made
// here too.
const std::vector<std::pair<std::string, QColor>>& AppSourceSlice::headlineLegend(
    const PlatformWords& words) {
    static const std::vector<std::pair<std::string, QColor>> mac{
        {L10n::tr("Binary"), Theme::color("srcBinary")},
        {L10n::tr("Containers"), Theme::color("srcContainer")},
        {L10n::tr("Application Support"), Theme::color("srcSupport")},
        {L10n::tr("Caches"), Theme::color("srcCache")},
        {L10n::tr("Other"), Theme::color("srcOther")}};
    // A Flatpak app is its installed folder and its data folder, whose caches it holds.
    static const std::vector<std::pair<std::string, QColor>> flatpak{
        {L10n::tr("Binary"), Theme::color("srcBinary")},
        {L10n::tr("App data"), Theme::color("srcContainer")},
        {L10n::tr("Other"), Theme::color("srcOther")}};
    return namesTheMac(words) ? mac : flatpak;
}

std::vector<std::pair<std::string, std::int64_t>> breakdownMembers(const std::string& json) {
    // With exceptions turned off, malformed text yields a discarded value, which the next line
    // turns into an empty result.
    const auto object = nlohmann::json::parse(json, nullptr, false);
    if (object.is_discarded() || !object.is_object()) return {};
    std::vector<std::pair<std::string, std::int64_t>> members;
    for (const auto& [key, value] : object.items()) {
        // The library counts unsigned numbers as integers too, and parses non-negative literals as
        // unsigned, so this branch takes only the negative ones.
        if (value.is_number_integer() && !value.is_number_unsigned()) {
            members.emplace_back(key, value.get<std::int64_t>());
        } else if (value.is_number_unsigned()) {
            const auto number = value.get<std::uint64_t>();
            // A value above the signed range is left out rather than wrapped to a negative size:
            // 9223372036854775808 is dropped, 9223372036854775807 is kept.
            if (number <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
                members.emplace_back(key, static_cast<std::int64_t>(number));
        } else if (value.is_number_float()) {
            // Casting a double outside the 64-bit range is undefined; 2^63 itself is outside.
            const double number = std::trunc(value.get<double>());
            // Fractions were cut toward zero, so 1536.9 gives 1536. An integer literal too large
            // for 64 bits is parsed as a double and is dropped here.
            if (std::isfinite(number) && number >= -9223372036854775808.0 && number < 9223372036854775808.0)
                members.emplace_back(key, static_cast<std::int64_t>(number));
        }
    }
    return members;
}

// Known sources come first in the fixed order, then unknown ones by key, and only sizes above
// zero. For example, zeta 5, cache 10, logs 0 and binary 20 give binary 20, cache 10, zeta 5.
std::vector<AppSourceSlice> sourceSlices(const AppRollup& rollup) {
    std::map<std::string, std::int64_t> numbers;
    for (auto& [key, bytes] : breakdownMembers(rollup.breakdownJSON)) numbers[key] = bytes;
    std::vector<AppSourceSlice> slices;
    for (const auto key : AppSourceSlice::order) {
        const auto found = numbers.find(std::string(key));
        if (found != numbers.end() && found->second > 0) slices.push_back({found->first, found->second});
    }
    // The map is sorted by key already.
    for (const auto& [key, bytes] : numbers) {
        const bool known = std::find(AppSourceSlice::order.begin(), AppSourceSlice::order.end(), key) !=
                           AppSourceSlice::order.end();
        if (!known && bytes > 0) slices.push_back({key, bytes});
    }
    return slices;
}

std::vector<BarSegment> barSegments(const AppRollup& rollup) {
    std::vector<BarSegment> segments;
    for (const auto& slice : sourceSlices(rollup)) {
        segments.push_back({slice.key, static_cast<double>(slice.bytes), AppSourceSlice::color(slice.key), 1.0});
    }
    return segments;
}

// Goes through the slices, so a missing, zero or negative entry gives 0 and the result is never
// negative.
std::int64_t binaryBytes(const AppRollup& rollup) {
    for (const auto& slice : sourceSlices(rollup)) {
        if (slice.key == "binary") return slice.bytes;
    }
    return 0;
}

}  // namespace velmora
