/*
 * Wraps a payload in the result object a client reads. failure() stores its message under "error"
 * and json() reads it back from there, so both must use the same name.
 */
#include "Tools/ToolResult.hpp"

namespace velmora {
namespace {

JSONValue textItem(std::string text) { return JSONValue{{"type", "text"}, {"text", std::move(text)}}; }

}  // namespace

ToolResult ToolResult::failure(const std::string& message) { return {JSONValue{{"error", message}}, true}; }

JSONValue ToolResult::json() const {
    if (isError) {
        const JSONValue* error = JSON::member(payload, "error");
        // A failed payload without a string "error" is sent whole as compact JSON, so the failure
        // still carries text.
        std::string text = (error && error->is_string()) ? error->get<std::string>() : JSON::compactString(payload);
        return JSONValue{{"content", JSONValue::array({textItem(std::move(text))})}, {"isError", true}};
    }
    JSONValue content = JSONValue::array();
    if (const JSONValue* summary = JSON::member(payload, "summary");
        summary && summary->is_string() && !summary->get_ref<const std::string&>().empty()) {
        content.push_back(textItem(summary->get<std::string>()));
    }
    // The full payload follows the summary as text, so a client that ignores "structuredContent"
    // still gets the data.
    content.push_back(textItem(JSON::compactString(payload)));
    return JSONValue{{"content", std::move(content)}, {"structuredContent", payload}, {"isError", false}};
}

}  // namespace velmora
