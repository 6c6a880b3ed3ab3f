/*
 * Maps the date field to its text and its column name, and reads the text back; matching is exact,
 * so "Added" gives nullopt.
 */
#include "Model/FileDateField.hpp"

namespace velmora {

std::string_view toText(FileDateField field) { return field == FileDateField::added ? "added" : "modified"; }

std::optional<FileDateField> fileDateFieldFromText(std::string_view text) {
    if (text == "added") return FileDateField::added;
    if (text == "modified") return FileDateField::modified;
    return std::nullopt;
}

std::string_view columnName(FileDateField field) {
    return field == FileDateField::added ? "addedAt" : "modifiedAt";
}

}  // namespace velmora
