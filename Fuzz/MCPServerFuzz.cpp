// libFuzzer target: any bytes as one line sent to the MCP server, over an
// index of the scratch folder. Whatever the line, the answer is nothing (a
// notification or a response) or one line of compact JSON.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzSupport.hpp"
#include "Protocol/JSONValue.hpp"
#include "Server/MCPServer.hpp"

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One session for the whole run, as a client keeps one: "initialize"
    // state carries over from line to line.
    static MCPServer* const server = new MCPServer(fuzz::scratchFolder() + "/index.sqlite");
    const auto reply = server->handle(fuzz::text(data, size));
    if (!reply) return 0;
    fuzz::require(reply->find('\n') == std::string::npos, "a reply is one line");
    JSONValue parsed;
    try {
        parsed = JSON::parse(*reply);
    } catch (const JSONParseError&) {
        fuzz::require(false, "a reply is valid JSON");
    }
    fuzz::require(JSON::compactData(parsed) == *reply, "a reply is in the compact form");
    fuzz::require(parsed.is_object() && parsed.value("jsonrpc", "") == "2.0", "a reply is a JSON-RPC envelope");
    return 0;
}
