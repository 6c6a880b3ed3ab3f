// The entry point that turns a user-facing text into the language the user
// chose. Translations are looked up only when the process has switched them on
// and the current work does not force English; the core itself ships only the
// English source forms, which are also the keys of the string table.
#pragma once

#include <concepts>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <fmt/format.h>

namespace velmora {

class L10n {
public:
    using StringTable = std::map<std::string, std::string, std::less<>>;

    // Process-wide switch; only the desktop application turns it on.
    static bool enabled();
    static void setEnabled(bool on);

    // The language of the translations ("en_US_POSIX" until set).
    static std::string locale();
    // Sets the language and its string table (English source form -> text).
    static void setLocale(std::string locale, StringTable table = {});

    // The English switch of the current work: true inside a ForceEnglish scope,
    // and inside work started from one through carryScope().
    static bool forceEnglish();

    // Forces English for the current thread while it lives; scopes nest.
    class ForceEnglish {
    public:
        explicit ForceEnglish(bool on = true);
        ~ForceEnglish();
        ForceEnglish(const ForceEnglish&) = delete;
        ForceEnglish& operator=(const ForceEnglish&) = delete;

    private:
        bool previous_;
    };

    // Wraps work that will run on another thread so that it sees the English
    // switch of the thread that creates the wrapper:
    //   std::jthread worker(L10n::carryScope([] { ... }));
    template <typename F>
    static auto carryScope(F work) {
        return [ on = forceEnglish(), work = std::move(work) ](
            auto&&... args) mutable requires std::invocable<F&, decltype(args)...> {
            ForceEnglish scope(on);
            return work(std::forward<decltype(args)>(args)...);
        };
    }

    // The text in the current language; its "{}" placeholders are filled with
    // `args`. A text without a translation stays in its English source form.
    static std::string tr(std::string_view text);
    template <typename... Args>
    static std::string tr(std::string_view text, Args&&... args) {
        return fmt::vformat(tr(text), fmt::make_format_args(args...));
    }

    // A count's text in the current language: `one` ("{} item") when the count
    // is 1, else `many` ("{} items"). The placeholders take `args`, or the
    // count itself when there are none (`args` show it grouped, say).
    template <typename... Args>
    static std::string plural(std::int64_t count, std::string_view one, std::string_view many,
                              Args&&... args) {
        const std::string_view text = count == 1 ? one : many;
        if constexpr (sizeof...(Args) == 0) {
            return tr(text, count);
        } else {
            return tr(text, std::forward<Args>(args)...);
        }
    }

    // The integer with digit grouping in ByteUnits' display locale, or "en_US"
    // when there is none (1234567 -> "1,234,567"). English forcing does not apply.
    static std::string grouped(std::int64_t number);

    // The text with the first standalone occurrence of the plain number grouped;
    // unchanged for |number| < 1000 or when it does not occur on its own.
    static std::string group(std::string_view text, std::int64_t number);

private:
    static std::optional<std::pair<std::size_t, std::size_t>> standaloneRange(std::string_view needle,
                                                                              std::string_view text);
};

}  // namespace velmora
