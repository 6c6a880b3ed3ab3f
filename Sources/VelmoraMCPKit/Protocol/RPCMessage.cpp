/*
 * Decides what an inbound value is from the members it holds, and builds the two reply envelopes.
 * classify tests object, version, method and then id, and this order fixes which refusal is sent
 * and with which id.
 */
#include "Protocol/RPCMessage.hpp"

namespace velmora::RPCMessage {
namespace {

InboundError refuse(JSONValue id, std::string message) {
    return InboundError(std::move(id), RPCError(RPCError::invalidRequest, std::move(message)));
}

}  // namespace

RPCInbound classify(const JSONValue& value) {
    if (!value.is_object()) {
        throw refuse(nullptr, "Invalid Request: expected a single JSON-RPC object (batches are not supported)");
    }
    const JSONValue* idMember = JSON::member(value, "id");
    const JSONValue replyId = idMember ? *idMember : JSONValue(nullptr);

    const JSONValue* version = JSON::member(value, "jsonrpc");
    if (!version || !version->is_string() || version->get_ref<const std::string&>() != "2.0") {
        throw refuse(replyId, "Invalid Request: jsonrpc must be \"2.0\"");
    }

    if (const JSONValue* method = JSON::member(value, "method")) {
        if (!method->is_string()) throw refuse(replyId, "Invalid Request: method must be a string");
        std::optional<JSONValue> params;
        if (const JSONValue* p = JSON::member(value, "params")) params = *p;
        const auto& name = method->get_ref<const std::string&>();
        // Only a missing id makes a notification. An id of null is present, so it goes on to the
        // refusal below.
        if (!idMember) return RPCNotification{name, std::move(params)};
        if (idMember->is_number_integer() || idMember->is_string()) {
            return RPCRequest{*idMember, name, std::move(params)};
        }
        // The id itself is unusable, so the reply carries null instead of echoing it.
        throw refuse(nullptr, "Invalid Request: id must be a string or integer");
    }
    // Reached only without a method, so a message holding both method and result is treated as a
    // request or notification.
    if (JSON::member(value, "result") || JSON::member(value, "error")) return RPCResponse{};
    throw refuse(replyId, "Invalid Request: missing method");
}

JSONValue result(const JSONValue& id, JSONValue result) {
    return JSONValue{{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}};
}

JSONValue error(const JSONValue& id, const RPCError& error) {
    JSONValue body{{"code", error.code}, {"message", error.message}};
    // Without data the member is left out, not sent as null.
    if (error.data) body["data"] = *error.data;
    return JSONValue{{"jsonrpc", "2.0"}, {"id", id}, {"error", std::move(body)}};
}

}  // namespace velmora::RPCMessage
