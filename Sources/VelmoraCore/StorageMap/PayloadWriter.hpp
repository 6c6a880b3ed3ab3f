// Builds a folder-rollup payload: LEB128 varints (shortest form), zigzag
// signed values and length-prefixed UTF-8 strings.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace velmora {

struct PayloadWriter {
    std::vector<std::uint8_t> bytes;

    void byte(std::uint8_t value) { bytes.push_back(value); }
    void unsigned_(std::uint64_t value);
    void signed_(std::int64_t value);
    void string(std::string_view text);

    static std::uint64_t zigzag(std::int64_t value) {
        return (static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63);
    }
};

}  // namespace velmora
