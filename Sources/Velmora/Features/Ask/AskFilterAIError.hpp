// The gap-filler's own error: the on-device model cannot be used here.
#pragma once

#include <stdexcept>

namespace velmora {

class AskFilterAIError : public std::runtime_error {
public:
    enum class Kind { unavailable };

    explicit AskFilterAIError(Kind kind = Kind::unavailable)
        : std::runtime_error("Needs macOS 26 on Apple Silicon. Everything else works."), kind_(kind) {}

    Kind kind() const { return kind_; }
    bool operator==(const AskFilterAIError& other) const { return kind_ == other.kind_; }

private:
    Kind kind_;
};

}  // namespace velmora
