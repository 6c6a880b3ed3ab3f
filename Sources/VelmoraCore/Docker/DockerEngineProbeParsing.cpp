// The readers of docker's version, disk-usage and size texts.
#include <nlohmann/json.hpp>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "Docker/DockerEngineProbe.hpp"
#include "Docker/DockerText.hpp"

namespace velmora {

namespace {

using nlohmann::json;

// Thrown by the field readers for a value of the wrong type. It stays inside this file:
// parseVersion turns it into an absent version, parseUsage into a skipped line.
struct Unreadable {};

// A string value of an object, absent for a missing key or null; any other
// type makes the whole object unreadable.
std::optional<std::string> stringField(const json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return std::nullopt;
    if (!it->is_string()) throw Unreadable{};
    return it->get<std::string>();
}

// Returns a pointer into `object`, valid only while that object lives; null for a missing key or a
// JSON null.
const json* objectField(const json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return nullptr;
    if (!it->is_object()) throw Unreadable{};
    return &*it;
}

std::optional<int64_t> readInteger(std::string_view text) {
    // std::from_chars does not accept a leading plus sign.
    if (text.starts_with('+')) text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "12a" is absent, not 12.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<double> readDouble(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // strtod needs terminated text, which a string_view does not guarantee.
    std::string copy(text);
    if (copy.front() != '+' && copy.front() != '-' && copy.front() != '.' && !DockerText::isDigit(copy.front())) {
        return std::nullopt;  // no "inf", "nan" or hexadecimal forms
    }
    // The first character alone would let "-inf", "+nan" and "0x10" through to strtod, which
    // accepts them.
    for (char c : copy) {
        if (c == 'x' || c == 'X' || c == 'n' || c == 'N' || c == 'i' || c == 'I') return std::nullopt;
    }
    char* end = nullptr;
    double value = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<DockerVersion> DockerEngineProbe::parseVersion(std::string_view text) {
    // Lines around the JSON, such as warnings, are passed over. The last line that begins with a
    // brace wins; with none, the whole text is tried.
    std::string_view chosen = text;
    for (auto line : DockerText::splitLines(text)) {
        if (line.starts_with('{')) chosen = line;
    }
    try {
        json object = json::parse(chosen);
        if (!object.is_object()) return std::nullopt;
        const json* client = objectField(object, "Client");
        const json* server = objectField(object, "Server");
        DockerVersion version;
        if (client) {
            version.clientVersion = stringField(*client, "Version");
            version.clientAPIVersion = stringField(*client, "ApiVersion");
        }
        // An answer with client data alone means that no engine was reached, so it is no version.
        if (!server) return std::nullopt;
        version.serverVersion = stringField(*server, "Version");
        auto api = stringField(*server, "ApiVersion");
        const json* platform = objectField(*server, "Platform");
        std::optional<std::string> platformName = platform ? stringField(*platform, "Name") : std::nullopt;
        // DockerAPIVersion would read a non-numeric version as 0 and call the engine too old; such
        // an answer is rejected as unreadable here.
        if (!api || api->empty() || !DockerText::isDigit(api->front())) return std::nullopt;
        version.serverAPIVersion = *api;
        version.platformName = platformName.value_or("");
        return version;
    } catch (const Unreadable&) {
        return std::nullopt;
    } catch (const json::exception&) {
        return std::nullopt;
    }
}

DockerUsage DockerEngineProbe::parseUsage(std::string_view text) {
    DockerUsage usage;
    for (auto rawLine : DockerText::splitLines(text)) {
        auto line = DockerText::trim(rawLine);
        if (!line.starts_with('{')) continue;
        std::optional<std::string> type, total, active, size, reclaimable;
        try {
            json object = json::parse(line);
            // A bad line is skipped on its own, so the other kinds of usage survive. A TotalCount
            // given as a JSON number instead of a string is enough to drop its line.
            if (!object.is_object()) continue;
            type = stringField(object, "Type");
            total = stringField(object, "TotalCount");
            active = stringField(object, "Active");
            size = stringField(object, "Size");
            reclaimable = stringField(object, "Reclaimable");
        } catch (const Unreadable&) {
            continue;
        } catch (const json::exception&) {
            continue;
        }
        // Type and a readable Size are required; the remaining fields are optional.
        if (!type || !size) continue;
        auto sizeBytes = parseSize(*size);
        if (!sizeBytes) continue;
        DockerUsageEntry entry;
        entry.sizeBytes = *sizeBytes;
        if (reclaimable) {
            std::string_view value = *reclaimable;
            // The first non-empty piece before a "(" ("1.2GB (40%)").
            std::string_view first;
            // For "1.2GB (40%)" the piece is "1.2GB " and parseSize trims it to 1,200,000,000
            // bytes. A text starting with "(" yields an empty piece first, and the search moves on
            // past it.
            size_t start = 0;
            while (start <= value.size()) {
                size_t paren = value.find('(', start);
                auto piece = value.substr(start, paren == std::string_view::npos ? std::string_view::npos : paren - start);
                if (!piece.empty()) {
                    first = piece;
                    break;
                }
                if (paren == std::string_view::npos) break;
                start = paren + 1;
            }
            // An unreadable amount becomes 0, so nothing is promised as reclaimable.
            entry.reclaimableBytes = std::max<int64_t>(0, parseSize(first).value_or(0));
        }
        if (total) entry.totalCount = readInteger(DockerText::trim(*total)).value_or(0);
        if (active) entry.active = readInteger(DockerText::trim(*active)).value_or(0);
        // Types other than these four are ignored, and a repeated type replaces the earlier entry.
        if (*type == "Images") usage.images = entry;
        else if (*type == "Containers") usage.containers = entry;
        else if (*type == "Local Volumes") usage.volumes = entry;
        else if (*type == "Build Cache") usage.buildCache = entry;
    }
    return usage;
}

std::optional<int64_t> DockerEngineProbe::parseSize(std::string_view text) {
    text = DockerText::trim(text);
    if (text.empty() || !DockerText::isDigit(text.front())) return std::nullopt;
    // The order matters: "1.2GB" also ends with "B", so the bare "B" must come last or the
    // remaining "1.2G" would fail to parse.
    static constexpr std::array<std::pair<std::string_view, double>, 7> units = {{
        {"PB", 1e15},
        {"TB", 1e12},
        {"GB", 1e9},
        {"MB", 1e6},
        {"kB", 1e3},
        {"KB", 1e3},
        {"B", 1},
    }};
    for (const auto& [suffix, multiplier] : units) {
        if (!text.ends_with(suffix)) continue;
        auto number = readDouble(DockerText::trim(text.substr(0, text.size() - suffix.size())));
        if (!number || !std::isfinite(*number) || *number < 0) return std::nullopt;
        // Rounding removes the floating-point error of the product, which a plain cast would turn
        // into a byte too few.
        const double bytes = std::round(*number * multiplier);
        // The bound is 2^63, the first double beyond int64_t, and casting it would be undefined.
        // "9223PB" still fits; "9300PB" is absent.
        if (!(bytes < 9223372036854775808.0)) return std::nullopt;
        return static_cast<int64_t>(bytes);
    }
    // Without a unit the text must be a whole number of bytes: "512" is read, "1.5" is absent.
    return readInteger(text);
}

}  // namespace velmora
