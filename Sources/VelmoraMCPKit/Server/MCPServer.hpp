// One Model Context Protocol session: turns one JSON-RPC line into at most
// one reply line and answers every MCP method the server offers. Requests are
// handled concurrently; the only mutable state is the client's declared
// support for app views, kept under a lock.
#pragma once

#include <chrono>
#include <mutex>
#include <optional>
#include <string>

#include "Protocol/JSONValue.hpp"
#include "Tools/ToolContext.hpp"

namespace velmora {

class LineWriter;
class StdioTransport;

class MCPServer {
public:
    // The session of velmora-mcp over the index at `databasePath`, bridge off.
    explicit MCPServer(std::string databasePath);

    // The reply bytes for one line (compact JSON, no line end), or nothing.
    std::optional<std::string> handle(const std::string& line);

    // The reply envelope for one parsed message, or nothing.
    std::optional<JSONValue> handleMessage(const JSONValue& message);

    // The undecorated result of one request; throws RPCError for protocol errors.
    JSONValue dispatch(const std::string& method, const std::optional<JSONValue>& params);

    std::string instructions() const;

    // Compact JSON array of {"name", "description"} with each tool's first sentence.
    static std::string manifestToolsJSON();

    // Serves the lines of `input`, one thread per line, writing replies to
    // `output`, until the input ends; then waits for the open requests. When
    // the input was stopped (SIGTERM) rather than ended, it waits at most
    // `stopGrace` for them, so the caller must end the process soon after.
    void run(StdioTransport& input, LineWriter& output,
             std::chrono::milliseconds stopGrace = std::chrono::milliseconds(1500));

    ToolContext& context() { return context_; }

private:
    JSONValue initialize(const std::optional<JSONValue>& params);
    bool appsEnabled(const std::optional<JSONValue>& params);

    ToolContext context_;
    std::mutex sessionLock_;
    bool declared_ = false;
};

}  // namespace velmora
