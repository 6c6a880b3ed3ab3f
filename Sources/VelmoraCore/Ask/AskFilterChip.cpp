/*
 * Derives what a chip shows, its symbol and its short text, from the type of clause it holds,
 * leaving sizes, dates and folder names to AskFilterFormat. Both functions test the variant's
 * alternatives one after another and let the last one fall through to the final return.
 */
#include "Ask/AskFilterChip.hpp"

#include <functional>

#include "Ask/AskFilterFormat.hpp"

namespace velmora {

// The fall-through here is InCategory. Date ranges on the opened date share the eye with never
// opened, while the other two date fields get the calendar.
std::string_view AskFilterChip::systemImage() const {
    const auto& value = clause.value;
    if (std::holds_alternative<AskFilterClause::MinSize>(value) ||
        std::holds_alternative<AskFilterClause::MaxSize>(value))
        return "scalemass";
    if (const auto* date = std::get_if<AskFilterClause::DateRange>(&value))
        return date->field == AskDateField::opened ? "eye" : "calendar";
    if (std::holds_alternative<AskFilterClause::NeverOpened>(value)) return "eye";
    if (std::holds_alternative<AskFilterClause::Kind>(value) ||
        std::holds_alternative<AskFilterClause::FileExtension>(value))
        return "doc";
    if (std::holds_alternative<AskFilterClause::Folder>(value)) return "folder";
    return "square.grid.2x2";
}

// Here the fall-through is NeverOpened, so a new clause type needs its own test above, or it would
// be labelled "Never opened".
std::string AskFilterChip::label(const Calendar& calendar, std::string_view locale) const {
    const auto& value = clause.value;
    if (const auto* min = std::get_if<AskFilterClause::MinSize>(&value))
        return "Over " + AskFilterFormat::size(min->bytes);
    if (const auto* max = std::get_if<AskFilterClause::MaxSize>(&value))
        return "Under " + AskFilterFormat::size(max->bytes);
    if (const auto* date = std::get_if<AskFilterClause::DateRange>(&value))
        return AskFilterFormat::date(date->field, date->bound, calendar, locale);
    if (const auto* kind = std::get_if<AskFilterClause::Kind>(&value)) return std::string(kind->kind.label());
    if (const auto* ext = std::get_if<AskFilterClause::FileExtension>(&value)) return "." + ext->extension + " files";
    if (const auto* folder = std::get_if<AskFilterClause::Folder>(&value))
        return "In " + AskFilterFormat::folderName(folder->path);
    if (const auto* category = std::get_if<AskFilterClause::InCategory>(&value))
        return Categories::displayName(category->category);
    return "Never opened";
}

// Covers the same three members that the defaulted equality compares, so equal chips hash alike.
std::size_t AskFilterChip::hashValue() const {
    return (clause.hashValue() * 31 + static_cast<std::size_t>(origin)) * 31 + std::hash<std::string>{}(phrase);
}

}  // namespace velmora
