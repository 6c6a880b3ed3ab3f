// Unicode steps of release notes.
#include "Update/ReleaseText.hpp"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "Platform/UnicodeText.hpp"

namespace velmora::ReleaseText {

namespace {

using UnicodeText::unicode;
using UnicodeText::utf8;

// Combining marks are neither letters nor digits, so words() splits a word at an accent stored as
// a separate character.
bool isLetterOrDigit(UChar32 c) {
    return u_isalpha(c) || u_isdigit(c);
}

// The runs of characters for which `keep` holds, joined with single spaces.
template <typename Keep>
std::string joinRuns(std::string_view text, Keep keep) {
    const icu::UnicodeString source = unicode(text);
    icu::UnicodeString result;
    bool pendingSpace = false;
    // Steps by whole code points, so a character stored as a surrogate pair is read once and not
    // as two halves.
    for (int32_t i = 0; i < source.length(); i = source.moveIndex32(i, 1)) {
        const UChar32 c = source.char32At(i);
        if (!keep(c)) {
            // A dropped character only notes that a space is due, and the space is written before
            // the next kept one. Dropped runs at either end therefore leave nothing: words() turns
            // " a -- b " into "a b".
            pendingSpace = !result.isEmpty();
            continue;
        }
        if (pendingSpace) result.append(static_cast<UChar>(u' '));
        pendingSpace = false;
        result.append(c);
    }
    return utf8(result);
}

}  // namespace

std::string lowercased(std::string_view text) {
    return UnicodeText::lowered(text);
}

// The result points into the argument's characters and is valid only as long as they are.
// Searching bytes is exact, since a space or tab byte never occurs inside a longer UTF-8 sequence.
std::string_view trimmingSpacesAndTabs(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    // Blank text has to return here, because substr() throws for a start of npos.
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::string collapsingWhiteSpace(std::string_view text) {
    return joinRuns(text, [](UChar32 c) { return !u_isUWhiteSpace(c); });
}

std::string lettersAndDigits(std::string_view text) {
    const icu::UnicodeString source = unicode(text);
    icu::UnicodeString result;
    for (int32_t i = 0; i < source.length(); i = source.moveIndex32(i, 1)) {
        const UChar32 c = source.char32At(i);
        if (isLetterOrDigit(c)) result.append(c);
    }
    return utf8(result);
}

std::string words(std::string_view text) {
    return joinRuns(text, isLetterOrDigit);
}

// Pairs are taken from the left: "***a" leaves "*a", and a single "*" as in "2 * 3" stays. Only
// the source is examined, so stars that meet after a backtick is dropped are kept.
std::string withoutEmphasis(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '`') continue;
        if (text[i] == '*' && i + 1 < text.size() && text[i + 1] == '*') {
            ++i;
            continue;
        }
        result += text[i];
    }
    return result;
}

}  // namespace velmora::ReleaseText
