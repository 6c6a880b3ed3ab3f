/*
 * Describes the filter fields to the model as a JSON schema, reads the model's JSON reply back
 * into a struct, and passes that struct on for the core to turn into chips. The property names in
 * schema() and the keys in decode() are the same twelve strings and must change together. schema()
 * and decode() also share the choice lists of ArgumentChoices, so what is offered is what is
 * accepted.
 */
#include "Features/Ask/AskFilterFields.hpp"

#include "Features/Ask/ArgumentChoices.hpp"
#include "Features/Ask/ArgumentReader.hpp"
#include "Features/Ask/ArgumentSchema.hpp"
#include "Model/L10n.hpp"

namespace velmora {

namespace {

// A description the application's string table translates.
std::string translated(const char* text) {
    return L10n::tr(text);
}

}  // namespace

nlohmann::ordered_json AskFilterFields::schema(const PlatformWords& words) {
    // In each pair of dates the first day counts and the last does not: addedAfter 2024-01-01 with
    // addedBefore 2024-02-01 asks for January 2024. The date descriptions spell out this rule
    // because the values are passed on as plain text.
    return ArgumentSchema::object(
        {
            ArgumentProperty::integer("minSizeMB", translated("Smallest file size in megabytes.")),
            ArgumentProperty::integer("maxSizeMB", translated("Largest file size in megabytes.")),
            ArgumentProperty::choice("kind", translated("Type of file."), ArgumentChoices::kinds()),
            ArgumentProperty::choice("category", translated("Category of storage."),
                                     ArgumentChoices::categories()),
            ArgumentProperty::text("folder", "Folder, for example ~/Downloads."),
            ArgumentProperty::text("addedAfter", "Only files added on or after this date, yyyy-MM-dd."),
            ArgumentProperty::text("addedBefore", "Only files added before this date, yyyy-MM-dd."),
            ArgumentProperty::text("modifiedAfter", "Only files modified on or after this date, yyyy-MM-dd."),
            ArgumentProperty::text("modifiedBefore", "Only files modified before this date, yyyy-MM-dd."),
            ArgumentProperty::text("openedAfter",
                                   "Only files last opened on or after this date, yyyy-MM-dd."),
            ArgumentProperty::text("openedBefore", "Only files not opened since this date, yyyy-MM-dd."),
            ArgumentProperty::boolean("neverOpened",
                                      translated("True only when the words ask for files never opened.")),
        },
        words.adapt("Search filters for files on a Mac. Leave a field empty unless the words ask for it."));
}

AskFilterFields AskFilterFields::decode(const nlohmann::json& content) {
    const ArgumentReader reader(content);
    AskFilterFields fields;
    fields.minSizeMB = reader.integer("minSizeMB");
    fields.maxSizeMB = reader.integer("maxSizeMB");
    // The reader answers with a position in the offered list, and that position indexes allCases.
    // Both lists must keep the same order, or a reply would silently become another kind.
    if (const auto kind = reader.choice("kind", ArgumentChoices::kinds()))
        fields.kind = AskFileKind::allCases.at(*kind);
    if (const auto category = reader.choice("category", ArgumentChoices::categories()))
        fields.category = Categories::allCases.at(*category);
    fields.folder = reader.text("folder");
    fields.addedAfter = reader.text("addedAfter");
    fields.addedBefore = reader.text("addedBefore");
    fields.modifiedAfter = reader.text("modifiedAfter");
    fields.modifiedBefore = reader.text("modifiedBefore");
    fields.openedAfter = reader.text("openedAfter");
    fields.openedBefore = reader.text("openedBefore");
    fields.neverOpened = reader.boolean("neverOpened");
    return fields;
}

AskFilterGuess AskFilterFields::guess() const {
    // Positional initialisation: the order must follow AskFilterGuess's members. The six dates
    // share one type, so swapping two of them would still compile.
    return AskFilterGuess{minSizeMB,   maxSizeMB,     kind,           category,    folder,       addedAfter,
                          addedBefore, modifiedAfter, modifiedBefore, openedAfter, openedBefore, neverOpened};
}

}  // namespace velmora
