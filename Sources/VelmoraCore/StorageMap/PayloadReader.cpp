/*
 * Decodes varints, zigzag values and length-prefixed strings by moving `position` forward through
 * `data`; the other three reads all start with `unsigned_`.
 */
#include "StorageMap/PayloadReader.hpp"

#include <limits>
#include <string_view>

namespace velmora {

std::optional<std::uint64_t> PayloadReader::unsigned_() {
    std::uint64_t value = 0;
    int read = 0;
    while (position < data.size() && read < 10) {
        const std::uint8_t byte = data[position++];
        // Groups arrive lowest first: 0xAC 0x02 gives 44 + (2 << 7) = 300. The tenth byte is
        // shifted by 63, so just its lowest bit counts.
        value |= static_cast<std::uint64_t>(byte & 0x7F) << (7 * read);
        ++read;
        if (byte < 0x80) return value;
    }
    return std::nullopt;
}

std::optional<std::int64_t> PayloadReader::signed_() {
    const auto value = unsigned_();
    if (!value) return std::nullopt;
    return unzigzag(*value);
}

std::optional<std::int64_t> PayloadReader::count() {
    const auto value = unsigned_();
    if (!value || *value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(*value);
}

std::optional<std::string> PayloadReader::string() {
    const auto length = unsigned_();
    if (!length) return std::nullopt;
    // Compared against what is left, so a huge length never allocates.
    if (*length > data.size() - position) return std::nullopt;
    // The cast keeps the value, as the length is now known to be at most the bytes left.
    const auto size = static_cast<std::size_t>(*length);
    std::string_view bytes(reinterpret_cast<const char*>(data.data() + position), size);
    position += size;
    return std::string(bytes);
}

}  // namespace velmora
