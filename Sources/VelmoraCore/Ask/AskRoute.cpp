/*
 * Picks the destination of a question by comparing two readings of the same text: the filter chips
 * and the built-in intent. The parser runs first and may report a folder that is absent, which
 * settles the route at once. Otherwise chips lead to a filter search, unless the intent's own
 * answer already covers each of them. Without chips the intent decides alone, and with neither the
 * question stays open.
 */
#include "Ask/AskRoute.hpp"

#include <algorithm>

#include "Ask/AskFilterParser.hpp"
#include "Ask/AskIntentClassifier.hpp"

namespace velmora {

namespace {

using Clause = AskFilterClause;

bool isCategory(const AskFilterChip& chip, Category category) {
    return chip.clause == Clause::category(category);
}

bool isFolder(const AskFilterChip& chip) {
    return std::holds_alternative<Clause::Folder>(chip.clause.value);
}

bool isNeverOpened(const AskFilterChip& chip) {
    return std::holds_alternative<Clause::NeverOpened>(chip.clause.value);
}

// The one date chip of the list, when the list is exactly that chip.
const Clause::DateRange* onlyDate(const std::vector<AskFilterChip>& chips) {
    if (chips.size() != 1) return nullptr;
    return std::get_if<Clause::DateRange>(&chips.front().clause.value);
}

// True for an empty list as well, so a caller that needs at least one chip must check for that
// itself.
template <class Test>
bool every(const std::vector<AskFilterChip>& chips, Test test) {
    return std::all_of(chips.begin(), chips.end(), test);
}

}  // namespace

bool AskRoute::covers(const AskIntent& intent, const std::vector<AskFilterChip>& chips) {
    using Kind = AskIntent::Kind;
    switch (intent.kind) {
        // These answers express no chip, so a single chip is enough to send the question to the
        // filter search instead.
        case Kind::largestFiles:
        case Kind::overview:
        case Kind::categories:
        case Kind::safelyReclaimable:
            return false;
        case Kind::app:
        case Kind::pathCheck:
        case Kind::folderNotHere:
            return true;
        case Kind::largestFolders:
            return every(chips, isFolder);
        case Kind::devCaches:
            return every(chips,
                         [](const AskFilterChip& chip) { return isCategory(chip, Category::devCache); });
        case Kind::changes: {
            // A second chip of whatever sort makes this fail. The range must be open towards the
            // present: "modified since march" fits, while a range that also has an end goes to the
            // filters.
            const auto* date = onlyDate(chips);
            return date != nullptr &&
                   (date->field == AskDateField::modified || date->field == AskDateField::added) &&
                   !date->bound.end;
        }
        case Kind::oldFiles: {
            // The mirror case: only an end is allowed, and only on the modified date. "Older than
            // 2 years" bounds the date added, so it is not covered here.
            const auto* date = onlyDate(chips);
            return date != nullptr && date->field == AskDateField::modified && !date->bound.start;
        }
        case Kind::biggestApps:
            return every(chips, [](const AskFilterChip& chip) { return isCategory(chip, Category::apps); });
        case Kind::downloadsNeverOpened:
            return every(chips, [](const AskFilterChip& chip) {
                return isNeverOpened(chip) || chip.clause == Clause::folder("~/Downloads");
            });
        case Kind::unusedApps:
            return every(chips, [](const AskFilterChip& chip) {
                return isNeverOpened(chip) || isCategory(chip, Category::apps);
            });
        case Kind::unusedOverview:
            return every(chips, isNeverOpened);
    }
    return false;
}

AskRoute AskRoute::route(std::string_view question, Date now, const Calendar& calendar) {
    return route(question, now, calendar, AskFolders::system());
}

AskRoute AskRoute::route(std::string_view question, Date now, const Calendar& calendar,
                         const AskFolders& folders) {
    auto [parse, absentFolder] = AskFilterParser::read(question, now, calendar, folders);
    auto intent = AskIntentClassifier::classify(question, folders);
    // Tested before the chips, so other filters in the same question cannot hide that the named
    // folder is absent.
    if (absentFolder) return AskRoute::intent(AskIntent::folderNotHere(std::move(*absentFolder)));
    if (!parse.chips.empty()) {
        if (intent && covers(*intent, parse.chips)) return AskRoute::intent(std::move(*intent));
        return filters(parse.addingSizeFloor());
    }
    if (intent) return AskRoute::intent(std::move(*intent));
    return open();
}

}  // namespace velmora
