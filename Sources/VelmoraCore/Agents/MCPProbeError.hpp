// Why an MCP connection test failed, as one sentence that names the step:
// "initialize", "tools/list" or "get_storage_overview" (the tool call).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace velmora {

class MCPProbeError : public std::runtime_error {
public:
    enum class Kind { notExecutable, launchFailed, timedOut, serverError, exited, badResponse };

    // "No server at " and the path.
    static MCPProbeError notExecutable(const std::string& path);
    // "Could not start the server: " and the platform's message.
    static MCPProbeError launchFailed(const std::string& message);
    // "<step> timed out after <seconds>" (the time-out, not the time spent).
    static MCPProbeError timedOut(const std::string& step, double timeoutSeconds);
    // "<step> failed: <message>".
    static MCPProbeError serverError(const std::string& step, const std::string& message);
    // "Server exited (<status>) during <step>", then ": " and the last
    // non-empty line of the error output when there is one. Status -1: the
    // process still ran.
    static MCPProbeError exited(const std::string& step, std::int32_t status, const std::string& errorOutput);
    // "<step> returned something unexpected".
    static MCPProbeError badResponse(const std::string& step);

    Kind kind() const { return kind_; }
    // The user-facing sentence.
    std::string errorDescription() const { return what(); }

private:
    MCPProbeError(Kind kind, const std::string& text) : std::runtime_error(text), kind_(kind) {}

    Kind kind_;
};

}  // namespace velmora
