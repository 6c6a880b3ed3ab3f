// What the problem-report form draws from its model's fields: the counters
// near a field's limit, the e-mail field's red flag and its sentence, and the
// Send button's state and help. Lengths are UTF-16 code units of the trimmed
// text.
#pragma once

#include <cstddef>
#include <optional>

#include <QString>

#include "Features/Support/SupportFieldCounter.hpp"
#include "Support/SupportReport.hpp"

namespace velmora {

class SupportFormRules {
public:
    // None below 80 % of the limit; then "n / limit" in the application's
    // locale, over once n passes the limit.
    static std::optional<SupportFieldCounter> counter(const QString& text, std::size_t limit);
    // A typed address with an "@" and a dot that is still no valid address,
    // or one longer than an address may be; one still being typed is not
    // flagged, nor an empty one.
    static bool emailLooksWrong(const QString& email);
    // The sentence under a flagged address that says what is wrong with it;
    // empty while the address is not flagged.
    static QString emailProblem(const QString& email);
    // Send is enabled while a send runs (pressing it then does nothing) and
    // otherwise only for a valid report.
    static bool sendEnabled(const SupportReport& report, bool sending);
    // "Send (Ctrl+↩)" when Send would send, else what is missing.
    static QString sendHelp(const SupportReport& report, bool sending);
};

}  // namespace velmora
