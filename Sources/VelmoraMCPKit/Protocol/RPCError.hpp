// The JSON-RPC error of the MCP library: thrown by the session, the prompt
// registry and the tools, and answered as an error reply with the same code,
// message and data.
#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>

#include "Protocol/JSONValue.hpp"

namespace velmora {

class RPCError : public std::exception {
public:
    // The codes the server sends.
    static constexpr std::int64_t parseError = -32700;
    static constexpr std::int64_t invalidRequest = -32600;
    static constexpr std::int64_t methodNotFound = -32601;
    static constexpr std::int64_t invalidParams = -32602;
    static constexpr std::int64_t internalError = -32603;
    static constexpr std::int64_t unsupportedProtocolVersion = -32022;
    static constexpr std::int64_t resourceNotFound = -32002;

    RPCError(std::int64_t code, std::string message, std::optional<JSONValue> data = std::nullopt)
        : code(code), message(std::move(message)), data(std::move(data)) {}

    const char* what() const noexcept override { return message.c_str(); }

    friend bool operator==(const RPCError& a, const RPCError& b) {
        return a.code == b.code && a.message == b.message && a.data == b.data;
    }

    std::int64_t code;
    std::string message;
    std::optional<JSONValue> data;
};

}  // namespace velmora
