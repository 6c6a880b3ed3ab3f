#include "Worktrees/GitWorktreeEntry.hpp"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <charconv>

namespace velmora {

namespace {

// One code point of `text` at `at` (U+FFFD for a bad sequence) and the
// position after it.
UChar32 codePointAtIndex(const std::string& text, size_t& at) {
    UChar32 c = 0;
    int32_t offset = static_cast<int32_t>(at);
    U8_NEXT(text.data(), offset, static_cast<int32_t>(text.size()), c);
    at = static_cast<size_t>(offset);
    return c < 0 ? 0xFFFD : c;
}

// The blanks a regular expression's \s matches: tab, line feed, form feed,
// carriage return and the Unicode separators.
bool isRegexSpace(UChar32 c) {
    if (c == '\t' || c == '\n' || c == '\f' || c == '\r') return true;
    const auto type = u_charType(c);
    return type == U_SPACE_SEPARATOR || type == U_LINE_SEPARATOR || type == U_PARAGRAPH_SEPARATOR;
}

bool isDecimalDigit(UChar32 c) {
    return u_charType(c) == U_DECIMAL_DIGIT_NUMBER;
}

// The digits of the first "pid", one or more blanks, one or more decimal
// digits (any script) in the text; nothing when there is no such match.
std::optional<std::string> pidDigits(const std::string& text) {
    for (size_t start = text.find("pid"); start != std::string::npos; start = text.find("pid", start + 1)) {
        size_t at = start + 3, blanks = 0;
        while (at < text.size()) {
            size_t next = at;
            if (!isRegexSpace(codePointAtIndex(text, next))) break;
            at = next;
            ++blanks;
        }
        if (blanks == 0) continue;
        const size_t digitsStart = at;
        while (at < text.size()) {
            size_t next = at;
            if (!isDecimalDigit(codePointAtIndex(text, next))) break;
            at = next;
        }
        if (at == digitsStart) continue;
        return text.substr(digitsStart, at - digitsStart);
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> GitWorktreeEntry::branch() const {
    if (!branchRef) return std::nullopt;
    static const std::string prefix = "refs/heads/";
    if (branchRef->rfind(prefix, 0) == 0) return branchRef->substr(prefix.size());
    return branchRef;
}

std::optional<int32_t> GitWorktreeEntry::lockPid() const {
    if (!lockReason) return std::nullopt;
    const auto digits = pidDigits(*lockReason);
    if (!digits || digits->empty()) return std::nullopt;
    int32_t value = 0;
    const char* end = digits->data() + digits->size();
    // Digits of other scripts are not ASCII and do not parse; neither does
    // a value beyond the 32-bit range.
    const auto [stop, error] = std::from_chars(digits->data(), end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

}  // namespace velmora
