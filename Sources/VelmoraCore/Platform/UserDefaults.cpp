/*
 * Serves typed settings out of one JSON object that is parsed from disk on every call, with
 * nothing cached in between. The getters go through object() to read(), which turns a failed read
 * into an error code kept beside an empty object. Getters ignore that code and find no key,
 * isAvailable() reports it, and change() throws on it. set(), setDate() and remove() are one-key
 * forms of change(), the single place that writes.
 */
#include "Platform/UserDefaults.hpp"

#include <charconv>
#include <cstdlib>
#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "Platform/BoundedRead.hpp"
#include "Platform/FileLock.hpp"
#include "Platform/HomeFolder.hpp"
#include "Platform/VelmoraPaths.hpp"

namespace velmora {

UserDefaults UserDefaults::standard() {
    std::filesystem::path config;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // Only an absolute path counts, as the XDG rule asks. An empty variable begins with the
    // terminating zero, so it takes the default as well.
    if (xdg && xdg[0] == '/') {
        config = xdg;
    } else {
        config = std::filesystem::path(HomeFolder::path()) / ".config";
    }
    return UserDefaults(config / "velmora" / "defaults.json");
}

// When problem is set, all stays the empty object, so a caller that skips the check sees no keys
// rather than half-read ones.
struct UserDefaults::Contents {
    nlohmann::json all = nlohmann::json::object();
    std::error_code problem;  // set when the file cannot serve as the store
};

UserDefaults::Contents UserDefaults::read() const {
    Contents contents;
    std::string text;
    try {
        text = readBounded(file_.string(), maxFileBytes);
    } catch (const std::filesystem::filesystem_error& error) {
        // No file (and no folder) is an empty store.
        if (error.code() != std::errc::no_such_file_or_directory) contents.problem = error.code();
        return contents;
    }
    // With exceptions off, malformed or empty text gives a discarded value, for which is_object()
    // is false. Broken syntax and valid JSON of another kind, such as [1], thus end in the same
    // error.
    auto all = nlohmann::json::parse(text, nullptr, false);
    if (!all.is_object()) {
        contents.problem = std::make_error_code(std::errc::bad_message);
        return contents;
    }
    contents.all = std::move(all);
    return contents;
}

nlohmann::json UserDefaults::readAll() const {
    return read().all;
}

void UserDefaults::change(const nlohmann::json& values, const std::vector<std::string>& removed) const {
    // The folder comes first because the lock file is created inside it.
    VelmoraPaths::preparePrivateDirectory(file_.parent_path());
    // The lock is a file of its own because writePrivate renames a new file over the settings: a
    // lock on the settings file would stay with the replaced one.
    const FileLock lock(std::filesystem::path(file_.string() + ".lock"));
    // Read only under the lock: a copy taken earlier could lack a key another process has just
    // stored, and writing it back would drop that key.
    auto contents = read();
    if (contents.problem) {
        throw std::filesystem::filesystem_error("the settings file cannot be read, so it is not changed",
                                                file_, contents.problem);
    }
    bool changed = false;
    for (const auto& [key, value] : values.items()) {
        const auto stored = contents.all.find(key);
        if (stored != contents.all.end() && *stored == value) continue;
        contents.all[key] = value;
        changed = true;
    }
    // Removal follows storing, so a key given in both ends up absent.
    for (const auto& key : removed) {
        if (contents.all.erase(key) != 0) changed = true;
    }
    if (changed) VelmoraPaths::writePrivate(contents.all.dump(2), file_);
}

std::optional<nlohmann::json> UserDefaults::object(std::string_view key) const {
    auto all = readAll();
    auto it = all.find(key);
    // A stored null is still a value here: contains() answers true for it and number() gives 0.
    if (it == all.end()) return std::nullopt;
    return *it;
}

std::optional<UserDefaults::Date> UserDefaults::date(std::string_view key) const {
    auto value = object(key);
    // Exactly one member is required, so an object that holds "date" beside other members is not
    // taken for a date.
    if (!value || !value->is_object() || value->size() != 1) return std::nullopt;
    auto text = value->find("date");
    if (text == value->end() || !text->is_string()) return std::nullopt;
    return dateFromText(text->get<std::string>());
}

bool UserDefaults::isAvailable() const {
    return !read().problem;
}

bool UserDefaults::contains(std::string_view key) const { return object(key).has_value(); }

std::optional<double> UserDefaults::number(std::string_view key) const {
    auto value = object(key);
    if (!value) return std::nullopt;
    if (value->is_boolean()) return value->get<bool>() ? 1.0 : 0.0;
    if (value->is_number()) return value->get<double>();
    if (!value->is_string()) return 0.0;
    const auto& text = value->get_ref<const std::string&>();
    const char* first = text.data();
    const char* last = first + text.size();
    while (first != last && (*first == ' ' || *first == '\t' || *first == '\n')) ++first;
    double parsed = 0;
    // Parsing stops at the first character that does not fit, so "12.5 GB" gives 12.5. A leading
    // plus sign is not accepted and an out-of-range number fails: "+5" and "1e999" both give 0.
    if (std::from_chars(first, last, parsed).ec != std::errc{}) return 0.0;
    return parsed;
}

bool UserDefaults::flag(std::string_view key) const {
    auto value = object(key);
    if (!value) return false;
    if (value->is_boolean()) return value->get<bool>();
    if (value->is_number()) return value->get<double>() != 0;
    if (!value->is_string()) return false;
    const auto& text = value->get_ref<const std::string&>();
    // Texts match exactly and are not parsed as numbers: "yes" and "2" are false, though the
    // number 2 is true.
    return text == "YES" || text == "true" || text == "1";
}

void UserDefaults::set(std::string_view key, const nlohmann::json& value) const {
    // A pair that begins with a string makes the library build an object, not an array; change()
    // needs that to walk keys.
    change(nlohmann::json{{std::string(key), value}});
}

void UserDefaults::setDate(std::string_view key, Date date) const {
    set(key, nlohmann::json{{"date", dateText(date)}});
}

void UserDefaults::remove(std::string_view key) const {
    change(nlohmann::json::object(), {std::string(key)});
}

std::string UserDefaults::dateText(Date date) {
    using namespace std::chrono;
    // floor rounds towards the past, so the time of day is never negative: 1 ms before 1970 gives
    // 1969-12-31 and 23:59:59.999.
    const auto day = floor<days>(date);
    const year_month_day ymd{day};
    const hh_mm_ss<milliseconds> time{date - day};
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", static_cast<int>(ymd.year()),
                       static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                       time.hours().count(), time.minutes().count(), time.seconds().count(),
                       time.subseconds().count());
}

