/*
 * Flattens filter chips into maps of plain values for the views. The origin of a chip decides its
 * symbol, tooltip and spoken name, and chip gathers these with the label; chips and preview apply
 * it to whole lists. Nothing is kept between calls.
 */
#include "Features/Ask/AskChipRules.hpp"

#include <QStringList>

#include "Model/L10n.hpp"
#include "Design/Formatting/QtText.hpp"

namespace velmora {

namespace {

// The typographic quotation marks around the chip's words, unchanged.
std::string quoted(const std::string& phrase) {
    return "\u201C" + phrase + "\u201D";
}

}  // namespace

std::string AskChipRules::symbol(const AskFilterChip& chip) {
    // The origin wins over the clause, so a model's chip shows the same symbol whatever it
    // filters.
    if (chip.origin == AskFilterOrigin::appleIntelligence) return "sparkles";
    return std::string(chip.systemImage());
}

std::string AskChipRules::help(const AskFilterChip& chip) {
    switch (chip.origin) {
        case AskFilterOrigin::parsed:
            // Only the lead-in is looked up for translation; the phrase follows it untouched.
            return L10n::tr("From ") + quoted(chip.phrase);
        case AskFilterOrigin::appleIntelligence:
            return L10n::tr("Added by Apple Intelligence from ") + quoted(chip.phrase);
        case AskFilterOrigin::implicit:
            return L10n::tr(floorHelp);
    }
    // Reached only by a value outside the three origins, as each case above returns.
    return {};
}

// Takes the finished label so that the spoken and the visible name agree: "Videos" from the model
// reads "Videos, added by AI".
std::string AskChipRules::accessibleName(const AskFilterChip& chip, const std::string& label) {
    if (chip.origin == AskFilterOrigin::appleIntelligence) return label + L10n::tr(", added by AI");
    return label;
}

QVariantMap AskChipRules::chip(const AskFilterChip& chip, const Calendar& calendar, std::string_view locale) {
    const std::string label = chip.label(calendar, locale);
    return {{QStringLiteral("id"), qtText(chip.id())},
            {QStringLiteral("label"), qtText(label)},
            {QStringLiteral("origin"), qtText(std::string(toText(chip.origin)))},
            {QStringLiteral("symbol"), qtText(symbol(chip))},
            {QStringLiteral("help"), qtText(help(chip))},
            {QStringLiteral("accessibleName"), qtText(accessibleName(chip, label))},
            {QStringLiteral("aiMark"), chip.origin == AskFilterOrigin::appleIntelligence}};
}

QVariantList AskChipRules::chips(const std::vector<AskFilterChip>& chips, const Calendar& calendar,
                                 std::string_view locale) {
    QVariantList list;
    // The loop variable is not called chip, since that would hide the function called here.
    for (const auto& one : chips) list.append(chip(one, calendar, locale));
    return list;
}

QVariantMap AskChipRules::preview(const AskFilterParse& parse, const Calendar& calendar,
                                  std::string_view locale) {
    QStringList unparsed;
    for (const auto& words : parse.unparsed) unparsed.append(qtText(words));
    return {{QStringLiteral("chips"), chips(parse.chips, calendar, locale)},
            {QStringLiteral("unparsed"), unparsed}};
}

}  // namespace velmora
