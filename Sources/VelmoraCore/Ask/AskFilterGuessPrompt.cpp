/*
 * Builds the request texts as plain strings, with the limits that AskFilterGuess later enforces in
 * code stated here in words. The dates are asked for in the form AskFilterGuess::date reads, so
 * the two must change together.
 */
#include "Ask/AskFilterGuessPrompt.hpp"

#include <fmt/format.h>

#include "Ask/CalendarMoment.hpp"
#include "Query/PromptFormat.hpp"

namespace velmora {

std::string AskFilterGuessPrompt::label(const PlatformWords& words) {
    return words.adapt("Filled on this Mac by Apple Intelligence. Check the chips.");
}

std::string AskFilterGuessPrompt::instructions(Date today, const Calendar& calendar,
                                               const PlatformWords& words) {
    // The placeholder stays in the text if the calendar cannot split today into fields, so the
    // instructions are still complete sentences.
    std::string day = "?";
    if (const auto fields = calendar.components(calendar_moment::seconds(today))) {
        day = fmt::format("{:04}-{:02}-{:02}", fields->year, fields->month, fields->day);
    }
    // Only this opening sentence goes through the word adaptation; the lines after the date are
    // sent as written.
    return words.adapt("You turn a few words about files on a Mac into search filters. Today is ") + day +
           ".\n"
           "Fill only the fields the words clearly ask for and leave every other field empty. Most words "
           "need no "
           "field at all.\n"
           "Never fill a size unless the words give a size. Never fill a date unless the words name a time, "
           "such as "
           "a season, a month or an event with a date.\n"
           "Sizes are in decimal megabytes (1 GB = 1000 MB). Dates are yyyy-MM-dd, never in the future.\n"
           "Folders start with ~/ for the home folder. Never invent a folder the words do not name.\n"
           "If the words are not about files, leave every field empty.\n"
           "Category is only for the words system data, developer caches, media, documents or apps.";
}

std::string AskFilterGuessPrompt::prompt(const AskFilterParse& parse, const Calendar& calendar,
                                         std::string_view locale) {
    std::string words;
    // A comma keeps separate runs apart for the model: "holiday" and "big ones" become "holiday,
    // big ones".
    for (std::size_t i = 0; i < parse.unparsed.size(); ++i) words += (i == 0 ? "" : ", ") + parse.unparsed[i];
    // The cut applies to the joined words alone; the heading and the chip labels below do not
    // count towards it.
    std::string text = "Words to read: " + PromptFormat::prefix(words, maxWords);
    if (!parse.chips.empty()) {
        text += "\nAlready read, leave these out: ";
        for (std::size_t i = 0; i < parse.chips.size(); ++i) {
            text += (i == 0 ? "" : "; ") + parse.chips[i].label(calendar, locale);
        }
    }
    return text;
}

}  // namespace velmora
