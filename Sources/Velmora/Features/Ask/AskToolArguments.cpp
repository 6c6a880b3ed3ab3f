/*
 * Describes the arguments of the index tools to the model and reads the model's JSON back into
 * typed structs. For each struct, properties() and decode() name the same keys, so a key renamed
 * in one must be renamed in the other. Choices travel as a position in a list from
 * ArgumentChoices, which decode() turns into an enum value. Optional arguments that are absent
 * stay empty here; the tool functions pick the defaults.
 */
#include "Features/Ask/AskToolArguments.hpp"

#include <nlohmann/json.hpp>

#include "Features/Ask/ArgumentChoices.hpp"
#include "Features/Ask/ArgumentReader.hpp"

namespace velmora {

namespace {

// The range of 1 to 20 is stated in the schema; decode() adds no clamp of its own, and rowLimit in
// AskTools.cpp caps the number, so 50 becomes 20.
ArgumentProperty limitProperty(std::string guide) {
    return ArgumentProperty::integer("limit", std::move(guide), 1, 20);
}

std::optional<Category> categoryChoice(const ArgumentReader& reader) {
    const auto index = reader.choice("category", ArgumentChoices::categories());
    if (!index) return std::nullopt;
    // The index counts positions in ArgumentChoices::categories(), so that list and allCases must
    // keep the same order; otherwise the wrong category is picked without an error, unless the
    // index is past the end, where at() throws.
    return Categories::allCases.at(*index);
}

}  // namespace

std::vector<ArgumentProperty> SearchFilesArguments::properties() {
    return {
        ArgumentProperty::choice("category", "Only files of this kind.", ArgumentChoices::categories()),
        ArgumentProperty::text("folder", "Only files inside this folder, for example ~/Downloads."),
        ArgumentProperty::integer("minSizeMB", "Minimum size in megabytes."),
        ArgumentProperty::integer("maxSizeMB", "Maximum size in megabytes."),
        ArgumentProperty::text("addedAfter", "Only files added on or after this date, yyyy-MM-dd."),
        ArgumentProperty::text("addedBefore", "Only files added before this date, yyyy-MM-dd."),
        ArgumentProperty::text("modifiedAfter", "Only files modified on or after this date, yyyy-MM-dd."),
        ArgumentProperty::text("modifiedBefore", "Only files modified before this date, yyyy-MM-dd."),
        ArgumentProperty::boolean("neverOpened", "Set true when the question asks for files never opened."),
        ArgumentProperty::choice("sort", "Sort order. Default largest.", ArgumentChoices::sorts()),
        limitProperty("How many files to list, 1 to 20."),
    };
}

SearchFilesArguments SearchFilesArguments::decode(const nlohmann::json& arguments) {
    const ArgumentReader reader(arguments);
    SearchFilesArguments decoded;
    decoded.category = categoryChoice(reader);
    decoded.folder = reader.text("folder");
    decoded.minSizeMB = reader.integer("minSizeMB");
    decoded.maxSizeMB = reader.integer("maxSizeMB");
    decoded.addedAfter = reader.text("addedAfter");
    decoded.addedBefore = reader.text("addedBefore");
    decoded.modifiedAfter = reader.text("modifiedAfter");
    decoded.modifiedBefore = reader.text("modifiedBefore");
    decoded.neverOpened = reader.boolean("neverOpened");
    // Found by position like the category, so ArgumentChoices::sorts() and FileSorts::allCases
    // must stay in step. Without a sort the field stays empty and searchFiles uses largest.
    if (const auto sort = reader.choice("sort", ArgumentChoices::sorts()))
        decoded.sort = FileSorts::allCases.at(*sort);
    decoded.limit = reader.integer("limit");
    return decoded;
}

std::vector<ArgumentProperty> TopFoldersArguments::properties() {
    return {
        ArgumentProperty::text("folder",
                               "Folder to list, for example ~/Library. Leave empty for the home folder."),
        limitProperty("How many children to list, 1 to 20."),
    };
}

TopFoldersArguments TopFoldersArguments::decode(const nlohmann::json& arguments) {
    const ArgumentReader reader(arguments);
    // The braces fill the fields in declaration order, folder then limit.
    return {reader.text("folder"), reader.integer("limit")};
}

std::vector<ArgumentProperty> LimitArguments::properties(std::string guide) {
    return {limitProperty(std::move(guide))};
}

LimitArguments LimitArguments::decode(const nlohmann::json& arguments) {
    const ArgumentReader reader(arguments);
    return {reader.integer("limit")};
}

// The true after the guide pairs with requiredText() in decode(), which fails when the text is
// missing, so appCost needs no default for app.
std::vector<ArgumentProperty> AppCostArguments::properties() {
    return {ArgumentProperty::text(
        "app", "App name such as Slack, or bundle id such as com.tinyspeck.slackmacgap.", true)};
}

AppCostArguments AppCostArguments::decode(const nlohmann::json& arguments) {
    const ArgumentReader reader(arguments);
    return {reader.requiredText("app")};
}

std::vector<ArgumentProperty> ChangesInRangeArguments::properties() {
    return {
        ArgumentProperty::text("start", "Start date, inclusive, yyyy-MM-dd.", true),
        ArgumentProperty::text("end", "End date, exclusive, yyyy-MM-dd.", true),
        ArgumentProperty::choice("dateField",
                                 "added for new files, modified for changed files. Default added.",
                                 ArgumentChoices::dateFields()),
        ArgumentProperty::text("folder", "Only inside this folder, for example ~/Downloads."),
    };
}

ChangesInRangeArguments ChangesInRangeArguments::decode(const nlohmann::json& arguments) {
    const ArgumentReader reader(arguments);
    ChangesInRangeArguments decoded;
    decoded.start = reader.requiredText("start");
    decoded.end = reader.requiredText("end");
    // Position 1 in ArgumentChoices::dateFields() gives modified and any other position gives
    // added, so reordering that list would change the meaning. An absent field stays empty, and
    // changesInRange then uses added.
    if (const auto field = reader.choice("dateField", ArgumentChoices::dateFields()))
        decoded.dateField = *field == 1 ? FileDateField::modified : FileDateField::added;
    decoded.folder = reader.text("folder");
    return decoded;
}

}  // namespace velmora
