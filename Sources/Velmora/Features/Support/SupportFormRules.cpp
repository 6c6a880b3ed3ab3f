// The form's counters, flags and Send state.
#include "Features/Support/SupportFormRules.hpp"

#include <QCoreApplication>

#include "Design/Formatting/Formatting.hpp"

namespace velmora {

namespace {

// Turns field text into what the form shows, keeping no state, so the model's getters can call it
// on each read. Lengths, trimming and validity come from SupportReport, so the flags and the Send
// button follow the same rules that send() checks.
QString counted(std::size_t value) {
    return QString::fromStdString(formatCount(static_cast<std::int64_t>(value)));
}

}  // namespace

std::optional<SupportFieldCounter> SupportFormRules::counter(const QString& text, std::size_t limit) {
    const std::size_t length = SupportReport::length(text.toStdString());
    // 80 % in whole numbers: with a limit of 4,000, 3,199 gives 15,995 < 16,000 and no counter,
    // while 3,200 shows one. 4,000 is not over yet; 4,001 is.
    if (5 * length < 4 * limit) return std::nullopt;
    return SupportFieldCounter{counted(length) + QStringLiteral(" / ") + counted(limit), length > limit};
}

bool SupportFormRules::emailLooksWrong(const QString& email) {
    const std::string trimmed = SupportReport::trimmed(email.toStdString());
    // Tested first, so an overlong text is flagged even without an "@".
    if (SupportReport::length(trimmed) > SupportReport::Limits::email) return true;
    if (trimmed.empty() || trimmed.find('@') == std::string::npos || trimmed.find('.') == std::string::npos) {
        return false;
    }
    return !SupportReport::isValidEmail(trimmed);
}

QString SupportFormRules::emailProblem(const QString& email) {
    if (!emailLooksWrong(email)) return {};
    // Measured again to tell the two reasons for a flag apart.
    if (SupportReport::length(SupportReport::trimmed(email.toStdString())) > SupportReport::Limits::email)
        return QCoreApplication::translate("SupportForm", "An email address has at most %1 characters.")
            .arg(static_cast<qulonglong>(SupportReport::Limits::email));
    return QCoreApplication::translate("SupportForm", "This is not a valid email address.");
}

bool SupportFormRules::sendEnabled(const SupportReport& report, bool sending) {
    // Edits during a send can make the fields invalid; sending alone keeps the button enabled.
    return sending || report.isValid();
}

QString SupportFormRules::sendHelp(const SupportReport& report, bool sending) {
    if (!sending && report.isValid()) return QCoreApplication::translate("SupportForm", "Send (Ctrl+↩)");
    return QCoreApplication::translate("SupportForm", "Add your email, a subject and a message");
}

}  // namespace velmora
