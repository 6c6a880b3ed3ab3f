// The bridge's one request of the application itself rather than of its MCP
// server: "velmora/showWindow", which a second start of the application sends
// to the copy that serves the socket, so that one application runs even
// without a session bus to find it by (a copy started hidden by velmora-mcp
// with no bus took the socket, not the bus name). The running copy shows and
// raises its main window and answers with an empty result.
#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace velmora {

namespace ShowWindowCall {

inline constexpr const char* method = "velmora/showWindow";

// The reply to the request line when it is a showWindow request (an empty
// result under its id); none for any other line, which the MCP server takes.
std::optional<std::string> reply(const std::string& line);

// Asks the copy serving the socket at `path` to show its window; false when
// nothing answers there as this user in time.
bool ask(const std::string& path, std::chrono::milliseconds timeout = std::chrono::seconds(2));

}  // namespace ShowWindowCall

}  // namespace velmora
