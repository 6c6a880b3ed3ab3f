// The smallest size a large-file list shows, in decimal units.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace velmora {

class LargeFileMinSize {
public:
    enum Value : std::int64_t {
        mb100 = 100'000'000,
        mb500 = 500'000'000,
        gb1 = 1'000'000'000,
        gb5 = 5'000'000'000,
    };
    static constexpr std::array<Value, 4> allCases{mb100, mb500, gb1, gb5};

    constexpr LargeFileMinSize(Value value) : value_(value) {}  // NOLINT: a size is its case
    constexpr operator Value() const { return value_; }         // NOLINT

    // Exactly one of the four byte counts; nothing for any other.
    static std::optional<LargeFileMinSize> fromRaw(std::int64_t bytes);
    constexpr std::int64_t bytes() const { return value_; }
    // "100 MB", "500 MB", "1 GB", "5 GB".
    std::string label() const;

private:
    Value value_;
};

}  // namespace velmora
