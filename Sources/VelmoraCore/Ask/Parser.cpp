/*
 * Turns a question into filter chips plus the words left over. The text is cut into tokens, each
 * with a state in a parallel vector, and the passes run over them in a fixed order. A pass reads
 * tokens through word(), which hides those already taken, and takes a stretch with claim(), which
 * either makes a chip or rejects the words. Earlier passes therefore have first choice of the
 * words. At the end result() orders the chips by position and joins the unused words into runs.
 */
#include "Ask/Parser.hpp"

#include <algorithm>
#include <charconv>
#include <memory>

#include <unicode/locid.h>
#include <unicode/regex.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "Ask/AskIntentClassifier.hpp"
#include "Ask/CalendarMoment.hpp"
#include "Ask/ParserTables.hpp"
#include "Platform/UnicodeText.hpp"

namespace velmora {

namespace {

// A control character that takes one byte in UTF-8, so a placeholder word can be recognised by its
// first char.
constexpr char32_t placeholderMark = 0x0001;

// The three tokenizer patterns, compiled once with no options; a pattern that
// does not compile is absent and its step is skipped. A compiled ICU pattern
// is immutable and may be shared by threads; each call makes its own matcher.
struct Patterns {
    // Group 1 is the path without its quotes; it must begin with "~" or "/", so other quoted text
    // is left alone.
    std::unique_ptr<icu::RegexPattern> quotedPath;
    std::unique_ptr<icu::RegexPattern> thousands;
    // Groups are comparator, digits, letters and plus: ">=1.5gb" gives ">=", "1.5" and "gb", with
    // the plus group unset. Letters must be lower case, so the input is lowered first.
    std::unique_ptr<icu::RegexPattern> numberUnit;

    Patterns()
        : quotedPath(compile(u"[\"\\x{201C}`']([~/][^\"\\x{201D}`']*)[\"\\x{201D}`']")),
          thousands(compile(u"(\\d),(\\d{3})\\b")),
          numberUnit(compile(u"^(>=|<=|>|<)?(\\d+(?:\\.\\d+)?)([a-z]+)?(\\+)?$")) {}

