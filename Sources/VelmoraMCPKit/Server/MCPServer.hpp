// One Model Context Protocol session: turns one JSON-RPC line into at most
// one reply line and answers every MCP method the server offers. Requests are
// handled concurrently; the only mutable state is the client's declared
// support for app views, kept under a lock.
//
// Lifetime: the threads that answer lines belong to the server and end before
// it does (its destructor joins them; each is bounded by the tool deadline).
// A tool call that runs on past its deadline shares the ownership of the tool
// context, and the end of input waits a bounded time for such calls.
#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "Protocol/JSONValue.hpp"
#include "Server/RequestThreads.hpp"
#include "Tools/ToolContext.hpp"
#include "Tools/ToolRegistry.hpp"

namespace velmora {

class BridgeLink;
class LineWriter;
class StdioTransport;

class MCPServer {
public:
    struct Options {
        // The tools of "tools/list" and "tools/call"; empty: every tool of the registry.
        ToolRegistry::Tools tools;
        double toolDeadlineSeconds = ToolRegistry::defaultDeadlineSeconds;
        // How long the end of input waits for tool calls still running past their deadline.
        std::chrono::milliseconds lateCallGrace = std::chrono::seconds(10);
    };

    // The desktop application's own index and callbacks, for the in-app host.
    struct AppHost {
        std::shared_ptr<IndexStore> store;
        ToolContext::ScanEnded onScanEnded;
        ToolContext::HandOff handOff;
    };

    // The session of velmora-mcp over the index at `databasePath`; with a
    // bridge link, tool calls and resource reads go to the desktop
    // application first (answered here when it cannot be reached).
    explicit MCPServer(std::string databasePath, std::shared_ptr<BridgeLink> bridge = nullptr);
    MCPServer(std::string databasePath, Options options, std::shared_ptr<BridgeLink> bridge = nullptr);
    // The in-app host behind the bridge socket: the application's open index,
    // scans owned by the application, never forwarding.
    MCPServer(std::string databasePath, AppHost host);
    MCPServer(std::string databasePath, AppHost host, Options options);
    // Joins the threads of requests still being answered.
    ~MCPServer();
    MCPServer(const MCPServer&) = delete;
    MCPServer& operator=(const MCPServer&) = delete;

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
    // `output`, until the input ends; then waits for the open requests and, at
    // most `lateCallGrace`, for tool calls still running past their deadline.
    // When the input was stopped (SIGTERM) rather than ended, it waits at most
    // `stopGrace` in all, so the caller must end the process soon after. The
    // bridge link starts connecting first and is shut down last.
    void run(StdioTransport& input, LineWriter& output,
             std::chrono::milliseconds stopGrace = std::chrono::milliseconds(1500));

    ToolContext& context() { return *context_; }
    bool isAppHost() const { return isAppHost_; }
    const std::shared_ptr<BridgeLink>& bridge() const { return bridge_; }

private:
    JSONValue initialize(const std::optional<JSONValue>& params);
    bool appsEnabled(const std::optional<JSONValue>& params);
    // A "resources/list" result with the view resources it does not list yet
    // appended, when apps are enabled for the request; never in the in-app host.
    JSONValue withViewResources(JSONValue result, const std::optional<JSONValue>& params);
    const ToolRegistry::Tools& tools() const;
    // The application's answer to a forwarded method; none when it is not
    // forwarded or the application cannot be reached.
    std::optional<JSONValue> forwarded(const std::string& method, const std::optional<JSONValue>& params);

    std::shared_ptr<ToolContext> context_;
    Options options_;
    std::shared_ptr<BridgeLink> bridge_;
    bool isAppHost_ = false;
    std::mutex sessionLock_;
    bool declared_ = false;
    // Last, so that it is destroyed first: its threads use everything above.
    RequestThreads requests_;
};

}  // namespace velmora
