#include "Platform/ColumnBytes.hpp"

#include <sqlite3.h>

namespace velmora {

std::optional<std::string_view> columnBytes(const SQLiteStatement& statement, int column) {
    sqlite3_stmt* stmt = statement.handle();
    if (sqlite3_column_type(stmt, column) == SQLITE_NULL) return std::nullopt;
    const auto* text = sqlite3_column_text(stmt, column);
    const int size = sqlite3_column_bytes(stmt, column);
    if (text == nullptr) return std::string_view();
    return std::string_view(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size));
}

}  // namespace velmora
