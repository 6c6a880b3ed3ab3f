/*
 * Keeps the current language as an immutable object behind a shared pointer. setLocale() swaps the
 * pointer under a mutex; readers copy it under the same mutex and then work without the lock. tr()
 * consults the table only when the process-wide flag is on and the thread's English switch is off.
 * Number grouping takes its locale from ByteUnits instead.
 */
#include "Model/L10n.hpp"

#include <atomic>
#include <memory>
#include <mutex>

#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "Model/ByteUnits.hpp"
#include "Platform/UnicodeText.hpp"

namespace velmora {

namespace {

struct Language {
    std::string locale = "en_US_POSIX";
    L10n::StringTable table;
};

std::atomic<bool> enabledFlag{false};
thread_local bool englishForced = false;

std::mutex& languageMutex() {
    static std::mutex mutex;
    return mutex;
}

// Hands out a reference to the shared pointer itself, so use it only with languageMutex() held.
std::shared_ptr<const Language>& languageState() {
    static std::shared_ptr<const Language> state = std::make_shared<Language>();
    return state;
}

std::shared_ptr<const Language> currentLanguage() {
    std::lock_guard lock(languageMutex());
    return languageState();
}

// Whether the code point is numeric in Unicode's sense (digits, fractions, ...).
bool isNumeric(UChar32 c) {
    // The ICU macros below give a negative value for ill-formed UTF-8, which counts as not numeric
    // here.
    return c >= 0 && u_getIntPropertyValue(c, UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

UChar32 codePointBefore(std::string_view text, std::size_t offset) {
    // The edge of the text acts as a space, so a number at the very start or end can still stand
    // alone.
    if (offset == 0) return ' ';
    auto i = static_cast<int32_t>(offset);
    UChar32 c = 0;
    U8_PREV(reinterpret_cast<const uint8_t*>(text.data()), 0, i, c);
    return c;
}

UChar32 codePointAt(std::string_view text, std::size_t offset) {
    if (offset >= text.size()) return ' ';
    auto i = static_cast<int32_t>(offset);
    UChar32 c = 0;
    U8_NEXT(reinterpret_cast<const uint8_t*>(text.data()), i, static_cast<int32_t>(text.size()), c);
    return c;
}

}  // namespace

bool L10n::enabled() {
    return enabledFlag.load();
}
void L10n::setEnabled(bool on) {
    enabledFlag.store(on);
}

std::string L10n::locale() {
    return currentLanguage()->locale;
}

void L10n::setLocale(std::string locale, StringTable table) {
    auto language = std::make_shared<Language>(Language{std::move(locale), std::move(table)});
    std::lock_guard lock(languageMutex());
    languageState() = std::move(language);
}

bool L10n::forceEnglish() {
    return englishForced;
}

// The earlier value is restored at the end of the scope, so ending an inner scope leaves an outer
// one in force. Passing false lifts the forcing for that scope.
L10n::ForceEnglish::ForceEnglish(bool on) : previous_(englishForced) {
    englishForced = on;
}
L10n::ForceEnglish::~ForceEnglish() {
    englishForced = previous_;
}

std::string L10n::tr(std::string_view text) {
    if (enabled() && !forceEnglish()) {
        // This copy keeps the table alive while found points into it, even if setLocale() replaces
        // the language meanwhile.
        const auto language = currentLanguage();
        if (auto found = language->table.find(text); found != language->table.end()) return found->second;
    }
    return std::string(text);
}

std::string L10n::grouped(std::int64_t number) {
    const std::string name = ByteUnits::displayLocale().value_or("en_US");
    UErrorCode status = U_ZERO_ERROR;
    const auto formatted =
        icu::number::NumberFormatter::withLocale(icu::Locale(name.c_str())).formatInt(number, status);
    std::string out;
    if (U_SUCCESS(status)) out = UnicodeText::utf8(formatted.toString(status));
    // If ICU fails, the plain digits are returned.
    if (U_FAILURE(status) || out.empty()) return std::to_string(number);
    return out;
}

std::string L10n::group(std::string_view text, std::int64_t number) {
    if (number > -1000 && number < 1000) return std::string(text);
    const std::string plain = std::to_string(number);
    const auto range = standaloneRange(plain, text);
    if (!range) return std::string(text);
    std::string out(text);
    out.replace(range->first, range->second, grouped(number));
    return out;
}

std::optional<std::pair<std::size_t, std::size_t>> L10n::standaloneRange(std::string_view needle,
                                                                         std::string_view text) {
    if (needle.empty()) return std::nullopt;
    std::size_t start = 0;
    while (true) {
        const auto at = text.find(needle, start);
        if (at == std::string_view::npos) return std::nullopt;
        const std::size_t end = at + needle.size();
        // Rejects a match that is part of a longer number. For "1234" in "51234 of 1234", the
        // match at offset 1 follows a "5" and is skipped; the one at offset 9 is returned.
        if (!isNumeric(codePointBefore(text, at)) && !isNumeric(codePointAt(text, end))) {
            return std::make_pair(at, needle.size());
        }
        start = end;
    }
}

}  // namespace velmora