    static std::unique_ptr<icu::RegexPattern> compile(const char16_t* source) {
        UErrorCode status = U_ZERO_ERROR;
        UParseError error;
        std::unique_ptr<icu::RegexPattern> pattern(
            icu::RegexPattern::compile(icu::UnicodeString(source), 0, error, status));
        // A null pointer is how the users of a pattern learn that it is absent; each tests for it
        // before making a matcher.
        return U_SUCCESS(status) ? std::move(pattern) : nullptr;
    }
};

// A function-local static is initialised exactly once even when several threads arrive together,
// so no lock is needed here.
const Patterns& patterns() {
    static const Patterns shared;
    return shared;
}

using UnicodeText::lowered;
using UnicodeText::unicode;
using UnicodeText::utf8;

// Any digit of any script, as the patterns' \d reads digits.
bool hasDigit(std::string_view text) {
    const bool ascii =
        std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    // Plain ASCII text is settled byte by byte and avoids the conversion to UTF-16.
    if (ascii) return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    const icu::UnicodeString text16 = unicode(text);
    for (int32_t i = 0; i < text16.length(); i = text16.moveIndex32(i, 1)) {
        if (u_isdigit(text16.char32At(i))) return true;
    }
    return false;
}

std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
    // The search resumes behind the inserted text, so a replacement that contained the searched
    // text would not be replaced again.
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Full stop, colon and apostrophe are left out on purpose: they may belong inside a word, as in
// "1.5" or "don't", and tokenize() strips them only at the edges.
bool isSpaced(UChar c) {
    switch (c) {
        case u',':
        case u';':
        case u'!':
        case u'?':
        case u'(':
        case u')':
        case u'[':
        case u']':
        case u'{':
        case u'}':
        case u'"':
        case 0x201C:
        case 0x201D:
            return true;
        default:
            return false;
    }
}

// Quoted paths become placeholder words; their texts go to `paths`.
icu::UnicodeString replaceQuotedPaths(const icu::UnicodeString& text, std::vector<std::string>& paths) {
    const auto& pattern = patterns().quotedPath;
    if (!pattern) return text;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(pattern->matcher(text, status));
    if (U_FAILURE(status)) return text;
    icu::UnicodeString out;
    int32_t copied = 0;
    // Copies the text between matches and puts a placeholder in place of each match. `copied` is
    // the end of the last match handled, so after an early stop the rest is still appended
    // unchanged below.
    while (matcher->find(status) && U_SUCCESS(status)) {
        const int32_t start = matcher->start(status);
        const int32_t end = matcher->end(status);
        const icu::UnicodeString path = matcher->group(1, status);
        if (U_FAILURE(status)) break;
        out.append(text, copied, start - copied);
        // The spaces on both sides keep the placeholder a word of its own even when the quotes
        // touched other letters. The number is the path's index, taken before the path is pushed.
        out.append(u' ').append(static_cast<UChar32>(placeholderMark));
        out.append(unicode(std::to_string(paths.size()))).append(u' ');
        paths.push_back(utf8(path));
        copied = end;
    }
    out.append(text, copied, text.length() - copied);
    return out;
}

// Joins "1,500" into "1500". This has to happen before commas become spaces, or the number would
// fall apart into two tokens.
icu::UnicodeString dropThousandsSeparators(const icu::UnicodeString& text) {
    const auto& pattern = patterns().thousands;
    if (!pattern || text.indexOf(u',') < 0) return text;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(pattern->matcher(text, status));
    if (U_FAILURE(status)) return text;
    icu::UnicodeString out = matcher->replaceAll(u"$1$2", status);
    return U_SUCCESS(status) ? out : text;
}

// The index a placeholder word names, when it names one of the paths.
std::optional<std::size_t> placeholderIndex(std::string_view piece, std::size_t pathCount) {
    // The mark could also occur in the typed text, so the digits and the index range are checked;
    // a word that fails is handled like ordinary text.
    if (piece.size() < 2 || piece.front() != static_cast<char>(placeholderMark)) return std::nullopt;
    const std::string_view digits = piece.substr(1);
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    std::size_t index = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    if (error != std::errc() || end != digits.data() + digits.size() || index >= pathCount) return std::nullopt;
    return index;
}

Parser::Token pathToken(std::string path) {
    Parser::Token token;
    // Lowered before the move below empties `path`.
    token.lower = lowered(path);
    token.original = std::move(path);
    token.isPath = true;
    return token;
}

Parser::Token plainToken(std::string lower, std::string original, bool attachedUnit = false) {
    Parser::Token token;
    token.lower = std::move(lower);
    token.original = std::move(original);
    token.attachedUnit = attachedUnit;
    return token;
}

bool isOrdinalSuffix(std::string_view text) {
    return text == "st" || text == "nd" || text == "rd" || text == "th";
}

}  // namespace

// The calendar and the folders are kept by reference and must outlive the parser. All relative
// dates are reckoned from the start of today computed here, so one call sees one consistent day.
// Should the calendar give no fields, 1970 serves as the current year.
Parser::Parser(std::string_view text, Date now, const Calendar& calendar, const AskFolders& folders)
    : text_(text), now_(calendar_moment::seconds(now)), calendar_(calendar), folders_(folders) {
    startOfToday_ = calendar_.startOfDay(now_);
    const auto fields = calendar_.components(now_);
    currentYear_ = fields ? fields->year : 1970;
}

std::vector<Parser::Token> Parser::tokenize(std::string_view input) {
    // 1. Curly single quotes become straight apostrophes.
    std::string text = replaceAll(std::string(input), "\xE2\x80\x99", "'");
    text = replaceAll(std::move(text), "\xE2\x80\x98", "'");
    // 2. Quoted paths, 3. thousands separators, 4. punctuation.
    std::vector<std::string> paths;
    // The nesting fixes the order: quoted paths are lifted out first, so that commas, brackets and
    // spaces inside them survive the later steps.
    icu::UnicodeString text16 = dropThousandsSeparators(replaceQuotedPaths(unicode(text), paths));
    for (int32_t i = 0; i < text16.length(); ++i) {
        // Replacing single UTF-16 units is enough, because each listed mark is one unit and the
        // length does not change.
        if (isSpaced(text16.charAt(i))) text16.setCharAt(i, u' ');
    }
    // 5. Cut at White_Space (the no-break space included).
    std::vector<std::string> pieces;
    // -1 means that no piece is open; otherwise this is where the current piece began.
    int32_t start = -1;
    for (int32_t i = 0; i < text16.length(); i = text16.moveIndex32(i, 1)) {
        const bool space = u_isUWhiteSpace(text16.char32At(i));
        if (space && start >= 0) {
            pieces.push_back(utf8(text16.tempSubStringBetween(start, i)));
            start = -1;
        } else if (!space && start < 0) {
            start = i;
        }
    }
    if (start >= 0) pieces.push_back(utf8(text16.tempSubStringBetween(start)));
    // 6. Pieces into tokens.
    std::vector<Token> tokens;
    for (auto& piece : pieces) {
        // Quoted paths and words that start like a path become one token each and skip split(), so
        // digits or a plus in a file name are not torn apart.
        if (const auto index = placeholderIndex(piece, paths.size())) {
            tokens.push_back(pathToken(paths[*index]));
            continue;
        }
        if (piece.front() == '~' || piece.front() == '/') {
            tokens.push_back(pathToken(AskIntentClassifier::trimPath(piece)));
            continue;
        }
        // The marks are single bytes, so byte lengths stand for character counts here.
        std::string_view rest = piece;
        // The size test leaves at least one character, so a piece made only of marks does not
        // become empty. A point inside a number stays: "1.5." becomes "1.5".
        while (rest.size() >= 2 && (rest.back() == '.' || rest.back() == ':' || rest.back() == '\''))
            rest.remove_suffix(1);
        while (rest.size() >= 2 && rest.front() == '\'') rest.remove_prefix(1);
        for (auto& token : split(rest)) tokens.push_back(std::move(token));
    }
    return tokens;
}

std::vector<Parser::Token> Parser::split(std::string_view word) {
    if (word.empty()) return {};
    // A plus on a word without digits becomes its own token: "music+" gives "music" and "+". With
    // digits, as in "500mb+", the plus is left to the pattern below.
    if (word.size() >= 2 && word.back() == '+' && !hasDigit(word)) {
        auto tokens = split(word.substr(0, word.size() - 1));
        tokens.push_back(plainToken("+", "+"));
        return tokens;
    }
    const std::string lower = lowered(word);
    const auto& pattern = patterns().numberUnit;
    // The pattern needs a digit; words without one skip the matcher.
    if (pattern && hasDigit(lower)) {
        UErrorCode status = U_ZERO_ERROR;
        const icu::UnicodeString lower16 = unicode(lower);
        std::unique_ptr<icu::RegexMatcher> matcher(pattern->matcher(lower16, status));
        if (U_SUCCESS(status) && matcher->matches(status) && U_SUCCESS(status)) {
            auto group = [&](int32_t n) -> std::optional<std::string> {
                // A group that took no part in the match has start -1, which is kept apart from an
                // empty text.
                if (matcher->start(n, status) < 0 || U_FAILURE(status)) return std::nullopt;
                return utf8(matcher->group(n, status));
            };
            const auto comparator = group(1);
            const auto digits = group(2);
            const auto letters = group(3);
            const auto plus = group(4);
            // "5th" stays whole so that day() can read it as a day; cut up, "th" would look like a
            // unit.
            if (letters && isOrdinalSuffix(*letters) && !comparator && !plus)
                return {plainToken(lower, std::string(word))};
            std::vector<Token> tokens;
            if (comparator) tokens.push_back(plainToken(*comparator, *comparator));
            if (digits) tokens.push_back(plainToken(*digits, *digits));
            // The flag records that the letters touched the digits, which is lost once "500mb" is
            // two tokens.
            if (letters) tokens.push_back(plainToken(*letters, *letters, true));
            if (plus) tokens.push_back(plainToken(*plus, *plus));
            return tokens;
        }
    }
    // Reached when the rest is no plain number with a unit. The comparator is still cut off and
    // the remainder split again: ">=abc" gives ">=" and "abc".
    if (word.size() >= 3 && (word.starts_with(">=") || word.starts_with("<="))) {
        std::vector<Token> tokens{plainToken(lower.substr(0, 2), std::string(word.substr(0, 2)))};
        for (auto& token : split(word.substr(2))) tokens.push_back(std::move(token));
        return tokens;
    }
    return {plainToken(lower, std::string(word))};
}

std::optional<std::string_view> Parser::word(Index i) const {
    // Used and rejected tokens read as absent, just like positions outside the list. Matchers can
    // thus look ahead or behind without range checks, and no phrase spans a token that is already
    // taken.
    if (!isFree(i)) return std::nullopt;
    return tokens_[static_cast<std::size_t>(i)].lower;
}

bool Parser::matches(Index i, const Phrase& words) const {
    for (std::size_t k = 0; k < words.size(); ++k) {
        const auto found = word(i + static_cast<Index>(k));
        if (!found || *found != words[k]) return false;
    }
    return true;
}

std::optional<Parser::Index> Parser::matchAny(Index i, const PhraseList& phrases) const {
    // The first match wins, which is why the list has to hold longer phrases before shorter ones;
    // the result is the phrase length in tokens.
    for (const auto& phrase : phrases) {
        if (matches(i, phrase)) return static_cast<Index>(phrase.size());
    }
    return std::nullopt;
}

std::string Parser::phrase(Index begin, Index end) const {
    std::string text;
    for (Index i = std::max<Index>(begin, 0); i < end && inside(i); ++i) {
        if (!text.empty()) text += ' ';
        text += tokens_[static_cast<std::size_t>(i)].original;
    }
    return text;
}

std::optional<Parser::Index> Parser::negationStart(Index before) const {
    const auto& t = tables();
    // Walks left from the phrase over filler words until it meets a negator. Any other word, or a
    // token already taken, ends the walk without a negation.
    for (Index i = before - 1; i >= 0; --i) {
        if (!isFree(i)) return std::nullopt;
        const std::string& lower = tokens_[static_cast<std::size_t>(i)].lower;
        if (t.negationFiller.contains(lower)) continue;
        if (!t.negators.contains(lower)) return std::nullopt;
        // Takes the "but" of "but not" along, so it is rejected with the rest of the phrase.
        if (lower == "not" && word(i - 1) == "but") return i - 1;
        return i;
    }
    return std::nullopt;
}

void Parser::mark(Index begin, Index end, TokenState state) {
    for (Index i = std::max<Index>(begin, 0); i < end && inside(i); ++i) states_[static_cast<std::size_t>(i)] = state;
}

bool Parser::slotTaken(const std::string& slot) const {
    return std::any_of(chips_.begin(), chips_.end(),
                       [&](const Claimed& claimed) { return claimed.chip.clause.slot() == slot; });
}

bool Parser::claim(Index begin, Index end, AskFilterClause clause) {
    if (begin >= end) return false;
    // Date clauses skip this test because field() reads their negation as part of the phrase and
    // turns it into a bound. For others the negator and the phrase are rejected together and no
    // chip is made.
    if (!clause.isDate()) {
        if (const auto negation = negationStart(begin)) {
            mark(*negation, end, TokenState::rejected);
            return false;
        }
    }
    // The first claim of a slot wins. A later one is rejected rather than left free, so no later
    // pass gives its words another meaning.
    if (slotTaken(clause.slot())) {
        mark(begin, end, TokenState::rejected);
        return false;
    }
    mark(begin, end, TokenState::used);
    chips_.push_back({begin, AskFilterChip{std::move(clause), AskFilterOrigin::parsed, phrase(begin, end)}});
    return true;
}

AskFilterParse Parser::result() const {
    AskFilterParse parse;
    parse.text = text_;
    // A stable sort by position keeps the order of making at equal positions.
    std::vector<Claimed> ordered = chips_;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Claimed& a, const Claimed& b) { return a.position < b.position; });
    for (auto& claimed : ordered) parse.chips.push_back(std::move(claimed.chip));

    const auto& stopwords = tables().stopwords;
    // The views point into tokens_, which stays unchanged for the whole of this method. `pending`
    // holds stopwords seen since the last kept word.
    std::vector<std::string_view> run;
    std::vector<std::string_view> pending;
    auto flush = [&] {
        if (!run.empty()) {
            std::string joined;
            for (const auto word : run) {
                if (!joined.empty()) joined += ' ';
                joined += word;
            }
            parse.unparsed.push_back(std::move(joined));
        }
        run.clear();
        pending.clear();
    };
    for (std::size_t i = 0; i < tokens_.size(); ++i) {
        const Token& token = tokens_[i];
        if (states_[i] == TokenState::used) {
            flush();
        } else if (states_[i] == TokenState::free && stopwords.contains(token.lower)) {
            if (!run.empty()) pending.push_back(token.original);
        } else {
            run.insert(run.end(), pending.begin(), pending.end());
            pending.clear();
            run.push_back(token.original);
        }
    }
    flush();
    return parse;
}

