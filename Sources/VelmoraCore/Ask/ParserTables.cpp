/*
 * Supplies the vocabulary that turns words of a question into sizes, folders, categories, file
 * kinds and dates. The first call of Parser::tables() runs the constructor, which fills the
 * tables; later calls hand out the same const object, so the matchers share it. Single words sit
 * in hash sets and maps, where order means nothing. Phrases sit in lists, where order can decide
 * which entry matches: some are sorted by longestFirst, the others keep the order written here.
 * Many words stand in several tables, so their neighbours decide what they mean.
 */
#include "Ask/ParserTables.hpp"

#include <algorithm>

namespace velmora {

namespace {

// Longest first; a stable sort keeps the table order among equal lengths.
Parser::PhraseList longestFirst(Parser::PhraseList phrases) {
    // Length is the number of words in a phrase, not of letters. A scan that stops at the first
    // hit then meets "in my" before "in".
    std::stable_sort(phrases.begin(), phrases.end(),
                     [](const Parser::Phrase& a, const Parser::Phrase& b) { return a.size() > b.size(); });
    return phrases;
}

}  // namespace

// Nothing writes to the object once its constructor ends, so concurrent readers need no lock, and
// the reference stays valid until static objects are destroyed at exit.
const Parser::Tables& Parser::tables() {
    static const Tables shared;
    return shared;
}

// The sets and maps hold string_view keys that point at the literals below, which live as long as
// the program; a key made from a temporary std::string would dangle. Lookups compare exact
// characters, so entries have to be lower case.
Parser::Tables::Tables() {
    // matchNamedFolders takes one preposition length and does not retry with a shorter one. For
    // "in my documents" the two-word entry puts the name at the third word; with "in" alone the
    // name test would land on "my", and a lone "documents" is not taken as a folder.
    folderPrepositions = longestFirst({{"in"},
                                       {"inside"},
                                       {"under"},
                                       {"within"},
                                       {"from"},
                                       {"at"},
                                       {"in", "my"},
                                       {"inside", "my"},
                                       {"from", "my"},
                                       {"under", "my"},
                                       {"in", "the"},
                                       {"inside", "the"}});
    // Some of these words also carry meaning in other tables: "a" is a number word, "at" a folder
    // preposition, "+" a size suffix. Listing a word here does not take it out of those tables.
    stopwords = {"show",   "me",      "list",    "find",    "get",    "give",   "all",   "any",    "every",
                 "my",     "the",     "a",       "an",      "files",  "file",   "items", "item",   "stuff",
                 "things", "ones",    "that",    "which",   "who",    "are",    "is",    "were",   "was",
                 "be",     "been",    "being",   "and",     "or",     "but",    "with",  "of",     "i",
                 "i'm",    "im",      "i've",    "ive",     "please", "sorted", "sort",  "order",  "by",
                 "size",   "biggest", "largest", "big",     "large",  "huge",   "heavy", "heaviest", "top",
                 "those",  "these",   "them",    "it",      "its",    "there",  "here",  "what",   "what's",
                 "whats",  "where",   "how",     "do",      "does",   "did",    "have",  "has",    "had",
                 "can",    "could",   "should",  "would",   "on",     "mac",    "disk",  "drive",  "computer",
                 "folder", "folders", "now",     "just",    "only",   "some",   "bigger", "larger", "taking",
                 "take",   "takes",   "up",      "space",   "using",  "use",    "much",  "many",   "too",
                 "really", "very",    "so",      "to",      "for",    "at",     "-",     "&",      "+",
                 "yet",    "ever",    "anything", "like",   "looks",  "look",   "seem",  "seems",  "kind",
                 "type",   "types"};
    // "no" also opens size comparators such as "no more than", where it belongs to an upper limit.
    negators = {"not", "no", "except", "excluding", "without", "never", "exclude", "minus"};
    negationFiller = {"the", "my", "any", "all", "a", "an", "those", "these"};

    // number() tries "a couple of", "a couple", "a few" and "half a" before it looks here, so this
    // map holds single words only. The values of "few" and "couple" repeat the ones written there
    // and have to change together with them.
    numberWords = {{"a", 1},        {"an", 1},       {"one", 1},     {"two", 2},       {"three", 3},
                   {"four", 4},     {"five", 5},     {"six", 6},     {"seven", 7},     {"eight", 8},
                   {"nine", 9},     {"ten", 10},     {"eleven", 11}, {"twelve", 12},   {"fifteen", 15},
                   {"twenty", 20},  {"thirty", 30},  {"fifty", 50},  {"hundred", 100}, {"few", 3},
                   {"couple", 2},   {"half", 0.5}};
    // Units are powers of ten, not of 1024, so "5 GB" means 5,000,000,000 bytes. tb does not fit
    // in 32 bits, hence the fixed 64-bit type.
    constexpr std::int64_t kb = 1'000, mb = 1'000'000, gb = 1'000'000'000, tb = 1'000'000'000'000;
    sizeUnits = {{"b", 1},         {"byte", 1},       {"bytes", 1},         {"kb", kb},
                 {"kilobyte", kb}, {"kilobytes", kb}, {"mb", mb},           {"meg", mb},
                 {"megs", mb},     {"megabyte", mb},  {"megabytes", mb},    {"gb", gb},
                 {"gig", gb},      {"gigs", gb},      {"gigabyte", gb},     {"gigabytes", gb},
                 {"tb", tb},       {"terabyte", tb},  {"terabytes", tb}};
    // sizeUnit() reads these letters only on a token whose attachedUnit flag is set. Without it an
    // "m" is no unit, while "b" from the table above counts either way.
    attachedOnlyUnits = {{"k", kb}, {"m", mb}, {"g", gb}, {"t", tb}};
    // Strict and inclusive wording end in the same clause: "over 5 GB" and "at least 5 GB" both
    // give a minimum of 5,000,000,000 bytes.
    minComparators = longestFirst({{"over"},
                                   {"above"},
                                   {"more", "than"},
                                   {"bigger", "than"},
                                   {"larger", "than"},
                                   {"greater", "than"},
                                   {"at", "least"},
                                   {">"},
                                   {">="},
                                   {"min"},
                                   {"minimum"},
                                   {"exceeding"},
                                   {"heavier", "than"}});
    // The entries with "no" keep "no more than 5 GB" from turning into its opposite. matchSizes
    // goes left to right, so at "no" it takes all three words as an upper limit and moves past
    // them; without the entry it would step on to "more than" and read a lower limit.
    maxComparators = longestFirst({{"under"},
                                   {"below"},
                                   {"less", "than"},
                                   {"smaller", "than"},
                                   {"at", "most"},
                                   {"<"},
                                   {"<="},
                                   {"max"},
                                   {"maximum"},
                                   {"up", "to"},
                                   {"no", "more", "than"},
                                   {"no", "bigger", "than"},
                                   {"no", "larger", "than"},
                                   {"lighter", "than"}});
    // Suffixes are tried only after a complete size. In "2 GB or more" the size covers two words
    // and the suffix two, so the clause takes four.
    minSuffixes = longestFirst({{"+"},
                                {"or", "more"},
                                {"or", "bigger"},
                                {"or", "larger"},
                                {"and", "up"},
                                {"and", "above"},
                                {"plus"},
                                {"or", "over"}});
    maxSuffixes = longestFirst({{"or", "less"}, {"or", "smaller"}, {"and", "under"}, {"and", "below"}, {"or", "under"}});
    // Each phrase with the name of its folder in the folder table (AskFolders).
    namedFolders = {{{"downloads"}, "downloads"},
                    {{"download"}, "downloads"},
                    {{"desktop"}, "desktop"},
                    {{"documents"}, "documents"},
                    {{"movies"}, "movies"},
                    {{"pictures"}, "pictures"},
                    {{"music"}, "music"},
                    {{"library"}, "library"},
                    {{"application", "support"}, "application support"},
                    {{"caches"}, "caches"},
                    {{"developer"}, "home developer"},
                    {{"applications"}, "applications"},
                    {{"home"}, "home"},
                    {{"icloud", "drive"}, "icloud drive"},
                    {{"icloud"}, "icloud drive"},
                    {{"public"}, "public"}};
    // These words count as folders on their own. The others need a preposition or a folder word,
    // which tells them from the file kinds "movies", "pictures", "music" and "documents" and from
    // the category "applications". The test uses the matched word, not its folder, so "download"
    // is not covered.
    bareFolderNames = {"downloads", "desktop"};
    folderWords = longestFirst({{"folder"}, {"directory"}, {"dir"}});
    // This list is not sorted, and matchCategories takes the first entry that fits. A new entry
    // that is the beginning of a longer one, such as a lone "system", has to stand after it or it
    // would hide it.
    categoryWords = {{{"system", "data"}, Category::systemData},   {{"system", "files"}, Category::systemData},
                     {{"dev", "caches"}, Category::devCache},      {{"dev", "cache"}, Category::devCache},
                     {{"developer", "caches"}, Category::devCache}, {{"developer", "cache"}, Category::devCache},
                     {{"build", "caches"}, Category::devCache},    {{"build", "cache"}, Category::devCache},
                     {{"media"}, Category::media},                 {{"app", "data"}, Category::apps},
                     {{"app", "files"}, Category::apps},           {{"apps"}, Category::apps},
                     {{"applications"}, Category::apps}};
    // Unsorted as well, with the first fit taken. "disk images" and "images" do not compete: the
    // scan reaches "disk" first, takes both words and moves past "images".
    kindWords = {{{"screen", "recordings"}, AskFileKind::video},
                 {{"screen", "recording"}, AskFileKind::video},
                 {{"videos"}, AskFileKind::video},
                 {{"video"}, AskFileKind::video},
                 {{"movies"}, AskFileKind::video},
                 {{"movie"}, AskFileKind::video},
                 {{"clips"}, AskFileKind::video},
                 {{"images"}, AskFileKind::image},
                 {{"image"}, AskFileKind::image},
                 {{"photos"}, AskFileKind::image},
                 {{"photo"}, AskFileKind::image},
                 {{"pictures"}, AskFileKind::image},
                 {{"picture"}, AskFileKind::image},
                 {{"pics"}, AskFileKind::image},
                 {{"screenshots"}, AskFileKind::image},
                 {{"audio"}, AskFileKind::audio},
                 {{"music"}, AskFileKind::audio},
                 {{"songs"}, AskFileKind::audio},
                 {{"song"}, AskFileKind::audio},
                 {{"podcasts"}, AskFileKind::audio},
                 {{"pdfs"}, AskFileKind::pdf},
                 {{"pdf"}, AskFileKind::pdf},
                 {{"documents"}, AskFileKind::document},
                 {{"document"}, AskFileKind::document},
                 {{"docs"}, AskFileKind::document},
                 {{"archives"}, AskFileKind::archive},
                 {{"archive"}, AskFileKind::archive},
                 {{"zips"}, AskFileKind::archive},
                 {{"zip"}, AskFileKind::archive},
                 {{"compressed"}, AskFileKind::archive},
                 {{"disk", "images"}, AskFileKind::diskImage},
                 {{"disk", "image"}, AskFileKind::diskImage},
                 {{"dmgs"}, AskFileKind::diskImage},
                 {{"dmg"}, AskFileKind::diskImage},
                 {{"isos"}, AskFileKind::diskImage},
                 {{"iso"}, AskFileKind::diskImage},
                 {{"installers"}, AskFileKind::diskImage},
                 {{"installer"}, AskFileKind::diskImage}};

    timeUnits = {{"day", TimeUnit::day},     {"days", TimeUnit::day},     {"week", TimeUnit::week},
                 {"weeks", TimeUnit::week},  {"wk", TimeUnit::week},      {"wks", TimeUnit::week},
                 {"month", TimeUnit::month}, {"months", TimeUnit::month}, {"mo", TimeUnit::month},
                 {"mos", TimeUnit::month},   {"year", TimeUnit::year},    {"years", TimeUnit::year},
                 {"yr", TimeUnit::year},     {"yrs", TimeUnit::year}};
    months = {{"january", 1}, {"jan", 1},     {"february", 2}, {"feb", 2},      {"march", 3},  {"mar", 3},
              {"april", 4},   {"apr", 4},     {"may", 5},      {"june", 6},     {"jun", 6},    {"july", 7},
              {"jul", 7},     {"august", 8},  {"aug", 8},      {"september", 9}, {"sept", 9},  {"sep", 9},
              {"october", 10}, {"oct", 10},   {"november", 11}, {"nov", 11},    {"december", 12}, {"dec", 12}};
    // Contractions appear with and without the apostrophe, which is the plain ASCII one, so a
    // curly one would have to be converted before the lookup.
    negations = longestFirst({{"not"},
                              {"never"},
                              {"haven't"},
                              {"havent"},
                              {"hasn't"},
                              {"hasnt"},
                              {"didn't"},
                              {"didnt"},
                              {"wasn't"},
                              {"wasnt"},
                              {"weren't"},
                              {"werent"},
                              {"isn't"},
                              {"isnt"},
                              {"aren't"},
                              {"arent"},
                              {"have", "not"},
                              {"has", "not"},
                              {"did", "not"},
                              {"was", "not"},
                              {"were", "not"},
                              {"is", "not"},
                              {"are", "not"}});
    using F = AskDateField;
    // The flag is true for a word that carries its own negation: "unopened" gives the opened date
    // with true, "opened" the same date with false. "touched" counts as modified, not opened.
    fieldWords = {{"open", {F::opened, false}},       {"opened", {F::opened, false}},
                  {"opens", {F::opened, false}},      {"used", {F::opened, false}},
                  {"accessed", {F::opened, false}},   {"viewed", {F::opened, false}},
                  {"unopened", {F::opened, true}},    {"modified", {F::modified, false}},
                  {"changed", {F::modified, false}},  {"edited", {F::modified, false}},
                  {"updated", {F::modified, false}},  {"touched", {F::modified, false}},
                  {"untouched", {F::modified, true}}, {"unmodified", {F::modified, true}},
                  {"unchanged", {F::modified, true}}, {"unedited", {F::modified, true}},
                  {"added", {F::added, false}},       {"downloaded", {F::added, false}},
                  {"created", {F::added, false}},     {"arrived", {F::added, false}}};
    atLeast = longestFirst({{"over"}, {"more", "than"}, {"at", "least"}});
    lastOrPast = {"last", "past"};
    fieldPrepositions = {"in", "within", "during", "over", "from"};
    fieldPhraseStarters = {"today", "yesterday", "this", "last", "past", "the"};
    ambiguousPrepositions = {"since", "after", "before", "in",  "from",  "during",
                             "within", "over", "for",    "until", "till"};
    // The same words as fieldPrepositions without "over", which is also a size comparator. The
    // starters below likewise leave out "the".
    barePrepositions = {"in", "from", "during", "within"};
    barePhraseStarters = {"today", "yesterday", "this", "last", "past"};
}

}  // namespace velmora
