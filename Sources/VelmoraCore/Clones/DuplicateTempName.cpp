/*
 * Builds temporary names as prefix, eight hex digits, a dash and the real name, and reads them
 * back. make and afterPrefix must agree on that layout, since isTemp and realName both rest on
 * afterPrefix. A name shortened by make comes back shortened.
 */
#include "Clones/DuplicateTempName.hpp"

#include <unicode/ubrk.h>
#include <unicode/utext.h>

#include <algorithm>
#include <cctype>

#include "Platform/RandomUUID.hpp"

namespace velmora::DuplicateTempName {

namespace {

constexpr std::size_t kDigits = 8;
constexpr std::size_t kMaxBytes = 255;

// The byte offset where the last user-perceived character of UTF-8 text
// begins (ICU's character boundaries); one code point back when ICU cannot
// say.
std::size_t lastCharacterStart(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    // ICU calls do nothing once status holds a failure, so one check covers both opens; both close
    // functions accept null.
    UText* utext = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
    UBreakIterator* breaks = ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status);
    std::int32_t start = -1;
    if (U_SUCCESS(status)) {
        ubrk_setUText(breaks, utext, &status);
        if (U_SUCCESS(status)) start = ubrk_preceding(breaks, static_cast<std::int32_t>(text.size()));
    }
    ubrk_close(breaks);
    utext_close(utext);
    if (start >= 0 && static_cast<std::size_t>(start) < text.size()) return static_cast<std::size_t>(start);
    // Steps back over UTF-8 continuation bytes to a lead byte. The text must not be empty, or the
    // subtraction wraps.
    std::size_t at = text.size() - 1;
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
    return at;
}

std::optional<std::string_view> afterPrefix(std::string_view name) {
    for (const auto prefix : {clonePrefix, restorePrefix}) {
        if (!name.starts_with(prefix)) continue;
        const auto rest = name.substr(prefix.size());
        if (rest.size() < kDigits) return std::nullopt;
        for (std::size_t i = 0; i < kDigits; ++i) {
            if (!std::isxdigit(static_cast<unsigned char>(rest[i]))) return std::nullopt;
        }
        // The dash is left in the rest and not checked here: isTemp accepts a name without it,
        // while realName does not.
        return rest.substr(kDigits);
    }
    return std::nullopt;
}

}  // namespace

std::string make(std::string_view prefix, std::string_view name, const std::function<std::string()>& uuid) {
    std::string id = uuid ? uuid() : randomUUIDText();
    // A shorter id is not padded, and afterPrefix would then usually reject the name.
    id.resize(std::min(id.size(), kDigits));
    for (auto& c : id) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string head = std::string(prefix) + id + "-";
    std::string_view plain = name;
    // The limit counts bytes, not characters: a 20-byte head leaves 235 for the name. Dropping
    // whole characters from the end never splits a UTF-8 sequence, but can cost the extension.
    while (head.size() + plain.size() > kMaxBytes && !plain.empty()) {
        plain = plain.substr(0, lastCharacterStart(plain));
    }
    return head + std::string(plain);
}

bool isTemp(std::string_view name) { return afterPrefix(name).has_value(); }

std::optional<std::string> realName(std::string_view name) {
    const auto rest = afterPrefix(name);
    // "-a.txt" yields "a.txt"; a dash with nothing after it yields none.
    if (!rest || rest->size() < 2 || rest->front() != '-') return std::nullopt;
    return std::string(rest->substr(1));
}

}  // namespace velmora::DuplicateTempName
