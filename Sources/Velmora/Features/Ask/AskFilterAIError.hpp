// The gap-filler's own error: the on-device model cannot be used here. Its
// description is in the words of the running system.
#pragma once

#include <stdexcept>

#include "Model/PlatformWords.hpp"

namespace velmora {

class AskFilterAIError : public std::runtime_error {
public:
    enum class Kind { unavailable };

    explicit AskFilterAIError(Kind kind = Kind::unavailable, const PlatformWords& words = PlatformWords::system())
        : std::runtime_error(words.adapt("Needs macOS 26 on Apple Silicon. Everything else works.")), kind_(kind) {}

    Kind kind() const { return kind_; }
    bool operator==(const AskFilterAIError& other) const { return kind_ == other.kind_; }

private:
    Kind kind_;
};

}  // namespace velmora
