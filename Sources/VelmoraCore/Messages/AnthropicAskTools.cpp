// The six index tools of a cloud Ask as the model sees them, and the readers
// of their arguments. A model's arguments are outside input: every reader
// gives none (or saturates) instead of failing, so a tool call never throws.
#include <cmath>
#include <limits>
#include <vector>

#include <unicode/uchar.h>
#include <unicode/utf8.h>
#include <nlohmann/json.hpp>

#include "DateRange/DateSeconds.hpp"
#include "Messages/AnthropicAsk.hpp"
#include "Model/Category.hpp"
#include "Platform/Calendar.hpp"
#include "Query/FileSort.hpp"

namespace velmora {

namespace {

using Json = nlohmann::json;

// Four tools share this one schema, so their limits read the same to the model. The bounds live
// only in the schema: integer() accepts the whole 64-bit range.
Json limitProperty() {
    return Json{{"type", "integer"}, {"minimum", 1}, {"maximum", 20}};
}

// Wraps one tool in the name, description and input_schema layout. Each name in `required` must
// also be a key of `properties`, because additionalProperties is false. A tool without required
// arguments passes Json::array(), which serializes as [] where a default Json would be null.
Json tool(const char* name, const char* description, Json properties, Json required) {
    return Json{{"name", name},
                {"description", description},
                {"input_schema",
                 {{"type", "object"},
                  {"properties", std::move(properties)},
                  {"required", std::move(required)},
                  {"additionalProperties", false}}}};
}

// The tools' texts are written in their macOS form; `words` gives them in the
// running system's words.
Json buildToolDefinitions(const PlatformWords& words) {
    // The enum values come from the same lists the program uses, so a new category or sort reaches
    // the schema without a change here.
    Json categories = Json::array();
    for (Category category : Categories::allCases)
        categories.push_back(std::string(Categories::rawValue(category)));
    Json sorts = Json::array();
    for (FileSort sort : FileSorts::allCases) sorts.push_back(std::string(FileSorts::rawValue(sort)));
    // The four date filters share this form, which is the one day() reads back.
    const Json day = {{"type", "string"}, {"description", "yyyy-MM-dd"}};

    Json tools = Json::array();
    tools.push_back(
        tool("search_files",
             "Find files in the scan index by category, folder, size and dates. Returns totals and the top "
             "files.",
             Json{{"category", {{"type", "string"}, {"enum", categories}}},
                  {"folder",
                   {{"type", "string"},
                    {"description", "Only files inside this folder, for example ~/Downloads."}}},
                  {"min_size_mb", {{"type", "integer"}, {"minimum", 0}}},
                  {"added_after", day},
                  {"added_before", day},
                  {"modified_after", day},
                  {"modified_before", day},
                  {"sort", {{"type", "string"}, {"enum", sorts}}},
                  {"limit", limitProperty()}},
             Json::array()));
    tools.push_back(
        tool("top_folders",
             "List the largest folders and files directly inside a folder (home folder when empty).",
             Json{{"folder", {{"type", "string"}}}, {"limit", limitProperty()}}, Json::array()));
    tools.push_back(tool("top_apps", "List apps by total disk use, bundle plus data in ~/Library.",
                         Json{{"limit", limitProperty()}}, Json::array()));
    tools.push_back(tool("app_cost", "One app's disk use and largest items, by name or bundle id.",
                         Json{{"app", {{"type", "string"}}}}, Json::array({"app"})));
    tools.push_back(tool("dev_caches", "Developer caches by detector with each location's detector tier.",
                         Json{{"limit", limitProperty()}}, Json::array()));
    // The range is half open: to cover all of May 2024 the model sends start 2024-05-01 and end
    // 2024-06-01.
    tools.push_back(
        tool("changes_in_range",
             "Files added or modified between two dates: totals, categories, folders, largest files.",
             Json{{"start", {{"type", "string"}, {"description", "yyyy-MM-dd, inclusive"}}},
                  {"end", {{"type", "string"}, {"description", "yyyy-MM-dd, exclusive"}}},
                  {"field", {{"type", "string"}, {"enum", {"added", "modified"}}}},
                  {"folder", {{"type", "string"}}}},
             Json::array({"start", "end"})));
    // Only each tool's own description is adapted; the descriptions nested inside input_schema
    // stay as written above.
    for (auto& entry : tools) entry["description"] = words.adapt(entry["description"].get<std::string>());
    return tools;
}

constexpr std::int64_t int64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t int64Min = std::numeric_limits<std::int64_t>::min();

// An optional "+" or "-", then one or more ASCII digits and nothing else;
// a value past the 64-bit range saturates at the end it passes.
std::optional<std::int64_t> integerText(std::string_view text) {
    bool negative = false;
    // One sign at most is taken off. In "--5" the second dash reaches the digit loop and the text
    // gives none.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Catches both an empty text and a lone sign.
    if (text.empty()) return std::nullopt;
    // Accumulated as a negative number, whose range is one wider.
    std::int64_t value = 0;
    bool saturated = false;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        const int digit = c - '0';
        // The scan goes on after saturation so that a later non-digit still gives none: twenty
        // nines give the maximum, twenty nines and an "x" give none.
        if (saturated) continue;
        // Tests before multiplying, since signed overflow is undefined. With value
        // -922337203685477580, digit 8 gives the bound -922337203685477580 and passes, landing
        // exactly on int64Min; digit 9 gives -922337203685477579, so the value is below the bound
        // and saturates.
        if (value < (int64Min + digit) / 10) {
            saturated = true;
            continue;
        }
        value = value * 10 - digit;
    }
    if (saturated) return negative ? int64Min : int64Max;
    if (negative) return value;
    // 9223372036854775808 without a minus accumulates to int64Min, which has no positive
    // counterpart, so it becomes int64Max instead of being negated.
    return value == int64Min ? int64Max : -value;
}

// The number of the leading code points that are horizontal white space
// (tabs and space separators), in bytes.
std::size_t leadingBlanks(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        // U8_NEXT moves `next` past a whole code point, and `i` follows only once that code point
        // proves blank, so the result never splits a character. Ill-formed UTF-8 yields a negative
        // value and ends the run.
        std::size_t next = i;
        UChar32 c = 0;
        U8_NEXT(text.data(), next, text.size(), c);
        if (c < 0 || !u_isblank(c)) break;
        i = next;
    }
    return i;
}

