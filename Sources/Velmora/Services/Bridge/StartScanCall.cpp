// Reading start_scan calls and their answers.
#include "Services/Bridge/StartScanCall.hpp"

#include <nlohmann/json.hpp>

namespace velmora::StartScanCall {

namespace {

// The parsed object, or none for anything that is not a JSON object.
std::optional<nlohmann::json> object(const std::string& text) {
    // With exceptions turned off, a syntax error gives a discarded value instead of a throw.
    auto value = nlohmann::json::parse(text, nullptr, false);
    if (value.is_discarded() || !value.is_object()) return std::nullopt;
    return value;
}

// False for a missing member or one that is not a string; the type test has to come before
// get_ref, which throws on a mismatch.
bool isText(const nlohmann::json& object, const char* key, const char* text) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() && found->get_ref<const std::string&>() == text;
}

}  // namespace

// A message with method "tools/call" and params.name "start_scan" matches. A call of another tool
// whose arguments mention start_scan passes the text search and then fails on the name.
bool matches(const std::string& line) {
    if (line.find("start_scan") == std::string::npos) return false;
    const auto message = object(line);
    if (!message || !isText(*message, "method", "tools/call")) return false;
    const auto params = message->find("params");
    return params != message->end() && params->is_object() && isText(*params, "name", "start_scan");
}

std::optional<std::string> runningScanId(const std::optional<std::string>& response) {
    if (!response) return std::nullopt;
    const auto message = object(*response);
    if (!message) return std::nullopt;
    const auto result = message->find("result");
    if (result == message->end() || !result->is_object()) return std::nullopt;
    // A missing "isError", or one that is not a boolean, does not count as a failure; the status
    // test below still has to pass.
    if (const auto error = result->find("isError"); error != result->end() && error->is_boolean() && error->get<bool>())
        return std::nullopt;
    const auto content = result->find("structuredContent");
    if (content == result->end() || !content->is_object() || !isText(*content, "status", "running")) return std::nullopt;
    const auto id = content->find("scan_id");
    if (id == content->end() || !id->is_string()) return std::nullopt;
    return id->get<std::string>();
}

}  // namespace velmora::StartScanCall
