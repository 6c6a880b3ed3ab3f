// Reads a folder-rollup payload field by field. Every read checks the end of
// the data first, so a damaged payload yields nothing instead of reading
// past its bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace velmora {

struct PayloadReader {
    std::span<const std::uint8_t> data;
    std::size_t position = 0;

    // A varint of at most ten bytes; none when the data ends first or ten
    // bytes all carry the continuation bit (the bytes read stay consumed).
    std::optional<std::uint64_t> unsigned_();
    std::optional<std::int64_t> signed_();
    // A varint that must fit a signed 64-bit count.
    std::optional<std::int64_t> count();
    // Length and the name's bytes, as they were written (a file name need not
    // be UTF-8); none when the length reaches past the end (position stays
    // after the length).
    std::optional<std::string> string();

    static std::int64_t unzigzag(std::uint64_t value) {
        return static_cast<std::int64_t>((value >> 1) ^ (0 - (value & 1)));
    }
};

}  // namespace velmora
