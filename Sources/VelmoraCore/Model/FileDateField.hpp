// The date a date query looks at: when a file was added, or last modified.
#pragma once

#include <optional>
#include <string_view>

namespace velmora {

enum class FileDateField { added, modified };

// "added", "modified".
std::string_view toText(FileDateField field);
std::optional<FileDateField> fileDateFieldFromText(std::string_view text);
// The column of scan_records that holds the date: "addedAt", "modifiedAt".
std::string_view columnName(FileDateField field);

}  // namespace velmora
