// A text column's bytes as SQLite stores them, without a copy; valid until
// the statement steps again. None for NULL. The same for a function's
// argument, valid until the function returns.
#pragma once

#include <optional>
#include <string_view>

#include "Platform/SQLiteStatement.hpp"

struct sqlite3_value;

namespace velmora {

std::optional<std::string_view> columnBytes(const SQLiteStatement& statement, int column);
std::optional<std::string_view> valueBytes(sqlite3_value* value);

}  // namespace velmora
