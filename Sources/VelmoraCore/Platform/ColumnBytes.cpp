#include "Platform/ColumnBytes.hpp"

#include <sqlite3.h>

namespace velmora {

std::optional<std::string_view> columnBytes(const SQLiteStatement& statement, int column) {
    // Two calls for a value, as the text is asked for first: no pointer
    // means NULL (or, rarely, no memory for the conversion).
    sqlite3_stmt* stmt = statement.handle();
    const auto* text = sqlite3_column_text(stmt, column);
    if (text == nullptr) {
        if (sqlite3_column_type(stmt, column) == SQLITE_NULL) return std::nullopt;
        return std::string_view();
    }
    const int size = sqlite3_column_bytes(stmt, column);
    return std::string_view(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size));
}

std::optional<std::string_view> valueBytes(sqlite3_value* value) {
    const auto* text = sqlite3_value_text(value);
    if (text == nullptr) {
        if (sqlite3_value_type(value) == SQLITE_NULL) return std::nullopt;
        return std::string_view();
    }
    const int size = sqlite3_value_bytes(value);
    return std::string_view(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size));
}

}  // namespace velmora
