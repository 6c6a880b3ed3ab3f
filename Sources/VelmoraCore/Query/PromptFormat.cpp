/*
 * Turns names, paths, days and sizes into text for prompts. Text work passes through ICU's UTF-16
 * strings: the cleaning functions walk code points, while cutting and counting use the cluster
 * boundaries from one shared helper. Quoting a path runs the whole chain: shorten the home folder,
 * clean, cut in the middle, then add the quotes. The functions hold no state between calls.
 */
#include "Query/PromptFormat.hpp"

#include "Model/ByteUnits.hpp"
#include "Platform/UnicodeText.hpp"

#include <unicode/brkiter.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace velmora {
namespace {

// Tab and newline are control characters, so they count here, and so does the zero-width joiner as
// a format character: a joined emoji falls apart into its pieces. An unpaired surrogate is read as
// a code point of its own and is caught as well.
bool isInvisible(UChar32 c) {
    switch (u_charType(c)) {
        case U_LINE_SEPARATOR:
        case U_PARAGRAPH_SEPARATOR:
        case U_CONTROL_CHAR:
        case U_FORMAT_CHAR:
        case U_SURROGATE:
        case U_PRIVATE_USE_CHAR:
        case U_UNASSIGNED:
            return true;
        default:
            return false;
    }
}

// Wider than a plain space: a no-break space also counts, which sanitized keeps inside a name but
// trims at its ends.
bool isBlankCodePoint(UChar32 c) { return c == '\t' || u_charType(c) == U_SPACE_SEPARATOR; }

// Offsets (in UTF-16 units) of every grapheme-cluster boundary, 0 and the end included.
std::vector<int32_t> boundaries(const icu::UnicodeString& text) {
    // A text of n clusters gives n + 1 marks, so callers take size() - 1 as the count. Empty text
    // gives the single mark 0, which keeps that subtraction from wrapping around.
    std::vector<int32_t> result;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> it(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status) || !it) {
        // Without the break rules, fall back to code points.
        for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) result.push_back(i);
        result.push_back(text.length());
        return result;
    }
    it->setText(text);
    for (int32_t b = it->first(); b != icu::BreakIterator::DONE; b = it->next()) result.push_back(b);
    if (result.empty()) result.push_back(0);
    return result;
}

}  // namespace

std::string PromptFormat::path(std::string_view path, std::string_view home) {
    if (path == home) return "~";
    // The slash test keeps a sibling out: with home "/Users/a", "/Users/ab/x" stays whole and
    // "/Users/a/x" becomes "~/x". It expects a home without a trailing slash.
    if (path.size() > home.size() && path.substr(0, home.size()) == home && path[home.size()] == '/') {
        return "~" + std::string(path.substr(home.size()));
    }
    return std::string(path);
}

std::string PromptFormat::day(std::chrono::system_clock::time_point moment, const icu::TimeZone& timeZone) {
    UErrorCode status = U_ZERO_ERROR;
    icu::GregorianCalendar calendar(timeZone, status);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(moment.time_since_epoch()).count();
    calendar.setTime(static_cast<UDate>(ms), status);
    const int year = U_SUCCESS(status) ? calendar.get(UCAL_YEAR, status) : 0;
    // ICU counts months from 0, hence the + 1. When the calendar fails, the three fields fall back
    // to 0 and the text reads "0000-00-00".
    const int month = U_SUCCESS(status) ? calendar.get(UCAL_MONTH, status) + 1 : 0;
    const int dayOfMonth = U_SUCCESS(status) ? calendar.get(UCAL_DATE, status) : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, dayOfMonth);
    return text;
}

