// A date column of a row loop read straight from SQLite's bytes: NULL and a
// text that holds no date give none, anything else the moment to the
// microsecond.
#pragma once

#include <optional>

#include "Model/Date.hpp"
#include "Platform/SQLiteStatement.hpp"

namespace velmora {

std::optional<Date> storedDateColumn(const SQLiteStatement& statement, int column);

}  // namespace velmora
