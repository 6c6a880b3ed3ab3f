// The size, named-folder, category and kind words of the filter parser, and
// the number reader that the date spans share.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "Ask/Parser.hpp"
#include "Ask/ParserTables.hpp"
#include "Platform/UnicodeText.hpp"

namespace velmora {

namespace {

// A single size stays below 10^17 bytes; beyond it a product is no size.
constexpr double sizeLimit = 1e17;

// Accepts ASCII digits only, whatever the locale, and works for negative char values, which
// std::isdigit does not allow.
bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// Half away from zero; the constant is the largest double below 0.5.
double roundHalfAway(double x) {
    // Adding a full 0.5 would lift the largest double below 0.5 to 1.0 through rounding in the
    // sum. With this constant that value still gives 0, while 2.5 reaches 3.0 in the sum and gives
    // 3.
    return std::trunc(x + std::copysign(0.49999999999999994, x));
}

// A product that can become a byte count: finite, above 0 and below the
// single-size limit (converting a larger double to an integer is undefined).
std::optional<std::int64_t> byteCount(double product) {
    // A product above 0 can still round to 0, as 0.4 does, so a returned count is not necessarily
    // positive. The limit lies well inside the 64-bit range.
    if (!std::isfinite(product) || product <= 0 || product >= sizeLimit) return std::nullopt;
    return static_cast<std::int64_t>(roundHalfAway(product));
}

}  // namespace

// Digits are needed on both sides of a dot, so "1.5" passes and ".5", "5." and "1.2.3" fail.
// Signs, exponents and words such as "inf", which from_chars could read, never get that far.
bool Parser::isPlainNumber(std::string_view text) {
    const auto dot = text.find('.');
    const std::string_view whole = text.substr(0, dot);
    const std::string_view fraction = dot == std::string_view::npos ? std::string_view{} : text.substr(dot + 1);
    auto digits = [](std::string_view run) {
        return !run.empty() && std::all_of(run.begin(), run.end(), isAsciiDigit);
    };
    return digits(whole) && (dot == std::string_view::npos || digits(fraction));
}

std::optional<Parser::Number> Parser::number(Index i) const {
    const auto w = word(i);
    if (!w) return std::nullopt;
    if (isPlainNumber(*w)) {
        double value = 0;
        const auto [end, error] = std::from_chars(w->data(), w->data() + w->size(), value);
        // Too many digits for a double: infinitely large, which no size or span accepts.
        if (error == std::errc::result_out_of_range) value = HUGE_VAL;
        else if (error != std::errc() || end != w->data() + w->size()) return std::nullopt;
        return Number{value, 1};
    }
    const auto next = word(i + 1);
    // The longest form goes first because the caller looks for the unit right after the returned
    // length. In "a couple of gigs" a length of 2 would put the unit test on "of" and lose the
    // size.
    if (*w == "a" && next == "couple" && word(i + 2) == "of") return Number{2, 3};
    if ((*w == "a" || *w == "few") && (next == "few" || next == "couple"))
        return Number{*w == "a" && next == "couple" ? 2.0 : 3.0, 2};
    // "half" alone is in the table with length 1, which would leave "a" where the unit should be;
    // here "half a gig" becomes 500,000,000 bytes.
    if (*w == "half" && next == "a") return Number{0.5, 2};
    const auto& words = tables().numberWords;
    if (const auto found = words.find(*w); found != words.end()) return Number{found->second, 1};
    return std::nullopt;
}

std::optional<std::int64_t> Parser::sizeUnit(Index i) const {
    const auto w = word(i);
    if (!w) return std::nullopt;
    const auto& t = tables();
    if (const auto found = t.sizeUnits.find(*w); found != t.sizeUnits.end()) return found->second;
    if (tokens_[static_cast<std::size_t>(i)].attachedUnit) {
        if (const auto found = t.attachedOnlyUnits.find(*w); found != t.attachedOnlyUnits.end())
            return found->second;
    }
    return std::nullopt;
}

// A number without a unit is no size. "1.5 GB" gives 1,500,000,000 bytes and length 2: the words
// of the number plus one for the unit.
std::optional<Parser::Size> Parser::size(Index i) const {
    const auto x = number(i);
    if (!x) return std::nullopt;
    const auto factor = sizeUnit(i + x->length);
    if (!factor) return std::nullopt;
    const double product = x->value * static_cast<double>(*factor);
    const auto bytes = byteCount(product);
    if (!bytes) return std::nullopt;
    return Size{*bytes, x->length + 1};
}

// At each position the range, the comparators and the suffixes are tried in that order. The first
// form that fits moves pos past its words; if none fits, the scan steps on by one word.
void Parser::matchSizes() {
    const auto& t = tables();
    Index pos = 0;
    while (inside(pos)) {
        const Index s = pos;
        // 1. A range: "between 1 and 5 GB", the first unit optional.
        if (word(s) == "between") {
            if (const auto x = number(s + 1)) {
                Index at = s + 1 + x->length;
                const auto f = sizeUnit(at);
                if (f) ++at;
                const auto joiner = word(at);
                if (joiner == "and" || joiner == "to") {
                    const auto y = number(at + 1);
                    const auto g = y ? sizeUnit(at + 1 + y->length) : std::nullopt;
                    if (y && g) {
                        // A first number without a unit borrows the second one's: "between 1 and 5
                        // GB" gives 1,000,000,000 and 5,000,000,000.
                        const auto low = byteCount(x->value * static_cast<double>(f.value_or(*g)));
                        const auto high = byteCount(y->value * static_cast<double>(*g));
                        if (low && high && *low > 0 && *high > 0) {
                            // at stands on the joiner, so the 2 covers the joiner and the final
                            // unit. In "between 1 and 5 GB" at is 2 when s is 0, and end becomes
                            // 5.
                            const Index end = at + 2 + y->length;
                            // min and max let the bounds come in either order. claim() gets one
                            // clause, so the upper bound is added below as a second chip with the
                            // same start and phrase, only if the first word is now used and the
                            // maximum slot is not taken.
                            claim(s, end, AskFilterClause::minSize(std::min(*low, *high)));
                            if (states_[static_cast<std::size_t>(s)] == TokenState::used && !slotTaken("size.max")) {
                                chips_.push_back({s, AskFilterChip{AskFilterClause::maxSize(std::max(*low, *high)),
                                                                   AskFilterOrigin::parsed, phrase(s, end)}});
                            }
                            pos = end;
                            continue;
                        }
                    }
                }
            }
        }
        // 2. At least, 3. at most: a comparator before the size.
        const auto claimCompared = [&](const PhraseList& comparators, bool minimum) {
            const auto c = matchAny(s, comparators);
            if (!c) return false;
            const auto b = size(s + *c);
            if (!b) return false;
            Index end = s + *c + b->length;
            // Takes in a trailing "in size", so that "over 5 GB in size" leaves no words behind.
            if (matches(end, {"in", "size"})) end += 2;
            claim(s, end, minimum ? AskFilterClause::minSize(b->bytes) : AskFilterClause::maxSize(b->bytes));
            pos = end;
            return true;
        };
        if (claimCompared(t.minComparators, true) || claimCompared(t.maxComparators, false)) continue;
        // 4. A bare size with a suffix: "2 GB or more", "500 MB or less".
        if (const auto b = size(s)) {
            const Index end = s + b->length;
            if (const auto suffix = matchAny(end, t.minSuffixes)) {
                claim(s, end + *suffix, AskFilterClause::minSize(b->bytes));
                pos = end + *suffix;
                continue;
            }
            if (const auto suffix = matchAny(end, t.maxSuffixes)) {
                claim(s, end + *suffix, AskFilterClause::maxSize(b->bytes));
                pos = end + *suffix;
                continue;
            }
        }
        pos = s + 1;
    }
}

void Parser::matchNamedFolders() {
    const auto& t = tables();
    Index i = 0;
    while (inside(i)) {
        // Without a preposition p is 0 and the name is looked for at i itself. In "in my downloads
        // folder" p is 2, the name ends at 3, and the folder word moves end to 4.
        const Index p = matchAny(i, t.folderPrepositions).value_or(0);
        const Index b = i + p;
        const std::pair<Phrase, std::string_view>* entry = nullptr;
        // The first fit wins, so "icloud drive" has to stand before "icloud" in the table, or
        // "drive" would be left over.
        for (const auto& candidate : t.namedFolders) {
            if (matches(b, candidate.first)) {
                entry = &candidate;
                break;
            }
        }
        if (entry) {
            const Index nameEnd = b + static_cast<Index>(entry->first.size());
            const auto folderWord = matchAny(nameEnd, t.folderWords);
            const Index end = nameEnd + folderWord.value_or(0);
            const bool bare = entry->first.size() == 1 && t.bareFolderNames.contains(entry->first.front());
            const auto named = folders_.find(entry->second);
            // This test has to come before the claim below, which dereferences named->folder. Only
            // the first absent folder is remembered.
            if ((p > 0 || folderWord || bare) && named && !named->folder) {
                // A folder this system has none of: its words are read, and the question answered so.
                mark(i, end, TokenState::used);
                if (!absentFolder_) absentFolder_ = named->name;
                i = end;
                continue;
            }
            if ((p > 0 || folderWord || bare) && named) {
                claim(i, end, AskFilterClause::folder(*named->folder));
                i = end;
                continue;
            }
        }
        ++i;
    }
}

void Parser::matchCategories() {
    const auto& t = tables();
    Index i = 0;
    while (inside(i)) {
        bool claimed = false;
        for (const auto& [phrase, category] : t.categoryWords) {
            if (matches(i, phrase)) {
                const Index end = i + static_cast<Index>(phrase.size());
                claim(i, end, AskFilterClause::category(category));
                i = end;
                claimed = true;
                break;
            }
        }
        // After a claim i already stands on the next unread word; another step would skip it.
        if (!claimed) ++i;
    }
}

namespace {

// ".mp4", ".MOV": a dot, then 1 to 10 letters or digits.
std::optional<std::string> extensionOf(std::string_view lower) {
    if (!lower.starts_with('.')) return std::nullopt;
    const icu::UnicodeString rest = UnicodeText::unicode(lower.substr(1));
    // Counts whole code points, plus one for the dot, so the bounds 2 and 11 mean 1 to 10
    // characters. A lone dot gives 1 and is refused.
    const int32_t characters = rest.countChar32() + 1;
    if (characters < 2 || characters > 11) return std::nullopt;
    // Steps by code point, so a character stored as two UTF-16 units is tested whole. A second dot
    // fails the test, which rules out ".tar.gz".
    for (int32_t i = 0; i < rest.length(); i = rest.moveIndex32(i, 1)) {
        const UChar32 c = rest.char32At(i);
        if (!u_isalpha(c) && !u_isdigit(c)) return std::nullopt;
    }
    return std::string(lower.substr(1));
}

}  // namespace

void Parser::matchKinds() {
    const auto& t = tables();
    Index i = 0;
    while (inside(i)) {
        // Extensions are recognised by shape rather than from a table, and only on a word that is
        // still free. The clause gets the extension without its dot.
        if (isFree(i)) {
            if (auto extension = extensionOf(tokens_[static_cast<std::size_t>(i)].lower)) {
                claim(i, i + 1, AskFilterClause::fileExtension(std::move(*extension)));
                ++i;
                continue;
            }
        }
        bool claimed = false;
        for (const auto& [phrase, kind] : t.kindWords) {
            if (matches(i, phrase)) {
                const Index end = i + static_cast<Index>(phrase.size());
                claim(i, end, AskFilterClause::kind(kind));
                i = end;
                claimed = true;
                break;
            }
        }
        if (!claimed) ++i;
    }
}

}  // namespace velmora
