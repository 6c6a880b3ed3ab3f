// The fixed English word tables of the filter parser, lower case, built once
// per process on first use (a function-local static, so threads that use
// them first at the same moment wait for one build).
#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "Ask/AskDateField.hpp"
#include "Ask/AskFileKind.hpp"
#include "Ask/Parser.hpp"
#include "Model/Category.hpp"

namespace velmora {

struct Parser::Tables {
    using Words = std::unordered_set<std::string_view>;

    // The frame.
    PhraseList folderPrepositions;
    Words stopwords;
    Words negators;
    Words negationFiller;

    // Sizes, folders, categories and kinds.
    std::unordered_map<std::string_view, double> numberWords;
    std::unordered_map<std::string_view, std::int64_t> sizeUnits;
    std::unordered_map<std::string_view, std::int64_t> attachedOnlyUnits;
    PhraseList minComparators;
    PhraseList maxComparators;
    PhraseList minSuffixes;
    PhraseList maxSuffixes;
    std::vector<std::pair<Phrase, std::string_view>> namedFolders;  // table order; folder table names
    Words bareFolderNames;
    PhraseList folderWords;
    std::vector<std::pair<Phrase, Category>> categoryWords;  // table order
    std::vector<std::pair<Phrase, AskFileKind>> kindWords;   // table order

    // Dates.
    std::unordered_map<std::string_view, TimeUnit> timeUnits;
    std::unordered_map<std::string_view, int> months;
    PhraseList negations;
    std::unordered_map<std::string_view, std::pair<AskDateField, bool>> fieldWords;  // field, negated word
    PhraseList atLeast;  // "over", "more than", "at least"
    Words lastOrPast;
    Words fieldPrepositions;      // dateAfterField: in, within, during, over, from
    Words fieldPhraseStarters;    // dateAfterField: today, yesterday, this, last, past, the
    Words ambiguousPrepositions;  // ambiguousDate
    Words barePrepositions;       // matchBareDates: in, from, during, within
    Words barePhraseStarters;     // matchBareDates: today, yesterday, this, last, past

    Tables();
};

}  // namespace velmora
