/*
 * Compiles a path pattern into folded parts and matches them against folded path components. The
 * constructor expands "~", canonicalizes the pattern and splits it with the same components
 * function that is used for paths, so both sides can be compared byte for byte. One scan,
 * starMatch, runs at two levels: over whole components, where "**" is the star, and over the
 * characters of one component, where "*" is. Plain ASCII text stays out of ICU; other text is
 * decoded for folding and for splitting into characters.
 */
#include "PathSignatures/Glob.hpp"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>

#include <memory>

#include "PathSignatures/PathSignatures.hpp"
#include "Platform/TextTooLongError.hpp"
#include "Platform/UnicodeText.hpp"

namespace velmora {

namespace {

// Texts of plain ASCII take the fast road: one byte is one character, and
// lower-casing and composition are byte operations. A carriage return is left
// out because it joins a following line feed into one character.
bool isPlainAscii(std::string_view text) {
    for (unsigned char c : text) {
        if (c >= 0x80 || c == '\r') return false;
    }
    return true;
}

// Decodes UTF-8; false when the bytes are not valid UTF-8 (file names on Linux
// need not be).
bool decodeUtf8(std::string_view text, icu::UnicodeString& out) {
    // Checked before the size is narrowed to int32_t below; a text over the limit throws instead
    // of returning false.
    if (text.size() > UnicodeText::maximumBytes) throw TextTooLongError();
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    u_strFromUTF8(nullptr, 0, &length, text.data(), static_cast<int32_t>(text.size()), &status);
    // The first call only measures: without a buffer ICU reports an overflow and still sets the
    // length, so that status is expected here and must be reset before the second call.
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return false;
    status = U_ZERO_ERROR;
    UChar* buffer = out.getBuffer(length + 1);
    u_strFromUTF8(buffer, length + 1, nullptr, text.data(), static_cast<int32_t>(text.size()), &status);
    // Every getBuffer needs its releaseBuffer, on failure too, or the string stays locked; a
    // failed conversion leaves it empty.
    out.releaseBuffer(U_SUCCESS(status) ? length : 0);
    return U_SUCCESS(status);
}

std::string asciiLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

std::string foldComponent(std::string_view text) {
    if (isPlainAscii(text)) return asciiLower(text);
    icu::UnicodeString unicode;
    // Names that are not UTF-8 still fold their ASCII letters and keep all other bytes.
    if (!decodeUtf8(text, unicode)) return asciiLower(text);
    unicode.toLower(icu::Locale::getRoot());
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_SUCCESS(status)) {
        // Composing makes equivalent spellings equal: "E" plus a combining acute is lower-cased to
        // "e" plus the accent, then becomes the single "é". If this step fails, the lower-cased
        // text is used as it is.
        icu::UnicodeString composed = nfc->normalize(unicode, status);
        if (U_SUCCESS(status)) unicode = composed;
    }
    return UnicodeText::utf8(unicode);
}

// Whole-sequence match where "star" elements take any run of text elements
// (the empty run included) and every other element takes exactly one. Scans
// with one remembered star instead of recursing, so long inputs cost
// neither stack nor exponential time.
template <class IsStar, class MatchOne>
bool starMatch(size_t patternCount, size_t textCount, IsStar isStar, MatchOne matchOne) {
    constexpr size_t none = static_cast<size_t>(-1);
    size_t p = 0, t = 0, starP = none, starT = 0;
    while (t < textCount) {
        // The star test comes first, so a "*" in the text cannot use up a pattern star as an
        // ordinary equal character.
        if (p < patternCount && isStar(p)) {
            starP = p++;
            starT = t;
        } else if (p < patternCount && matchOne(p, t)) {
            ++p;
            ++t;
        } else if (starP != none) {
            // On a mismatch the latest star takes one more element and the scan resumes right
            // after it. With "a*bc" and "abxbc", the star first takes nothing and "c" fails on
            // "x"; it then grows to "b" and to "bx", after which "bc" fits.
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    while (p < patternCount && isStar(p)) ++p;
    return p == patternCount;
}

bool wildcardText(std::string_view pattern, std::string_view text) {
    // Both texts must be ASCII for the byte scan: "é" is two bytes in UTF-8, and "?" has to take
    // it as one character.
    if (isPlainAscii(pattern) && isPlainAscii(text)) {
        return starMatch(
            pattern.size(), text.size(), [&](size_t p) { return pattern[p] == '*'; },
            [&](size_t p, size_t t) { return pattern[p] == '?' || pattern[p] == text[t]; });
    }
    const auto patternChars = Glob::characters(pattern);
    const auto textChars = Glob::characters(text);
    return Glob::wildcard(patternChars, textChars);
}

std::int64_t characterCount(std::string_view text) {
    if (isPlainAscii(text)) return static_cast<std::int64_t>(text.size());
    return static_cast<std::int64_t>(Glob::characters(text).size());
}

std::string expandHome(std::string_view pattern, std::string_view home) {
    // Only a leading "~" that is a whole component expands: with home "/h", "~/x" becomes "/h/x",
    // while "~x" stays as written.
    if (pattern == "~") return std::string(home);
    if (pattern.starts_with("~/")) return std::string(home) + "/" + std::string(pattern.substr(2));
    return std::string(pattern);
}

}  // namespace

Glob::Glob(std::string_view pattern, std::string_view home, const PlatformPathRules& rules) {
    const std::string canonical = PathSignatures::canonical(expandHome(pattern, home), rules);
    for (std::string& component : components(canonical)) {
        // Only a component that is exactly "**" spans folders; "a**" falls to the next branch and
        // stays within one component.
        if (component == "**") {
            parts.push_back(Part::anyDepth());
        } else if (component.find_first_of("*?") != std::string::npos) {
            std::int64_t specials = 0;
            for (const auto& c : characters(component)) specials += (c == "*" || c == "?") ? 1 : 0;
            // "*.log" has five characters, one of them special, and adds 4 to the weight. The
            // component is measured before it is moved into its part.
            weight += characterCount(component) - specials;
            parts.push_back(Part::wildcard(std::move(component)));
        } else {
            weight += characterCount(component);
            parts.push_back(Part::literal(std::move(component)));
        }
    }
    tailCount = static_cast<std::int64_t>(parts.size());
    for (size_t i = parts.size(); i > 0; --i) {
        if (parts[i - 1].kind == Part::Kind::anyDepth) {
            tailCount = static_cast<std::int64_t>(parts.size() - i);
            break;
        }
    }
}

std::vector<std::string> Glob::components(std::string_view path) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (end > start) out.push_back(foldComponent(path.substr(start, end - start)));
        start = end + 1;
    }
    return out;
}

