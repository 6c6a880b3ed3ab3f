// The MCP connection test: starts the MCP server program an AI client would
// start, speaks the Model Context Protocol to it over its standard input and
// output as a client does (handshake, tool list, one overview call), and
// gives the tool count and two timings, or one sentence naming the step that
// failed. The server never outlives a test: it is stopped (terminated, then
// killed if need be) after every test, passed or failed.
//
// Threading: runBlocking blocks its calling thread for at most the time-out
// plus the clean-up (about two seconds of grace to stop the server and two
// for each pipe reader); the desktop application calls it on a worker thread.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "Agents/MCPProbeError.hpp"
#include "Agents/MCPProbeResult.hpp"

namespace velmora::MCPProbe {

inline constexpr double defaultTimeout = 10;
inline constexpr const char* protocolVersion = "2025-11-25";

using Outcome = std::variant<MCPProbeResult, MCPProbeError>;

// Runs one test of the server program at `executable` with `arguments`. With
// no environment the server gets a copy of the current one. One deadline,
// `timeoutSeconds` from the launch, governs every wait. Never throws.
Outcome runBlocking(const std::string& executable, const std::vector<std::string>& arguments,
                    const std::optional<std::map<std::string, std::string>>& environment,
                    double timeoutSeconds = defaultTimeout);

}  // namespace velmora::MCPProbe
