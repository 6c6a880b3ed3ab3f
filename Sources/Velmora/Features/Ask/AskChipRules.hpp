// What the chip views draw of a filter question, decided here and handed to
// QML as plain values: each chip's label, its look by origin (symbol, tooltip,
// the "AI" mark, what assistive tools read) and the words no chip took.
// Labels come from the core's chip rules in the calendar and locale given.
// Pure, GUI thread (texts are looked up in the application's string table).
#pragma once

#include <string>
#include <string_view>

#include <QVariantList>
#include <QVariantMap>

#include "Ask/AskFilterChip.hpp"
#include "Ask/AskFilterParse.hpp"
#include "Platform/Calendar.hpp"

namespace velmora {

namespace AskChipRules {

// The implicit size floor's tooltip, whatever its words.
inline constexpr std::string_view floorHelp = "Added so the search stays fast. Remove it to read every file.";

// "sparkles" for the model's chips, else the clause's own symbol.
std::string symbol(const AskFilterChip& chip);
// “From …”, “Added by Apple Intelligence from …” or the floor's sentence.
std::string help(const AskFilterChip& chip);
// The label, and ", added by AI" after a model chip's.
std::string accessibleName(const AskFilterChip& chip, const std::string& label);

// One chip: "id", "label", "origin" ("parsed", "appleIntelligence",
// "implicit"), "symbol", "help", "accessibleName" and "aiMark".
QVariantMap chip(const AskFilterChip& chip, const Calendar& calendar, std::string_view locale);
QVariantList chips(const std::vector<AskFilterChip>& chips, const Calendar& calendar,
                   std::string_view locale);
// A parse for the preview: "chips" in order, then "unparsed" (texts).
QVariantMap preview(const AskFilterParse& parse, const Calendar& calendar, std::string_view locale);

}  // namespace AskChipRules

}  // namespace velmora
