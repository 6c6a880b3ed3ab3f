/*
 * Reduces the unread runs to two forms when constructed: the whole lower-cased text, and a set of
 * its words with simple singulars added. allows() then picks the test for the clause's type.
 * Kinds, categories, dates and never-opened look up whole words in the set, while folder names and
 * number characters are searched for in the text. The trigger tables are therefore written in
 * lower case and mostly in the singular.
 */
#include "Ask/AskFilterPlausibility.hpp"

#include <algorithm>
#include <unordered_map>

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include "Ask/AskFilterFormat.hpp"
#include "Platform/UnicodeText.hpp"
#include "Query/PromptFormat.hpp"

namespace velmora {

namespace {

using Words = std::vector<std::string_view>;

// Matched as whole words, and only when the text holds no number character: "half a gigabyte"
// supports a size through "half".
const Words& numberWords() {
    static const Words words{"one",     "two",      "three", "four",   "five",   "six",    "seven",
                             "eight",   "nine",     "ten",   "eleven", "twelve", "twenty", "fifty",
                             "hundred", "thousand", "half",  "dozen",  "couple", "few"};
    return words;
}

const Words& dateWords() {
    static const Words words{"spring",    "summer",   "autumn",  "fall",      "winter",  "today",
                             "yesterday", "week",     "month",   "year",      "day",     "ago",
                             "recent",    "recently", "lately",  "last",      "past",    "since",
                             "before",    "after",    "weekend", "christmas", "holiday", "vacation",
                             "quarter",   "semester", "decade",  "old",       "older",   "newer"};
    return words;
}

const Words& monthWords() {
    static const Words words{"january", "february", "march",     "april",   "may",      "june",
                             "july",    "august",   "september", "october", "november", "december",
                             "jan",     "feb",      "mar",       "apr",     "jun",      "jul",
                             "aug",     "sep",      "sept",      "oct",     "nov",      "dec"};
    return words;
}

// Each kind needs a row here, because at() throws for a missing key. A word may stand in several
// rows: "recording" supports both video and audio, and "pdf" both the PDF and the document kind.
const Words& kindTriggers(AskFileKind kind) {
    static const std::unordered_map<int, Words> table{
        {AskFileKind::video,
         {"video", "movie", "clip", "recording", "film", "footage", "mov", "mp4", "screencast"}},
        {AskFileKind::image,
         {"image", "photo", "picture", "pic", "screenshot", "jpg", "jpeg", "png", "heic", "raw"}},
        {AskFileKind::audio, {"audio", "music", "song", "podcast", "sound", "mp3", "recording", "track"}},
        {AskFileKind::pdf, {"pdf"}},
        {AskFileKind::document,
         {"document", "doc", "paper", "report", "spreadsheet", "presentation", "text", "pdf", "invoice"}},
        {AskFileKind::archive, {"archive", "zip", "compressed", "tar", "rar"}},
        {AskFileKind::diskImage, {"installer", "install", "dmg", "iso", "setup"}},
    };
    return table.at(static_cast<int>(static_cast<AskFileKind::Value>(kind)));
}

// Unlike the kind table, a category without a row gets an empty list, so a clause for it is never
// allowed. "node_module" matches the singular that the constructor derives from "node_modules".
const Words& categoryTriggers(Category category) {
    static const Words none;
    static const std::unordered_map<int, Words> table{
        {static_cast<int>(Category::systemData), {"system"}},
        {static_cast<int>(Category::devCache),
         {"cache", "developer", "dev", "build", "xcode", "node_module"}},
        {static_cast<int>(Category::media),
         {"media", "video", "photo", "music", "movie", "audio", "image", "picture"}},
        {static_cast<int>(Category::documents), {"document", "doc", "paper", "report", "pdf"}},
        {static_cast<int>(Category::apps), {"app", "application"}},
    };
    const auto found = table.find(static_cast<int>(category));
    return found == table.end() ? none : found->second;
}

const Words& neverOpenedWords() {
    static const Words words{"never", "unopened", "open", "opened"};
    return words;
}

using UnicodeText::lowered;

// Letters (with their combining marks), number characters, "." and "_".
bool isTokenCharacter(UChar32 c) {
    // The full stop keeps "1.5" and ".mov" in one piece, and the underscore does the same for
    // "node_modules".
    if (c == '.' || c == '_') return true;
    return (U_GET_GC_MASK(c) & (U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK)) != 0;
}

// The text cut at every other character; invalid bytes separate too.
std::vector<std::string> tokens(const std::string& text) {
    std::vector<std::string> out;
    std::string current;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    int32_t i = 0;
    while (i < length) {
        // U8_NEXT moves i past the whole character, so the start is kept to copy all its bytes. It
        // sets c to a negative value for malformed input, which then ends the token.
        const int32_t start = i;
        UChar32 c = 0;
        U8_NEXT(bytes, i, length, c);
        if (c >= 0 && isTokenCharacter(c)) {
            current.append(text, static_cast<std::size_t>(start), static_cast<std::size_t>(i - start));
        } else if (!current.empty()) {
            out.push_back(std::move(current));
            current.clear();
        }
    }
    if (!current.empty()) out.push_back(std::move(current));
    return out;
}

// Any four ASCII digits pass, with no check of the range; AskFilterGuess::date limits the years of
// actual dates.
bool isYear(std::string_view word) {
    return word.size() == 4 &&
           std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

AskFilterPlausibility::AskFilterPlausibility(const std::vector<std::string>& runs) {
    std::string joined;
    for (std::size_t i = 0; i < runs.size(); ++i) joined += (i == 0 ? "" : " ") + runs[i];
    // Lower-casing comes before the cut, so the words and the text agree with the lower-case
    // tables.
    text_ = lowered(joined);
    for (auto token : tokens(text_)) {
        while (!token.empty() && token.back() == '.') token.pop_back();
        // A token of full stops alone is empty by now, and calling back() on it would be
        // undefined.
        if (token.empty()) continue;
        // Words of three characters or fewer keep their "s" without a second form: "apps" also
        // gives "app", but "gas" stays alone. The full word is inserted too, so a word that merely
        // ends in "s" is not lost. "2020s" also gives "2020", which then counts as a year.
        if (token.back() == 's' && PromptFormat::characterCount(token) > 3)
            words_.insert(token.substr(0, token.size() - 1));
        words_.insert(std::move(token));
    }
}

bool AskFilterPlausibility::holdsAny(const std::vector<std::string_view>& triggers) const {
    // The set's transparent comparison lets a string view be looked up without building a string.
    return std::any_of(triggers.begin(), triggers.end(),
                       [&](std::string_view word) { return words_.find(word) != words_.end(); });
}

bool AskFilterPlausibility::hasNumber() const {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text_.data());
    const auto length = static_cast<int32_t>(text_.size());
    int32_t i = 0;
    while (i < length) {
        UChar32 c = 0;
        U8_NEXT(bytes, i, length, c);
        // The whole Unicode number category counts, so "4k" and "½" are enough, and the number
        // need not be a word of its own.
        if (c >= 0 && (U_GET_GC_MASK(c) & U_GC_N_MASK) != 0) return true;
    }
    return holdsAny(numberWords());
}

bool AskFilterPlausibility::hasDate() const {
    if (holdsAny(dateWords()) || holdsAny(monthWords())) return true;
    return std::any_of(words_.begin(), words_.end(), [](const std::string& word) { return isYear(word); });
}

bool AskFilterPlausibility::allows(const AskFilterClause& clause) const {
    using Clause = AskFilterClause;
    // The order of these tests does not matter, since a clause holds one alternative at a time.
    // With no unread runs, both the text and the word set are empty and each test fails.
    if (std::holds_alternative<Clause::MinSize>(clause.value) ||
        std::holds_alternative<Clause::MaxSize>(clause.value))
        return hasNumber();
    if (std::holds_alternative<Clause::DateRange>(clause.value)) return hasDate();
    if (std::holds_alternative<Clause::NeverOpened>(clause.value)) return holdsAny(neverOpenedWords());
    if (const auto* kind = std::get_if<Clause::Kind>(&clause.value))
        return holdsAny(kindTriggers(kind->kind));
    if (const auto* ext = std::get_if<Clause::FileExtension>(&clause.value)) {
        // The second form is for extensions typed with their dot: "*.mov" leaves the token ".mov",
        // because only trailing full stops are removed.
        return words_.contains(ext->extension) || words_.contains("." + ext->extension);
    }
    if (const auto* folder = std::get_if<Clause::Folder>(&clause.value)) {
        // Searching the text rather than the word set lets names of several words match, such as
        // "iCloud Drive" in "stuff from icloud drive". The empty check matters because an empty
        // name would be found in every text.
        const auto name = lowered(AskFilterFormat::folderName(folder->path));
        return !name.empty() && text_.find(name) != std::string::npos;
    }
    if (const auto* category = std::get_if<Clause::InCategory>(&clause.value))
        return holdsAny(categoryTriggers(category->category));
    // A clause type without a test above is refused, so a new type stays closed to the model until
    // it gets one.
    return false;
}

}  // namespace velmora
