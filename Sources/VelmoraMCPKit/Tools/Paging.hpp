// Offset paging with an opaque cursor: Base64 of "o:" and the row offset of
// the next page. No cursor is ever issued beyond row 5000.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Protocol/JSONValue.hpp"

namespace velmora {

class Paging {
public:
    static constexpr std::int64_t maxOffset = 5000;

    static std::string encode(std::int64_t offset);

    // The offset of a cursor this server issued, or nothing for anything else.
    static std::optional<std::int64_t> decode(const std::string& cursor);

    template <typename T>
    struct Page {
        std::vector<T> items;
        JSONValue next;  // the cursor text, or null on the last page
    };

    template <typename T>
    static Page<T> page(const std::vector<T>& items, std::int64_t offset, std::int64_t limit) {
        const auto count = static_cast<std::int64_t>(items.size());
        if (offset >= count) return {{}, nullptr};
        const std::int64_t end = std::min(offset + limit, count);
        Page<T> result{std::vector<T>(items.begin() + offset, items.begin() + end), nullptr};
        if (offset + limit < count && end <= maxOffset) result.next = encode(end);
        return result;
    }
};

}  // namespace velmora