std::optional<UserDefaults::Date> UserDefaults::dateFromText(std::string_view text) {
    // Exactly YYYY-MM-DDTHH:MM:SS.sssZ.
    if (text.size() != 24) return std::nullopt;
    // A "d" stands for a digit and any other character for itself. The shape has the 24 characters
    // checked above, so text[i] stays in range.
    constexpr std::string_view shape = "dddd-dd-ddTdd:dd:dd.dddZ";
    for (std::size_t i = 0; i < shape.size(); ++i) {
        bool ok = shape[i] == 'd' ? (text[i] >= '0' && text[i] <= '9') : text[i] == shape[i];
        if (!ok) return std::nullopt;
    }
    // Relies on the shape check for digits; number(20, 3) turns "045" into 45.
    auto number = [&](std::size_t at, std::size_t length) {
        int value = 0;
        for (std::size_t i = at; i < at + length; ++i) value = value * 10 + (text[i] - '0');
        return value;
    };
    using namespace std::chrono;
    const year_month_day ymd{year{number(0, 4)}, month{static_cast<unsigned>(number(5, 2))},
                             day{static_cast<unsigned>(number(8, 2))}};
    const int h = number(11, 2), m = number(14, 2), s = number(17, 2);
    // ok() refuses days the calendar lacks, such as 2023-02-29. A leap second written as 60 gives
    // no date.
    if (!ymd.ok() || h > 23 || m > 59 || s > 59) return std::nullopt;
    return Date{sys_days{ymd}} + hours{h} + minutes{m} + seconds{s} + milliseconds{number(20, 3)};
}

}  // namespace velmora