void Parser::matchPaths() {
    const auto& prepositions = tables().folderPrepositions;  // two-word ones first
    for (Index p = 0; inside(p); ++p) {
        const Token& token = tokens_[static_cast<std::size_t>(p)];
        if (!token.isPath || !isFree(p)) continue;
        // The chip covers the preposition too, so in "in ~/Movies" the word "in" is used up and
        // does not turn up as a leftover.
        Index begin = p;
        for (const auto& preposition : prepositions) {
            const Index from = p - static_cast<Index>(preposition.size());
            if (from >= 0 && matches(from, preposition)) {
                begin = from;
                break;
            }
        }
        claim(begin, p + 1, AskFilterClause::folder(token.original));
    }
}

void Parser::matchFieldDates() {
    Index j = 0;
    while (inside(j)) {
        const auto found = field(j);
        if (!found) {
            ++j;
            continue;
        }
        const Index k = j + found->length;
        // The order matters: a readable date comes first, then a vague one, and only a phrase with
        // no date at all may mean never opened. "Never opened since march" therefore gives a date
        // bound.
        if (const auto after = dateAfterField(k, found->negated, found->field)) {
            claim(j, k + after->length, AskFilterClause::date(found->field, after->bound));
            j = k + after->length;
        } else if (const auto vague = ambiguousDate(k)) {
            // The field phrase and the vague date are rejected together, so the bare-date pass
            // cannot read the same words as a date added.
            mark(j, k + *vague, TokenState::rejected);
            j = k + *vague;
        } else if (found->field == AskDateField::opened && found->negated &&
                   (found->never || word(k - 1) == "unopened")) {
            claim(j, k, AskFilterClause::neverOpened());
            j = k;
        } else {
            // Moves on by one token only, so a shorter field phrase that starts inside this one
            // still gets its turn.
            ++j;
        }
    }
}

AskFilterParse Parser::run() {
    tokens_ = tokenize(text_);
    // One state per token; both vectors keep the same length from here on, since the passes change
    // states and never the token list.
    states_.assign(tokens_.size(), TokenState::free);
    chips_.clear();
    matchPaths();
    matchFieldDates();
    matchBareDates();
    matchSizes();
    matchNamedFolders();
    matchCategories();
    matchKinds();
    return result();
}

}  // namespace velmora
