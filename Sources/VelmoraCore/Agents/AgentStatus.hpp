// The agent status file's document (~/.velmora/run/status.json): free and
// total space of the home folder's volume, the user's free-space floor, when
// the default scan was made, the agent leftovers and local model caches per
// tool found in it, and version numbers. Coding agents read it at session
// start without starting the MCP server.
//
// Its text is compact JSON with the keys of every object sorted, "/" escaped
// as "\/", and no line break at the end.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace velmora {

struct AgentStatus {
    static constexpr int currentVersion = 1;

    // Thrown when a text is not a status document; what() is one sentence.
    struct DecodeError : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    int version = currentVersion;
    // Whole seconds since 1970 (UTC), truncated.
    std::int64_t writtenAt = 0;
    // When the default scan completed (or started, without a completion).
    std::optional<std::int64_t> scanAt;
    std::optional<std::int64_t> freeBytes;  // absent when the volume is unknown
    std::int64_t freeFloorBytes = 0;        // 0: no floor
    std::optional<std::int64_t> capacityBytes;
    // Bytes per tool display name; tools with nothing are absent.
    std::map<std::string, std::int64_t> agentLeftovers;
    std::map<std::string, std::int64_t> modelCaches;
    std::string appVersion;
    int schemaVersion = 0;

    // The file's bytes. Throws JSONText::EncodeError for text that is not UTF-8.
    std::string encoded() const;
    // Reads the same keys back; the three optional ones may be missing.
    // Throws DecodeError.
    static AgentStatus decode(std::string_view text);

    bool operator==(const AgentStatus&) const = default;
};

}  // namespace velmora
