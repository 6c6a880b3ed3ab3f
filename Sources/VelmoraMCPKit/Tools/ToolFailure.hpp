// The user-facing reason of a failed tool call: one English sentence that
// tells the agent what to do next. It becomes a failed tool result.
#pragma once

#include <exception>
#include <string>

namespace velmora {

class ToolFailure : public std::exception {
public:
    explicit ToolFailure(std::string message) : message(std::move(message)) {}
    const char* what() const noexcept override { return message.c_str(); }

    std::string message;
};

}  // namespace velmora
