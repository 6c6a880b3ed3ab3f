// The standard input of one velmora-mcp session for the program tests: the
// initialize request (id 1), the initialized notification, then one
// tools/call request per call, with the ids 2, 3, … in order.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace velmora::test {

// Each call is a tool name and its arguments as JSON text.
inline std::string mcpSessionInput(const std::vector<std::pair<std::string, std::string>>& calls) {
    std::string input =
        R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{"protocolVersion":"2025-11-25","capabilities":{},)"
        R"("clientInfo":{"name":"t","version":"1"}}})"
        "\n"
        R"({"jsonrpc":"2.0","method":"notifications/initialized"})"
        "\n";
    int id = 2;
    for (const auto& [tool, arguments] : calls) {
        input += R"({"jsonrpc":"2.0","id":)" + std::to_string(id++) +
                 R"(,"method":"tools/call","params":{"name":")" + tool + R"(","arguments":)" + arguments +
                 "}}\n";
    }
    return input;
}

}  // namespace velmora::test
