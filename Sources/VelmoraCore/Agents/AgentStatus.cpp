/*
 * Converts the status value to JSON text and back. encoded fills one object and hands it to
 * JSONText for the final text. decode parses without parser exceptions and takes its values
 * through small helpers that check presence, type and range, so a document that does not fit ends
 * in DecodeError with one shared sentence. Keys that decode does not ask for are ignored.
 */
#include "Agents/AgentStatus.hpp"

#include <limits>

#include <nlohmann/json.hpp>

#include "Model/JSONText.hpp"

namespace velmora {

namespace {

using nlohmann::json;

constexpr const char* kNotAStatus = "The agent status file isn't in the correct format.";

// The result refers into top, so it must not outlive that document.
const json& member(const json& top, const char* name) {
    const auto it = top.find(name);
    if (it == top.end()) throw AgentStatus::DecodeError(kNotAStatus);
    return *it;
}

std::int64_t integer(const json& value) {
    // The parser holds non-negative integers as unsigned, so this is the usual branch.
    // 9223372036854775808 is one above the signed maximum and is refused instead of turning
    // negative in the cast.
    if (value.is_number_unsigned()) {
        if (value.get<std::uint64_t>() >
            static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            throw AgentStatus::DecodeError(kNotAStatus);
        }
        return static_cast<std::int64_t>(value.get<std::uint64_t>());
    }
    // Strings, null and floating-point numbers are refused, even 1.0; nothing is rounded.
    if (!value.is_number_integer()) throw AgentStatus::DecodeError(kNotAStatus);
    return value.get<std::int64_t>();
}

int smallInteger(const json& value) {
    const std::int64_t number = integer(value);
    // The range is checked while the number is still 64 bits wide: 2147483648 fails here, whereas
    // after the cast the excess could no longer be seen.
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
        throw AgentStatus::DecodeError(kNotAStatus);
    }
    return static_cast<int>(number);
}

std::optional<std::int64_t> optionalInteger(const json& top, const char* name) {
    const auto it = top.find(name);
    // Only a missing key counts as absent; a key that holds null goes on to integer and throws.
    if (it == top.end()) return std::nullopt;
    return integer(*it);
}

std::map<std::string, std::int64_t> byteMap(const json& value) {
    if (!value.is_object()) throw AgentStatus::DecodeError(kNotAStatus);
    std::map<std::string, std::int64_t> out;
    for (const auto& [name, bytes] : value.items()) out[name] = integer(bytes);
    return out;
}

}  // namespace

std::string AgentStatus::encoded() const {
    json top{{"version", version},
             {"writtenAt", writtenAt},
             {"freeFloorBytes", freeFloorBytes},
             {"agentLeftovers", json::object()},
             {"modelCaches", json::object()},
             {"appVersion", appVersion},
             {"schemaVersion", schemaVersion}};
    // Both maps were set to empty objects above, so they are written as {} when there is nothing
    // to add; decode requires the two keys.
    for (const auto& [name, bytes] : agentLeftovers) top["agentLeftovers"][name] = bytes;
    for (const auto& [name, bytes] : modelCaches) top["modelCaches"][name] = bytes;
    // An empty optional writes no key at all, because decode would refuse a null.
    if (scanAt) top["scanAt"] = *scanAt;
    if (freeBytes) top["freeBytes"] = *freeBytes;
    if (capacityBytes) top["capacityBytes"] = *capacityBytes;
    return JSONText::compact(top, JSONText::Slashes::escaped);
}

AgentStatus AgentStatus::decode(std::string_view text) {
    // With exceptions switched off, malformed text comes back as a discarded value, which the next
    // line turns into DecodeError.
    const json top = json::parse(text, nullptr, false);
    if (top.is_discarded() || !top.is_object()) throw DecodeError(kNotAStatus);
    AgentStatus status;
    status.version = smallInteger(member(top, "version"));
    status.writtenAt = integer(member(top, "writtenAt"));
    status.scanAt = optionalInteger(top, "scanAt");
    status.freeBytes = optionalInteger(top, "freeBytes");
    status.freeFloorBytes = integer(member(top, "freeFloorBytes"));
    status.capacityBytes = optionalInteger(top, "capacityBytes");
    status.agentLeftovers = byteMap(member(top, "agentLeftovers"));
    status.modelCaches = byteMap(member(top, "modelCaches"));
    const json& appVersion = member(top, "appVersion");
    if (!appVersion.is_string()) throw DecodeError(kNotAStatus);
    status.appVersion = appVersion.get<std::string>();
    status.schemaVersion = smallInteger(member(top, "schemaVersion"));
    return status;
}

}  // namespace velmora
