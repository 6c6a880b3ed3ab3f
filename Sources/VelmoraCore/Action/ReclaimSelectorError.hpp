// A "selectors" argument that an MCP tool refuses; it answers with the
// JSON-RPC error code and this message.
#pragma once

#include <stdexcept>
#include <string>

namespace velmora {

class ReclaimSelectorError : public std::runtime_error {
public:
    static constexpr int jsonRpcCode = -32602;

    explicit ReclaimSelectorError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace velmora