std::string PromptFormat::sanitized(std::string_view name, std::size_t maxLength) {
    const icu::UnicodeString input = UnicodeText::unicode(name);
    icu::UnicodeString cleaned;
    bool lastWasSpace = false;
    for (int32_t i = 0; i < input.length(); i = input.moveIndex32(i, 1)) {
        const UChar32 c = input.char32At(i);
        if (isInvisible(c)) {
            // A run of invisible characters and plain spaces leaves one space, because both
            // branches share lastWasSpace.
            if (!lastWasSpace) cleaned.append(static_cast<UChar>(' '));
            lastWasSpace = true;
        } else if (c == ' ') {
            if (!lastWasSpace) cleaned.append(static_cast<UChar>(' '));
            lastWasSpace = true;
        } else {
            lastWasSpace = false;
            // A double quote inside the name would end the quotation that quoted puts around it.
            cleaned.append(c == '"' ? static_cast<UChar32>('\'') : c);
        }
    }
    int32_t begin = 0;
    int32_t end = cleaned.length();
    while (begin < end && isBlankCodePoint(cleaned.char32At(begin))) begin = cleaned.moveIndex32(begin, 1);
    while (end > begin) {
        const int32_t prev = cleaned.moveIndex32(end, -1);
        if (!isBlankCodePoint(cleaned.char32At(prev))) break;
        end = prev;
    }
    // Cutting comes last, so that the limit applies to the cleaned text and not to characters that
    // were dropped.
    return cutInMiddle(UnicodeText::utf8(icu::UnicodeString(cleaned, begin, end - begin)), maxLength);
}

std::string PromptFormat::blanked(std::string_view text) {
    const icu::UnicodeString input = UnicodeText::unicode(text);
    icu::UnicodeString out;
    for (int32_t i = 0; i < input.length(); i = input.moveIndex32(i, 1)) {
        const UChar32 c = input.char32At(i);
        // Replaces one for one without merging runs, so CR LF becomes two spaces.
        out.append(isInvisible(c) ? static_cast<UChar32>(' ') : c);
    }
    return UnicodeText::utf8(out);
}

std::string PromptFormat::cutInMiddle(std::string_view text, std::size_t maxLength) {
    const icu::UnicodeString whole = UnicodeText::unicode(text);
    const std::size_t limit = maxLength < 9 ? 8 : maxLength;
    const auto marks = boundaries(whole);
    const std::size_t count = marks.size() - 1;
    if (count <= limit) return UnicodeText::utf8(whole);
    // The three dots count towards the limit, and an odd remainder goes to the tail. With limit 8,
    // head is 2 and tail is 3: "abcdefghij" becomes "ab...hij".
    const std::size_t head = (limit - 3) / 2;
    const std::size_t tail = limit - 3 - head;
    const icu::UnicodeString first(whole, 0, marks[head]);
    const icu::UnicodeString last(whole, marks[count - tail]);
    return UnicodeText::utf8(first) + "..." + UnicodeText::utf8(last);
}

std::string PromptFormat::quoted(std::string_view name, std::size_t maxLength) {
    // The quotes are added after the cut, so the result can be two characters longer than the
    // limit.
    return "\"" + sanitized(name, maxLength) + "\"";
}

std::string PromptFormat::quotedPath(std::string_view path, std::string_view home) {
    // The class name is needed because the parameter hides the function path.
    return quoted(PromptFormat::path(path, home), maxNameLength);
}

std::string PromptFormat::bytes(std::int64_t bytes) { return ByteUnits::format(bytes, " "); }

std::size_t PromptFormat::characterCount(std::string_view text) {
    const icu::UnicodeString s = UnicodeText::unicode(text);
    return boundaries(s).size() - 1;
}

std::string PromptFormat::prefix(std::string_view text, std::size_t count) {
    const icu::UnicodeString s = UnicodeText::unicode(text);
    const auto marks = boundaries(s);
    // With count clusters or fewer the whole text is returned; past this test marks[count] exists.
    if (count + 1 >= marks.size()) return UnicodeText::utf8(s);
    return UnicodeText::utf8(icu::UnicodeString(s, 0, marks[count]));
}

}  // namespace velmora
