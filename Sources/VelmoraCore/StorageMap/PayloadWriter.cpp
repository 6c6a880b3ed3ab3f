/*
 * Appends values to `bytes` in the forms PayloadReader reads back.
 */
#include "StorageMap/PayloadWriter.hpp"

namespace velmora {

void PayloadWriter::unsigned_(std::uint64_t value) {
    while (value >= 0x80) {
        // The cast keeps the low seven bits plus the continuation bit: 300 becomes 0xAC, then
        // 0x02.
        bytes.push_back(static_cast<std::uint8_t>(value | 0x80));
        value >>= 7;
    }
    bytes.push_back(static_cast<std::uint8_t>(value));
}

void PayloadWriter::signed_(std::int64_t value) {
    unsigned_(zigzag(value));
}

void PayloadWriter::string(std::string_view text) {
    unsigned_(text.size());
    bytes.insert(bytes.end(), text.begin(), text.end());
}

}  // namespace velmora
