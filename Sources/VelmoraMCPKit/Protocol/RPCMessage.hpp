// Sorting one inbound JSON value into a request, a notification or a
// response, and the two reply envelopes. Pure functions; no state, no I/O.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "Protocol/JSONValue.hpp"
#include "Protocol/RPCError.hpp"

namespace velmora {

// A refused inbound message: the id to answer with (null when the message had
// none or the id itself was the problem) and the -32600 error.
class InboundError : public std::exception {
public:
    InboundError(JSONValue id, RPCError error) : id(std::move(id)), error(std::move(error)) {}
    const char* what() const noexcept override { return error.what(); }

    JSONValue id;
    RPCError error;
};

struct RPCRequest {
    JSONValue id;  // an integer or a string
    std::string method;
    std::optional<JSONValue> params;
    friend bool operator==(const RPCRequest&, const RPCRequest&) = default;
};

struct RPCNotification {
    std::string method;
    std::optional<JSONValue> params;
    friend bool operator==(const RPCNotification&, const RPCNotification&) = default;
};

struct RPCResponse {
    friend bool operator==(const RPCResponse&, const RPCResponse&) = default;
};

using RPCInbound = std::variant<RPCRequest, RPCNotification, RPCResponse>;

namespace RPCMessage {

// Classifies one decoded line; throws InboundError.
RPCInbound classify(const JSONValue& value);

// {"jsonrpc": "2.0", "id": id, "result": result}
JSONValue result(const JSONValue& id, JSONValue result);

// {"jsonrpc": "2.0", "id": id, "error": {"code", "message"[, "data"]}}
JSONValue error(const JSONValue& id, const RPCError& error);

}  // namespace RPCMessage
}  // namespace velmora
