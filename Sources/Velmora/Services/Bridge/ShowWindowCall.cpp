// The showWindow request and its answer.
#include "Services/Bridge/ShowWindowCall.hpp"

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "Bridge/BridgeClient.hpp"
#include "Protocol/JSONValue.hpp"

namespace velmora::ShowWindowCall {

// The plain text search keeps ordinary traffic from being parsed. A line that only mentions the
// method elsewhere, say inside its params, gets past that search but fails the exact comparison
// with the "method" member below.
std::optional<std::string> reply(const std::string& line) {
    if (line.find(method) == std::string::npos) return std::nullopt;
    const auto message = nlohmann::json::parse(line, nullptr, false);
    if (message.is_discarded() || !message.is_object()) return std::nullopt;
    const auto name = message.find("method");
    if (name == message.end() || !name->is_string() || name->get_ref<const std::string&>() != method)
        return std::nullopt;
    nlohmann::json answer{{"jsonrpc", "2.0"}, {"result", nlohmann::json::object()}};
    const auto id = message.find("id");
    // A request without an id is still answered, under a null id.
    answer["id"] = id != message.end() ? *id : nlohmann::json();
    return answer.dump();
}

bool ask(const std::string& path, std::chrono::milliseconds timeout) {
    try {
        const auto client = BridgeClient::connect(path, ::getuid());
        const auto answer = client->call(method, std::nullopt, std::chrono::duration<double>(timeout).count());
        client->shutdown();
        // An answer that carries no "result" member counts as a failure, just as an exception from
        // connecting or calling does.
        return JSON::member(answer, "result") != nullptr;
    } catch (...) {
        return false;
    }
}

}  // namespace velmora::ShowWindowCall
