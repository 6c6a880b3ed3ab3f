// What a passed MCP connection test found: the number of tools the server
// lists and how long the overview call and the whole test took.
#pragma once

#include <optional>
#include <string>

namespace velmora {

struct MCPProbeResult {
    int toolCount = 0;
    // From just before the overview call was sent until its answer was handled.
    double overviewSeconds = 0;
    // From just before the launch until the overview answer was handled.
    double totalSeconds = 0;
    // `serverInfo.version` of the handshake, when the server sent one.
    std::optional<std::string> serverVersion;

    // "17 tools, overview in 0.43 s".
    std::string summary() const;

    // Seconds as the test shows them: two decimals below 10, none from 10
    // upwards, then " s" ("0.43 s", "13 s").
    static std::string formatSeconds(double seconds);

    bool operator==(const MCPProbeResult&) const = default;
};

}  // namespace velmora
