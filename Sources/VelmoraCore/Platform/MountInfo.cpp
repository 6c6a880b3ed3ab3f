/*
 * Turns mountinfo text into entries, one line at a time, and answers option queries on them.
 * parse() cuts a line into views of the caller's text, finds the "-" that ends the variable part,
 * checks the numbers and only then copies the strings out. Splitting comes before unescaping,
 * because an unescaped path may itself contain spaces.
 */
#include "Platform/MountInfo.hpp"

#include <charconv>

namespace velmora {

namespace {

// Runs of spaces count as one separator, so no field is ever empty. The views point into the line
// and must not outlive its text.
std::vector<std::string_view> splitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t pos = 0;
    while (pos < line.size()) {
        while (pos < line.size() && line[pos] == ' ') ++pos;
        if (pos >= line.size()) break;
        size_t end = line.find(' ', pos);
        if (end == std::string_view::npos) end = line.size();
        fields.push_back(line.substr(pos, end - pos));
        pos = end;
    }
    return fields;
}

// The whole text must be a number: "12" passes, while "12a" and an empty field fail.
template <typename T>
bool parseNumber(std::string_view text, T& out) {
    if (text.empty()) return false;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

bool parseDevice(std::string_view text, unsigned& major, unsigned& minor) {
    size_t colon = text.find(':');
    if (colon == std::string_view::npos) return false;
    return parseNumber(text.substr(0, colon), major) && parseNumber(text.substr(colon + 1), minor);
}

// Compares whole comma-separated items, so "ro" is not found inside "errors=remount-ro". In
// "rw,ro" the second pass starts at 3 and matches.
bool hasOption(std::string_view options, std::string_view wanted) {
    size_t pos = 0;
    while (pos <= options.size()) {
        size_t end = options.find(',', pos);
        if (end == std::string_view::npos) end = options.size();
        if (options.substr(pos, end - pos) == wanted) return true;
        pos = end + 1;
    }
    return false;
}

bool isOctal(char c) {
    return c >= '0' && c <= '7';
}

}  // namespace

bool MountInfoEntry::isReadOnly() const {
    return hasOption(mountOptions, "ro") || hasOption(superOptions, "ro");
}

std::string MountInfo::unescape(std::string_view field) {
    std::string out;
    out.reserve(field.size());
    for (size_t i = 0; i < field.size(); ++i) {
        // A backslash without three octal digits after it is copied as it stands.
        if (field[i] == '\\' && i + 3 < field.size() && isOctal(field[i + 1]) && isOctal(field[i + 2]) &&
            isOctal(field[i + 3])) {
            // For "\040" this gives 0 * 64 + 4 * 8 + 0 = 32, a space.
            int value = (field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0');
            // Three octal digits reach 511 ("\777"), which does not fit a byte; such a sequence
            // stays literal.
            if (value <= 0xFF) {
                out.push_back(static_cast<char>(value));
                i += 3;
                continue;
            }
        }
        out.push_back(field[i]);
    }
    return out;
}

std::vector<MountInfoEntry> MountInfo::parse(std::string_view text) {
    std::vector<MountInfoEntry> entries;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::vector<std::string_view> f = splitFields(text.substr(pos, end - pos));
        // Advanced before the checks below, so that skipping a malformed line still moves on to
        // the next.
        pos = end + 1;
        // id parent major:minor root mountpoint options [optional...] - fstype source superoptions
        size_t dash = 6;
        while (dash < f.size() && f[dash] != "-") ++dash;
        // The type and source must follow the dash. With no optional fields the dash is at 6, so
        // at least nine fields are needed, which also covers the fixed indexes used below. A line
        // without a dash ends the search at f.size() and is skipped here.
        if (dash + 2 >= f.size()) continue;
        MountInfoEntry e;
        if (!parseNumber(f[0], e.mountId) || !parseNumber(f[1], e.parentId) ||
            !parseDevice(f[2], e.major, e.minor)) {
            continue;
        }
        e.root = unescape(f[3]);
        e.mountPoint = unescape(f[4]);
        e.mountOptions = std::string(f[5]);
        e.fileSystem = unescape(f[dash + 1]);
        e.source = unescape(f[dash + 2]);
        if (dash + 3 < f.size()) e.superOptions = std::string(f[dash + 3]);
        entries.push_back(std::move(e));
    }
    return entries;
}

}  // namespace velmora