bool Glob::match(std::span<const Part> parts, std::span<const std::string> components) {
    return starMatch(
        parts.size(), components.size(), [&](size_t p) { return parts[p].kind == Part::Kind::anyDepth; },
        [&](size_t p, size_t c) {
            const Part& part = parts[p];
            if (part.kind == Part::Kind::literal) return part.text == components[c];
            return wildcardText(part.text, components[c]);
        });
}

bool Glob::wildcard(std::span<const std::string> pattern, std::span<const std::string> text) {
    return starMatch(
        pattern.size(), text.size(), [&](size_t p) { return pattern[p] == "*"; },
        [&](size_t p, size_t t) { return pattern[p] == "?" || pattern[p] == text[t]; });
}

std::vector<std::string> Glob::characters(std::string_view text) {
    std::vector<std::string> out;
    icu::UnicodeString unicode;
    if (isPlainAscii(text) || !decodeUtf8(text, unicode)) {
        // ASCII, or bytes that are not UTF-8: every byte stands for itself.
        for (char c : text) out.emplace_back(1, c);
        return out;
    }
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> breaks(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    // Without a break iterator each byte counts as a character, so matching goes on, but "?" then
    // takes a single byte.
    if (U_FAILURE(status) || !breaks) {
        for (char c : text) out.emplace_back(1, c);
        return out;
    }
    breaks->setText(unicode);
    int32_t start = breaks->first();
    for (int32_t end = breaks->next(); end != icu::BreakIterator::DONE; start = end, end = breaks->next()) {
        out.push_back(UnicodeText::utf8(unicode.tempSubStringBetween(start, end)));
    }
    return out;
}

}  // namespace velmora
