/*
 * Turns a typed question into an AskIntent by testing phrase lists in a fixed order, where the
 * first rule that fits returns. The question is trimmed, a path named in it is cut out and kept
 * aside, and the rest is normalised to lower case with a blank at each end; phrase, folder, number
 * and app name tests all read that text. The lists overlap, so the order of the rules in classify
 * is part of their meaning. Pure ASCII text is handled byte by byte, other text through ICU. The
 * only shared state is constant tables and regular expressions built on first use.
 */
#include "Ask/AskIntentClassifier.hpp"

#include <charconv>
#include <memory>
#include <utility>

#include <unicode/locid.h>
#include <unicode/regex.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "Platform/UnicodeText.hpp"

namespace velmora {

namespace {

using Phrases = std::vector<std::string_view>;

// Spelled as UTF-8 bytes. Each mark is three bytes long, so code that cuts one must remove its
// size() and not a single char.
constexpr std::string_view rightDoubleQuote = "\xE2\x80\x9D";  // U+201D
constexpr std::string_view leftDoubleQuote = "\xE2\x80\x9C";   // U+201C

// Single-byte marks only, so a match can be cut with one remove_prefix or remove_suffix. The full
// stop is left out because it occurs inside file names; trimPath deals with one trailing stop by
// itself.
bool trimmable(char c) {
    switch (c) {
        case '?':
        case ',':
        case '!':
        case ';':
        case ':':
        case '"':
        case '\'':
        case '`':
            return true;
        default:
            return false;
    }
}

// The blanks on both sides keep "apple" or "happen" from counting as "app". They also match the
// first and last word, since normalised text begins and ends with a blank.
const Phrases appWords{" app ", " apps ", " app's ", " application ", " applications "};
const Phrases deletionSafety{"safe to delete", "safe to remove", "safe to trash", "safe to clear",
                             "can i delete",   "can i remove",   "ok to delete",  "okay to delete",
                             "should i delete", "should i remove", "can i trash", "can i clear"};
// Compared with the whole remaining question, not searched for inside it: "What is ~/Foo?" leaves
// just "what is" once the path is gone.
const Phrases whatIs{"what is", "what's", "whats", "what are", "what is this", "what's this"};
const Phrases neverOpened{"never opened", "never open", "not opened", "haven't opened", "havent opened",
                          "didn't open",  "didnt open", "never used", "unopened"};
const Phrases unusedPhrases{"unused",        "not used",       "never use",      "don't use",
                            "dont use",      "haven't used",   "havent used",    "not launched",
                            "never launch",  "never opened",   "don't open",     "dont open",
                            "stopped using", "haven't i used", "havent i used",  "not been used"};
const Phrases reclaimPhrases{"safely reclaim",    "safe to reclaim",   "reclaim",        "free up",
                             "free space",        "can i free",        "make space",     "make room",
                             "clean up",          "cleanup",           "what can i delete", "what can i remove",
                             "safe to delete",    "safe to remove",    "what should i delete", "get space back"};
// Phrases are found as substrings, so "change" also covers "changes". The blank after "add " keeps
// "address" out.
const Phrases changeWords{"changed",    "change", "added",    "add ",   "new",    "grew",     "grow",
                          "arrived",    "downloaded", "modified", "edited", "recent", "appeared", "created"};
const Phrases modifiedWords{"modified", "edited", "updated"};
const Phrases recentlyAdded{"recently added", "new files", "recent files", "what's new", "whats new", "what is new"};
const Phrases cacheContext{"cache", "deriveddata", "derived data", "big",   "space",        "large",
                           "size",  "much",        "using",        "images", "node_modules", "simulator"};
const Phrases devCachePhrases{"dev cache", "developer cache", "build cache", "build folder", "build output", "caches"};
const Phrases oldFilesPhrases{"old files",    "old large",      "large old",   "not modified",
                              "haven't touched", "havent touched", "not touched", "untouched",
                              "stale files",  "haven't changed", "not changed in", "older than"};
const Phrases biggestApps{"biggest",  "largest",    "most space", "top",       "by size",  "heaviest",
                          "big apps", "large apps", "which apps", "what apps", "apps use", "apps take"};
const Phrases folderWords{"folder", "folders", "directory", "directories", "what's in", "whats in", "what is in",
                          "inside"};
const Phrases largestWords{"largest", "biggest", "big ", "large", "huge", "heaviest",
                           "top ",    "most space", "size", "how much", "show", "list"};
const Phrases fileWords{"file", "video", "movie", "photo", "image", "music", "song", "document", "pdf", "downloads"};
const Phrases categoriesPhrases{"kinds of", "types of", "categories", "breakdown", "by category", "by type"};
const Phrases overviewPhrases{"most space", "using space", "using the space", "taking up", "takes up",
                              "eating",     "where did",   "where is my space", "disk usage", "storage",
                              "overview",   "summary",     "what is using", "what's using", "whats using",
                              "biggest",    "largest",     "hogging",    "full",      "space"};

// Each phrase with the name of its folder in the folder table, tried in this order.
const std::vector<std::pair<std::string_view, std::string_view>> knownFolders{
    {"downloads", "downloads"},        {"desktop", "desktop"},
    {"documents folder", "documents"}, {"movies", "movies"},
    {"videos folder", "movies"},       {"pictures", "pictures"},
    {"music folder", "music"},         {"library", "library"},
    {"applications", "applications"},  {"home folder", "home"},
    {"caches folder", "caches"},       {"application support", "application support"},
    {"developer folder", "developer"}, {"deriveddata", "deriveddata"},
    {"icloud drive", "icloud drive"},
};

// Tried from the top, and the first hit wins: a question naming both Xcode and Docker yields
// Xcode.
const std::vector<std::pair<std::string_view, Phrases>> detectors{
    {"Xcode", {"xcode", "deriveddata", "derived data", "simulator"}},
    {"Docker", {"docker"}},
    {"Node", {"node_modules", "npm", "yarn", "pnpm", "node "}},
    {"Homebrew", {"homebrew", "brew "}},
    {"Cargo", {"cargo", "rust "}},
    {"Gradle", {"gradle"}},
    {"Maven", {"maven", ".m2"}},
    {"Go", {"go build", "go mod", "golang"}},
};

// Words the expressions capture besides the name. Some entries carry a trailing blank, which is
// why appGroup tests each piece both with and without one.
const Phrases appStopWords{"so ",   "this ", "that ",   "big",  "large", "huge", "heavy", "space", "storage",
                           "disk",  "room",  "does",    "is",   "use",   "using", "take", "taking", "storing"};
// Compared after a leading "the " or "my " has been removed from the name. These refer to the
// machine or a folder, so the question is left to the later rules.
const Phrases refusedAppNames{"it",          "this",     "that",          "my mac",   "mac",      "my disk",
                              "disk",        "everything", "my drive",    "my storage", "my library", "library",
                              "downloads",   "my downloads", "home",      "the disk"};

bool contains(std::string_view text, std::string_view phrase) { return text.find(phrase) != std::string_view::npos; }

// Exact equality, unlike contains, which accepts a phrase anywhere in the text.
bool isOneOf(std::string_view text, const Phrases& list) {
    for (auto item : list)
        if (text == item) return true;
    return false;
}

using UnicodeText::unicode;
using UnicodeText::utf8;

// Tabs and Unicode space separators, the no-break space among them, but no line breaks; isWhite
// accepts those too.
bool isBlank(UChar32 c) { return c == '\t' || u_charType(c) == U_SPACE_SEPARATOR; }

// The cast matters where char is signed: bytes from 0x80 up would be negative there and pass as
// ASCII.
bool isASCII(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// The text without white space and line breaks (or only blanks) at both ends.
std::string_view trimmed(std::string_view text, bool (*strip)(UChar32)) {
    // In ASCII each byte is one character, so the ends can be cut directly. In both branches the
    // result is a view into the argument, which must outlive it.
    if (isASCII(text)) {
        while (!text.empty() && strip(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
        while (!text.empty() && strip(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
        return text;
    }
    const icu::UnicodeString s = unicode(text);
    int32_t begin = 0;
    int32_t end = s.length();
    while (begin < end && strip(s.char32At(begin))) begin = s.moveIndex32(begin, 1);
    // Walks back by whole code points, so a surrogate pair at the end is never split.
    while (end > begin) {
        const int32_t prev = s.moveIndex32(end, -1);
        if (!strip(s.char32At(prev))) break;
        end = prev;
    }
    // Offsets back into the UTF-8 text: count the bytes of the cut ends.
    const std::size_t head = utf8(icu::UnicodeString(s, 0, begin)).size();
    // UTF-16 indexes can't be used on the UTF-8 text: a leading no-break space is one unit in s
    // but two bytes in text, so head is 2 where begin is 1.
    const std::size_t tail = utf8(icu::UnicodeString(s, end)).size();
    return text.substr(head, text.size() - head - tail);
}

bool isWhite(UChar32 c) { return u_isUWhiteSpace(c) != 0; }

// Runs of white space give no empty words, and blank text gives an empty list.
std::vector<std::string> splitOnWhitespace(std::string_view text) {
    if (isASCII(text)) {
        std::vector<std::string> words;
        std::string word;
        for (char c : text) {
            if (isWhite(static_cast<unsigned char>(c))) {
                if (!word.empty()) words.push_back(std::move(word));
                // The word may just have been moved from; clear() puts it back into a known empty
                // state before the next character is added.
                word.clear();
            } else {
                word.push_back(c);
            }
        }
        if (!word.empty()) words.push_back(std::move(word));
        return words;
    }
    const icu::UnicodeString s = unicode(text);
    std::vector<std::string> words;
    icu::UnicodeString word;
    for (int32_t i = 0; i < s.length(); i = s.moveIndex32(i, 1)) {
        const UChar32 c = s.char32At(i);
        if (isWhite(c)) {
            if (!word.isEmpty()) words.push_back(utf8(word));
            word.remove();
        } else {
            word.append(c);
        }
    }
    if (!word.isEmpty()) words.push_back(utf8(word));
    return words;
}

// Splits at plain blanks only, which is enough for normalised text. The words are views into n, so
// n has to stay alive while they are used. The blanks at the ends of n produce empty pieces, which
// are dropped: " 3 days " gives "3" and "days".
std::vector<std::string_view> spaceWords(std::string_view n) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at <= n.size()) {
        const std::size_t next = n.find(' ', at);
        const std::size_t end = next == std::string_view::npos ? n.size() : next;
        if (end > at) words.push_back(n.substr(at, end - at));
        if (next == std::string_view::npos) break;
        at = next + 1;
    }
    return words;
}

// A decimal integer with an optional sign and digits only; none on overflow.
std::optional<std::int64_t> parsedInteger(std::string_view word) {
    std::string_view digits = word;
    bool negative = false;
    // from_chars does not accept a leading "+", so the sign is taken off here and applied at the
    // end.
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    if (digits.empty()) return std::nullopt;
    // Rejects a second sign as in "+-5", and mixed words such as "3d", before any conversion.
    for (char c : digits)
        if (c < '0' || c > '9') return std::nullopt;
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    // The negation can't overflow, because value lies between 0 and the largest int64.
    return negative ? -value : value;
}

// The four expressions of an application question, compiled once.
class AppExpressions {
public:
    AppExpressions() {
        const char16_t* sources[] = {u"why is (.+?) (so |this |that )?(big|large|huge|heavy)",
                                     u"how (big|large|heavy) is (.+?)$",
                                     u"how much (space|storage|disk|room) (does|is) (.+?) (use|using|take|taking)",
                                     u"what is (.+?) (using|storing)"};
        // Each expression needs its leading words; a question without them
        // cannot match, so the expression is not run.
        literals = {"why is ", "how ", "how much ", "what is "};
        for (const char16_t* source : sources) {
            UErrorCode status = U_ZERO_ERROR;
            UParseError error;
            std::unique_ptr<icu::RegexPattern> pattern(
                icu::RegexPattern::compile(icu::UnicodeString(source), 0, error, status));
            // An expression that cannot be built is passed over like one that does not match.
            patterns.push_back(U_SUCCESS(status) ? std::move(pattern) : nullptr);
        }
    }
    // Parallel to patterns: entry i belongs to expression i. A failed expression is therefore
    // stored as null and not left out, which would shift the ones after it.
    std::vector<std::string_view> literals;
    std::vector<std::unique_ptr<icu::RegexPattern>> patterns;
};

const AppExpressions& appExpressions() {
    // A function-local static is initialised once, even with several threads calling. Afterwards
    // it is only read; each search creates its own matcher.
    static const AppExpressions expressions;
    return expressions;
}

// The longest group text of the first match that is no stop word.
std::optional<icu::UnicodeString> appGroup(const icu::RegexPattern& pattern, const icu::UnicodeString& text) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(pattern.matcher(text, status));
    if (U_FAILURE(status) || !matcher->find(status) || U_FAILURE(status)) return std::nullopt;
    std::optional<icu::UnicodeString> best;
    int32_t bestLength = -1;
    for (int32_t group = 1; group <= matcher->groupCount(); ++group) {
        UErrorCode groupStatus = U_ZERO_ERROR;
        // An optional group that took no part in the match has start -1, like "(so |this |that )?"
        // in "why is photos big".
        if (matcher->start(group, groupStatus) < 0 || U_FAILURE(groupStatus)) continue;
        const icu::UnicodeString value = matcher->group(group, groupStatus);
        if (U_FAILURE(groupStatus)) continue;
        // trimmed returns a view into the string made for this statement, so the piece is copied
        // at once.
        const std::string piece(trimmed(utf8(value), isBlank));
        // Drops the captured filler words. For "how much space does photos use" the groups are
        // "space", "does", "photos" and "use", and only "photos" is left.
        if (piece.empty() || isOneOf(piece, appStopWords) || isOneOf(piece + " ", appStopWords)) continue;
        const icu::UnicodeString candidate = unicode(piece);
        const int32_t length = candidate.countChar32();
        // Lengths are in code points. The strict comparison keeps the earlier group on a tie.
        if (length > bestLength) {
            best = candidate;
            bestLength = length;
        }
    }
    return best;
}

}  // namespace

// Each pass cuts at most one mark from either end and the loop ends when a pass cuts nothing, so
// nested marks go as well. Slashes and the stop come afterwards: "~/Work/?" becomes "~/Work/" and
// then "~/Work".
std::string AskIntentClassifier::trimPath(std::string_view text) {
    bool changed = true;
    while (changed && !text.empty()) {
        changed = false;
        if (trimmable(text.front())) {
            text.remove_prefix(1);
            changed = true;
        } else if (text.starts_with(rightDoubleQuote)) {
            text.remove_prefix(rightDoubleQuote.size());
            changed = true;
        }
        if (text.empty()) break;
        if (trimmable(text.back())) {
            text.remove_suffix(1);
            changed = true;
        } else if (text.ends_with(rightDoubleQuote)) {
            text.remove_suffix(rightDoubleQuote.size());
            changed = true;
        }
    }
    // Lengths below count characters; "/" and "." are single bytes, and a
    // text of one byte is one character, so byte counts give the same answer
    // wherever they decide.
    while (text.size() > 1 && text.back() == '/') text.remove_suffix(1);
    // Removes the stop that ends a sentence: "~/notes.txt." becomes "~/notes.txt". The size test
    // keeps a lone "." from becoming empty.
    if (text.size() > 1 && text.back() == '.') text.remove_suffix(1);
    return std::string(text);
}

std::optional<std::string> AskIntentClassifier::extractPath(std::string_view question) {
    // The result of every branch is a copy, so the caller does not depend on the question's
    // lifetime.
    const std::string_view text = trimmed(question, isWhite);
    const std::pair<std::string_view, std::string_view> quotes[] = {
        {"\"", "\""}, {"'", "'"}, {leftDoubleQuote, rightDoubleQuote}, {"`", "`"}};
    // Only quotes can hold a path with blanks, as in "~/My Files", so they are tried before single
    // words. For each kind of mark just the first pair is looked at; if its text does not begin
    // with "/" or "~", the next kind is tried.
    for (const auto& [open, close] : quotes) {
        const std::size_t start = text.find(open);
        if (start == std::string_view::npos) continue;
        const std::size_t inner = start + open.size();
        const std::size_t end = text.find(close, inner);
        if (end == std::string_view::npos) continue;
        const std::string_view candidate = trimmed(text.substr(inner, end - inner), isBlank);
        if (candidate.starts_with('/') || candidate.starts_with('~')) return trimPath(candidate);
    }
    for (const auto& word : splitOnWhitespace(text)) {
        if (!word.starts_with('~') && !word.starts_with('/')) continue;
        std::string path = trimPath(word);
        // A single character is accepted only when it is the root "/"; a lone "~" is passed over
        // and the search goes on.
        if (path == "/" || path.size() > 1) return path;
    }
    return std::nullopt;
}

// "Why is Photos so big?" becomes " why is photos so big ". Text without any words still gives two
// blanks, so the result is never empty.
std::string AskIntentClassifier::normalize(std::string_view text) {
    if (isASCII(text)) {
        std::string lowered(text);
        for (char& c : lowered) {
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c == '?' || c == '!' || c == ',' || c == '"') c = ' ';
        }
        std::string out = " ";
        for (const auto& word : splitOnWhitespace(lowered)) {
            if (out.size() > 1) out += ' ';
            out += word;
        }
        return out + " ";
    }
    icu::UnicodeString s = unicode(text);
    s.toLower(icu::Locale::getRoot());
    // The phrase lists spell contractions with the plain apostrophe, so "what’s" has to be
    // straightened to match "what's".
    s.findAndReplace(icu::UnicodeString(static_cast<UChar32>(0x2019)), icu::UnicodeString(u"'"));
    for (const char16_t* mark : {u"?", u"!", u",", u"\""}) s.findAndReplace(icu::UnicodeString(mark), u" ");
    std::string out = " ";
    bool first = true;
    for (const auto& word : splitOnWhitespace(utf8(s))) {
        if (!first) out += ' ';
        out += word;
        first = false;
    }
    return out + " ";
}

bool AskIntentClassifier::has(std::string_view text, const std::vector<std::string_view>& phrases) {
    for (auto phrase : phrases)
        if (contains(text, phrase)) return true;
    return false;
}

std::optional<AskFolders::Entry> AskIntentClassifier::knownFolder(std::string_view n,
                                                                  const AskFolders& folders) {
    // Stops at the first phrase found, whether or not `folders` has a place for it. None means
    // that no folder was named or that its name is not in the table.
    for (const auto& [phrase, name] : knownFolders)
        if (contains(n, phrase)) return folders.find(name);
    return std::nullopt;
}

// Fixed phrases come first, then a number followed by a unit, then the vague words. "Recently, in
// the last 3 days" thus gives 3 and not 7.
std::optional<std::int64_t> AskIntentClassifier::periodDays(std::string_view n) {
    if (contains(n, "today")) return 1;
    if (contains(n, "yesterday")) return 2;
    if (has(n, {"this week", "past week", "last week"})) return 7;
    if (has(n, {"this month", "past month", "last month"})) return 30;
    if (has(n, {"this year", "past year", "last year"})) return 365;
    const auto words = spaceWords(n);
    for (std::size_t i = 0; i + 1 < words.size(); ++i) {
        const auto value = parsedInteger(words[i]);
        // The limit applies to the number before it is multiplied, so the largest result is 3650 *
        // 365 = 1332250 days, far from overflowing.
        if (!value || *value < 1 || *value > 3650) continue;
        const std::string_view next = words[i + 1];
        // Prefix tests accept singular and plural alike: "3 months" gives 90.
        if (next.starts_with("day")) return *value;
        if (next.starts_with("week")) return *value * 7;
        if (next.starts_with("month")) return *value * 30;
        if (next.starts_with("year")) return *value * 365;
    }
    if (contains(n, "recently") || contains(n, "lately")) return 7;
    return std::nullopt;
}

std::optional<std::int64_t> AskIntentClassifier::yearsMentioned(std::string_view n) {
    const auto words = spaceWords(n);
    for (std::size_t i = 0; i + 1 < words.size(); ++i) {
        const auto value = parsedInteger(words[i]);
        // Numbers outside 1 to 49 are passed over and the search continues, so a calendar year
        // such as 2020 is not taken for an age.
        if (value && *value >= 1 && *value <= 49 && words[i + 1].starts_with("year")) return *value;
    }
    if (contains(n, "a year") || contains(n, "one year")) return 1;
    if (contains(n, "two years")) return 2;
    return std::nullopt;
}

std::optional<std::string> AskIntentClassifier::detectorName(std::string_view n) {
    for (const auto& [name, phrases] : detectors)
        if (has(n, phrases)) return std::string(name);
    return std::nullopt;
}

std::optional<Category> AskIntentClassifier::categoryMentioned(std::string_view n) {
    // Media is tested first, so a question about both photos and documents counts as media.
    if (has(n, {"video", "movie", "photo", "image", "picture", "music", "song", "audio", "media"}))
        return Category::media;
    if (has(n, {"document", "pdf", "spreadsheet", "presentation"})) return Category::documents;
    if (contains(n, "system data")) return Category::systemData;
    return std::nullopt;
}

// Expressions run on the normalised text, and the first one to yield a usable group decides. "How
// big is the Notes app" captures "the notes app", is cut to "notes" and comes back as "Notes".
std::optional<std::string> AskIntentClassifier::appName(std::string_view question, std::string_view n) {
    const std::string_view plain = trimmed(n, isBlank);
    const icu::UnicodeString t = unicode(plain);
    const auto& expressions = appExpressions();
    for (std::size_t i = 0; i < expressions.patterns.size(); ++i) {
        if (!expressions.patterns[i] || !contains(plain, expressions.literals[i])) continue;
        const auto winner = appGroup(*expressions.patterns[i], t);
        if (!winner) continue;
        std::string name = utf8(*winner);
        if (name.starts_with("the ")) name.erase(0, 4);
        if (name.starts_with("my ")) name.erase(0, 3);
        for (std::string_view suffix : {" app", " application", " folder"}) {
            if (name.ends_with(suffix)) name.erase(name.size() - suffix.size());
        }
        const icu::UnicodeString cleaned = unicode(name);
        // Returns at once instead of trying the next expression. "How much space is my mac using"
        // yields "mac", is refused here, and ends up as an overview through the word "space".
        if (isOneOf(name, refusedAppNames) || name.starts_with('~') || name.starts_with('/') ||
            cleaned.countChar32() > 40)
            return std::nullopt;
        // The name as the user capitalised it, when the question holds it.
        const icu::UnicodeString typed = unicode(question);
        for (int32_t at = 0; at + cleaned.length() <= typed.length(); ++at) {
            if (typed.caseCompare(at, cleaned.length(), cleaned, 0, cleaned.length(), U_FOLD_CASE_DEFAULT) == 0)
                return utf8(icu::UnicodeString(typed, at, cleaned.length()));
        }
        // Reached when normalising changed more than the case, for example by collapsing a double
        // blank inside the name; the lower-cased name is then used.
        return name;
    }
    return std::nullopt;
}

std::optional<AskIntent> AskIntentClassifier::classify(std::string_view raw) {
    return classify(raw, AskFolders::system());
}

std::optional<AskIntent> AskIntentClassifier::classify(std::string_view raw, const AskFolders& folders) {
    // All later steps use this trimmed view of raw; a question of white space only ends here.
    const std::string_view question = trimmed(raw, isWhite);
    if (question.empty()) return std::nullopt;

    const std::optional<std::string> path = extractPath(question);
    std::string text(question);
    // Without the cut, "~/Movies/large.mov" would count as naming the movies folder and as asking
    // for something large. The empty test matters because an empty search text is found at every
    // position, so the loop would keep inserting blanks.
    if (path && !path->empty()) {
        // The path's own letters must never match a phrase.
        for (std::size_t at = text.find(*path); at != std::string::npos; at = text.find(*path, at + 1))
            text.replace(at, path->size(), " ");
    }
    const std::string n = normalize(text);
    const bool mentionsApp = has(n, appWords);
    const bool deletionQuestion = has(n, deletionSafety);

    if (deletionQuestion && path) return AskIntent::pathCheck(*path);
    // Two levels of absence: no entry means no known folder was named, while an entry without a
    // folder means it was named but has no place on this system.
    const std::optional<AskFolders::Entry> named = knownFolder(n, folders);
    // A named folder this system has none of: no answer can come from it.
    const bool namedIsAbsent = named && !named->folder;
    const std::optional<std::string> namedFolder = named ? named->folder : std::nullopt;
    if (deletionQuestion && namedIsAbsent) return AskIntent::folderNotHere(named->name);
    if (deletionQuestion && namedFolder) return AskIntent::pathCheck(*namedFolder);
    if (!deletionQuestion && path) {
        // With a path typed, the bare word "safe" is enough, as in "Is ~/Foo safe?", which none of
        // the deletion phrases covers.
        if (contains(n, "safe")) return AskIntent::pathCheck(*path);
        if (isOneOf(trimmed(n, isBlank), whatIs)) return AskIntent::pathCheck(*path);
    }
    if (contains(n, "download") && has(n, neverOpened)) return AskIntent::downloadsNeverOpened();
    if (has(n, unusedPhrases)) return mentionsApp ? AskIntent::unusedApps() : AskIntent::unusedOverview();
    // Shares phrases with deletionSafety. Questions with a path or a known folder have already
    // returned, so "What is safe to delete?" gets here and asks for the whole list.
    if (has(n, reclaimPhrases)) return AskIntent::safelyReclaimable();
    // Needs both a period and a word of change. "Files edited in the past 3 months" gives 90 days
    // by modification date; "What changed this week?" gives 7 days by the date added.
    if (auto days = periodDays(n); days && has(n, changeWords)) {
        return AskIntent::changes(*days, has(n, modifiedWords) ? FileDateField::modified : FileDateField::added);
    }
    if (has(n, recentlyAdded)) return AskIntent::changes(7, FileDateField::added);
    // The name alone suffices in a question of up to three words; a longer one also needs a word
    // about size or caches. This precedes the app rule, so "How big is Docker" is answered as a
    // developer cache.
    if (auto detector = detectorName(n); detector && (has(n, cacheContext) || spaceWords(n).size() <= 3))
        return AskIntent::devCaches(*detector);
    if (has(n, devCachePhrases)) return AskIntent::devCaches(std::nullopt);
    // "Files older than 3 years" gives 3; when no age is named, one year is assumed.
    if (has(n, oldFilesPhrases)) return AskIntent::oldFiles(yearsMentioned(n).value_or(1));
    if (mentionsApp && has(n, biggestApps)) return AskIntent::biggestApps();
    // Comes before the file rules, because "Why is Photos so big?" would otherwise match "photo"
    // and "big " and list media files.
    if (auto name = appName(question, n)) return AskIntent::app(*name);
    if (has(n, folderWords)) {
        if (!path && namedIsAbsent) return AskIntent::folderNotHere(named->name);
        // A typed path wins over a folder known by name; with neither, the intent carries no
        // folder.
        return AskIntent::largestFolders(path ? path : namedFolder);
    }
    const std::optional<Category> category = categoryMentioned(n);
    // Needs no word of size, and wins even if a media or document word made category something
    // else.
    if (contains(n, "system data")) return AskIntent::largestFiles(Category::systemData, std::nullopt);
    if (has(n, largestWords) && (has(n, fileWords) || category)) {
        std::optional<std::string> folder = path;
        // Looked up separately so that "largest videos in downloads" keeps both its category and
        // its folder. Any other folder known by name is used only when no category was found.
        if (!folder && contains(n, "downloads")) {
            if (const auto downloads = folders.find("downloads")) folder = downloads->folder;
        }
        if (!folder && !category && namedIsAbsent) return AskIntent::folderNotHere(named->name);
        if (!folder && !category) folder = namedFolder;
        return AskIntent::largestFiles(category, folder);
    }
    // Must precede the overview rule, which accepts the bare word "space": "What kinds of files
    // take up space" belongs here.
    if (has(n, categoriesPhrases)) return AskIntent::categories();
    // The broadest list, so it comes last. With a path the question is about that place, and its
    // largest folders are the answer.
    if (has(n, overviewPhrases)) return path ? AskIntent::largestFolders(path) : AskIntent::overview();
    return std::nullopt;
}

}  // namespace velmora