// The mirror of leadingBlanks, walking back from the end. U8_PREV steps its index down to the
// start of the previous code point, hence the signed 32-bit positions.
std::size_t trailingBlanks(std::string_view text) {
    std::int32_t end = static_cast<std::int32_t>(text.size());
    while (end > 0) {
        std::int32_t previous = end;
        UChar32 c = 0;
        U8_PREV(text.data(), 0, previous, c);
        if (c < 0 || !u_isblank(c)) break;
        end = previous;
    }
    return text.size() - static_cast<std::size_t>(end);
}

}  // namespace

// Built at the first call and kept for the rest of the run, so the reference stays valid.
// Initialization of a local static is thread-safe.
const nlohmann::json& AnthropicAsk::toolDefinitions() {
    static const Json tools = buildToolDefinitions(PlatformWords::system());
    return tools;
}

// Builds a new value at each call, as the words may differ from the system's.
nlohmann::json AnthropicAsk::toolDefinitions(const PlatformWords& words) {
    return buildToolDefinitions(words);
}

std::optional<std::int64_t> AnthropicAsk::integer(const nlohmann::json& value) {
    // Unsigned must be tested first: is_number_integer() is also true for unsigned values, and
    // reading one above int64Max as signed would not keep its value.
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        return n > static_cast<std::uint64_t>(int64Max) ? int64Max : static_cast<std::int64_t>(n);
    }
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (value.is_number_float()) {
        // Fractions are cut toward zero, so 12.9 gives 12 and -0.5 gives 0. Infinities pass
        // through and saturate below.
        const double n = std::trunc(value.get<double>());
        // NaN compares false with both limits and would otherwise reach the cast, which is
        // undefined for it.
        if (std::isnan(n)) return std::nullopt;
        // 2^63 is the first double past the range; -2^63 is its last value.
        if (n >= 9223372036854775808.0) return int64Max;
        if (n <= -9223372036854775808.0) return int64Min;
        return static_cast<std::int64_t>(n);
    }
    if (value.is_string()) return integerText(value.get_ref<const std::string&>());
    // Booleans, null, arrays and objects are not read as numbers.
    return std::nullopt;
}

std::optional<Date> AnthropicAsk::day(const nlohmann::json& value) {
    if (!value.is_string()) return std::nullopt;
    std::string_view text = value.get_ref<const std::string&>();
    // The trailing run is measured after the leading one is gone, so an all-blank text is already
    // empty then and no blank is counted twice.
    text.remove_prefix(leadingBlanks(text));
    text.remove_suffix(trailingBlanks(text));

    std::vector<std::int64_t> numbers;
    while (!text.empty()) {
        const auto dash = text.find('-');
        const std::string_view piece = text.substr(0, dash);
        // A piece that is no integer is passed over, and the count decides afterwards:
        // "2024-05-01" gives 2024, 5 and 1, while "2024-05" gives two numbers and no date.
        if (const auto number = integerText(piece)) numbers.push_back(*number);
        if (dash == std::string_view::npos) break;
        text.remove_prefix(dash + 1);
    }
    if (numbers.size() != 3) return std::nullopt;
    const std::int64_t year = numbers[0], month = numbers[1], dayOfMonth = numbers[2];
    // The bounds must come before the casts to int below, because integerText may return a value
    // as large as int64Max.
    if (year < 1900 || year > 2200 || month < 1 || month > 12 || dayOfMonth < 1 || dayOfMonth > 31)
        return std::nullopt;

    const Calendar calendar = Calendar::system();
    const int y = static_cast<int>(year), m = static_cast<int>(month), d = static_cast<int>(dayOfMonth);
    const auto moment = calendar.makeDate(y, m, d);
    if (!moment) return std::nullopt;
    // April 31 would roll over to May 1: only a day that reads back is one.
    const auto fields = calendar.components(*moment);
    if (!fields || fields->year != y || fields->month != m || fields->day != d) return std::nullopt;
    return dateFromSeconds(*moment);
}

}  // namespace velmora
