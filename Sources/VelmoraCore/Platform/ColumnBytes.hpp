// A text column's bytes as SQLite stores them, without a copy; valid until
// the statement steps again. None for NULL.
#pragma once

#include <optional>
#include <string_view>

#include "Platform/SQLiteStatement.hpp"

namespace velmora {

std::optional<std::string_view> columnBytes(const SQLiteStatement& statement, int column);

}  // namespace velmora
