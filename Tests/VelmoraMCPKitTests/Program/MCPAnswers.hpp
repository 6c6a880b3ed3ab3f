// The answers of one velmora-mcp session by their requests' ids: the server
// answers requests as they finish, not in the order they came.
#pragma once

#include <map>
#include <string>

#include "Protocol/JSONValue.hpp"
#include "TestSupport.hpp"

namespace velmora::test {

// Every line of the program's standard output that answers a request, by id.
inline std::map<int, JSONValue> mcpAnswers(const std::string& out) {
    std::map<int, JSONValue> answers;
    for (const auto& line : lines(out)) {
        JSONValue message = JSON::parse(line);
        if (!message.contains("id") || !message["id"].is_number_integer()) continue;
        const int id = message["id"].get<int>();
        answers[id] = std::move(message);
    }
    return answers;
}

}  // namespace velmora::test
