// Sorts a plain-English question into one of the fourteen questions the index
// answers by itself, by fixed phrase rules, before any language model is
// involved. Pure functions over constant English tables and the folder table
// (AskFolders): no index, no settings, no locale. The filter parser shares
// its path cleaning.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Ask/AskFolders.hpp"
#include "Ask/AskIntent.hpp"

namespace velmora {

struct AskIntentClassifier {
    // The suggestions the Ask view shows, in this order.
    static constexpr std::array<std::string_view, 5> examples{
        "What is using the most space?", "What changed this week?", "Biggest apps", "What can I safely reclaim?",
        "Downloads I never opened"};
    // The same where no desktop search records when files were opened
    // (Linux), which could never answer the last one: a question about
    // Downloads that the index answers by itself in its place.
    static constexpr std::array<std::string_view, 5> examplesWithoutDesktopSearch{
        "What is using the most space?", "What changed this week?", "Biggest apps", "What can I safely reclaim?",
        "Largest files in Downloads"};

    // The intent of the question, or none when no rule covers it; named
    // folders are those of `folders` (the running system's by default).
    static std::optional<AskIntent> classify(std::string_view question);
    static std::optional<AskIntent> classify(std::string_view question, const AskFolders& folders);

    // Trims ? , ! ; : " ' ` and U+201D from both ends, then trailing "/"
    // while more than one character is left, then one trailing "." when more
    // than one character is left.
    static std::string trimPath(std::string_view text);

    // The first path named in the question: a quoted one first, else the
    // first word that begins with "~" or "/" (a lone "~" is none).
    static std::optional<std::string> extractPath(std::string_view question);

    // The steps of `classify`, each pure. All but `appName` take the
    // normalised question.
    // Lower-cased, curly apostrophes straightened, ? ! , and " as blanks,
    // white space collapsed, one space before and after.
    static std::string normalize(std::string_view text);
    // Whether one of the phrases occurs in the text.
    static bool has(std::string_view text, const std::vector<std::string_view>& phrases);
    // The first folder the question names by a word, with its place in `folders`.
    static std::optional<AskFolders::Entry> knownFolder(std::string_view normalized,
                                                        const AskFolders& folders);
    static std::optional<std::int64_t> periodDays(std::string_view normalized);
    static std::optional<std::int64_t> yearsMentioned(std::string_view normalized);
    static std::optional<std::string> detectorName(std::string_view normalized);
    // `question` is the trimmed question as typed, path included.
    static std::optional<std::string> appName(std::string_view question, std::string_view normalized);
    static std::optional<Category> categoryMentioned(std::string_view normalized);
};

}  // namespace velmora
