/*
 * Takes the column's raw bytes through epoch seconds to a Date, giving none when either step does.
 */
#include "IndexStore/StoredDateColumn.hpp"

#include <chrono>
#include <cmath>

#include "Model/StoredDateCodec.hpp"
#include "Platform/ColumnBytes.hpp"

namespace velmora {

std::optional<Date> storedDateColumn(const SQLiteStatement& statement, int column) {
    const auto bytes = columnBytes(statement, column);
    if (!bytes) return std::nullopt;
    const auto seconds = StoredDateCodec::epochSeconds(bytes->data(), bytes->size());
    if (!seconds) return std::nullopt;
    // Rounds to the nearest microsecond: 0.2999996 seconds becomes 300000, not 299999.
    return Date{std::chrono::microseconds{std::llround(*seconds * 1e6)}};
}

}  // namespace velmora
