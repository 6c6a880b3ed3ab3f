// The disk watch settings tab's rules.
#include "Features/Settings/WatchSettingsRules.hpp"

#include <algorithm>
#include <limits>

#include "Design/Formatting/NamesTheMac.hpp"
#include "Model/L10n.hpp"
#include "Services/Watch/DiskWatchController.hpp"

namespace velmora {

namespace {

// The two ends of the 64-bit range double as the saturation values: parseWhole returns them for
// numbers too long to hold, and bytesOf returns them instead of overflowing.
constexpr std::int64_t top = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t bottom = std::numeric_limits<std::int64_t>::min();

std::int64_t bytesOf(std::int64_t gigabytes) {
    const std::int64_t gb = DiskWatchSettings::gigabyte;
    // The test divides before anything is multiplied, because signed overflow is undefined
    // behaviour and could not be detected afterwards. Division truncates toward zero, so a count
    // equal to top / gb or bottom / gb still multiplies within range, and one step beyond it
    // saturates.
    if (gigabytes > top / gb) return top;
    if (gigabytes < bottom / gb) return bottom;
    return gigabytes * gb;
}

}  // namespace

QString WatchSettingsRules::shownText(std::int64_t bytes, const QLocale& locale) {
    return locale.toString(static_cast<qlonglong>(shownGB(bytes)));
}

// Two passes: toLongLong reports the same failure for a number too large and for text that is no
// number, so the second pass looks at the characters. "99999999999999999999" has 20 digits, fails
// the first pass and returns top; with a minus sign it returns bottom; "12a" returns none.
std::optional<std::int64_t> WatchSettingsRules::parseWhole(const QString& text, const QLocale& locale) {
    const QString trimmed = text.trimmed();
    bool ok = false;
    const qlonglong value = locale.toLongLong(trimmed, &ok);
    if (ok) return value;
    // Past the range: all digits (the locale's grouping aside) after an optional sign.
    QString digits = trimmed;
    digits.remove(locale.groupSeparator());
    // The sign is remembered before it is cut off, since it decides which end of the range is
    // returned. Both the locale's sign and the plain ASCII one count.
    const bool negative = digits.startsWith(locale.negativeSign()) || digits.startsWith(QLatin1Char('-'));
    if (negative || digits.startsWith(locale.positiveSign()) || digits.startsWith(QLatin1Char('+')))
        digits.remove(0, 1);
    // Blank text and a lone sign end here; without this check the loop would find nothing to
    // reject and the result would be a saturated number.
    if (digits.isEmpty()) return std::nullopt;
    for (const QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    return negative ? bottom : top;
}

DiskWatchSettings WatchSettingsRules::committed(const DiskWatchSettings& settings, Field field,
                                                std::int64_t gigabytes) {
    auto copy = settings;
    // A negative floor becomes 0 before the conversion, so -5 and a saturated bottom both give 0
    // bytes. The growth threshold goes to its setter without that step.
    if (field == Field::floor) {
        copy.setFreeFloorBytes(bytesOf(std::max<std::int64_t>(gigabytes, 0)));
    } else {
        copy.setGrowthThresholdBytes(bytesOf(gigabytes));
    }
    return copy;
}

// False has two meanings: the text was no number, or the settings stayed equal. In both cases
// nothing is stored.
bool WatchSettingsRules::commit(DiskWatchController& watch, Field field, const QString& text,
                                const QLocale& locale) {
    const auto number = parseWhole(text, locale);
    if (!number) return false;
    const auto changed = committed(watch.settings(), field, *number);
    // The comparison comes after the setters have adjusted the value, so a number that ends up at
    // the current setting causes no write.
    if (changed == watch.settings()) return false;
    watch.storeSettings(changed);
    return true;
}

std::optional<WatchSettingsRules::Pill> WatchSettingsRules::backgroundPill(
    bool backgroundOn, LoginItemManager::Status status, const std::optional<std::string>& lastError) {
    using Status = LoginItemManager::Status;
    // While the switch is on, the status picks label and tone, and an error only replaces the help
    // text: requiresApproval with an error is still a "warn" pill. While it is off, the status is
    // not read and only an error produces a pill.
    if (backgroundOn) {
        const char* tone = status == Status::enabled            ? "ok"
                           : status == Status::requiresApproval ? "warn"
                           : status == Status::notFound         ? "danger"
                                                                : "grey";
        return Pill{LoginItemManager::label(status), tone, "",
                    lastError ? *lastError : L10n::tr("Login item status")};
    }
    if (lastError) return Pill{L10n::tr("Could not turn on"), "danger", "exclamationmark", *lastError};
    return std::nullopt;
}

std::string WatchSettingsRules::approvalLine(bool backgroundOn, LoginItemManager::Status status,
                                             const PlatformWords& words) {
    // All three conditions must hold: Mac words, the switch on, and a login item waiting for
    // approval.
    if (!namesTheMac(words) || !backgroundOn || status != LoginItemManager::Status::requiresApproval) return {};
    return L10n::tr("Approve Velmora in Login Items");
}

std::string WatchSettingsRules::headerInfo(const PlatformWords& words) {
    // The words are adapted before the lookup, so tr receives the text already in the platform's
    // wording. The other texts built with adapt keep the same order.
    return L10n::tr(words.adapt(
        "Velmora measures the startup disk the way Finder does (used = total minus available). It samples at "
        "launch, after sleep, after each scan and every 15 minutes.\n\nAn alert needs two samples at least "
        "10 "
        "minutes apart. Purgeable space and snapshots never alert, and Velmora stays quiet during its own "
        "scans."));
}

std::string WatchSettingsRules::trayTitle(const PlatformWords& words) {
    return L10n::tr(words.adapt("Show in menu bar"));
}

std::string WatchSettingsRules::trayInfo(const PlatformWords& words) {
    // The keys are this system's: Ctrl+W hides to the tray, Ctrl+Q quits.
    const char* keys = namesTheMac(words) ? "Cmd+Q always hides Velmora to the menu bar. Option Cmd+Q quits."
                                          : "Ctrl+W hides Velmora to the menu bar. Ctrl+Q quits.";
    // The key sentence is chosen first and joined in, so adapt and tr both work on the complete
    // text.
    return L10n::tr(words.adapt(
        std::string("Disk use, the last 24 hours, what is safe to reclaim and Quick Scan, one click away in "
                    "the menu bar. While it is on, closing the window keeps Velmora running in the menu "
                    "bar; quit from there.\n\n") +
        keys + "\n\nSeparate from background watching, which also opens Velmora at login."));
}

std::string WatchSettingsRules::serverMissingLine(bool missing) {
    if (!missing) return {};
    return L10n::tr("No notification service answers: notices show in Velmora's window.");
}

std::string WatchSettingsRules::notificationsInfo(const PlatformWords& words) {
    // Nothing asks for permission here.
    const char* asks =
        namesTheMac(words) ? " macOS asks for permission the first time you turn this on." : "";
    return L10n::tr(std::string("Posts a notification when an alert opens, and when a scan finishes while "
                                "Velmora is in the background.") +
                    asks + " Events are recorded either way.");
}

std::string WatchSettingsRules::backgroundInfo(bool trayAvailable, const PlatformWords& words) {
    // The Mac text returns before trayAvailable is read; the flag only changes the opening words
    // elsewhere.
    if (namesTheMac(words))
        return L10n::tr(
            "Opens Velmora at login as a menu bar item with no window, so alerts arrive while the app is "
            "closed. "
            "Off: Velmora only samples while it is open.\n\nNeeds a signed Velmora in /Applications. If "
            "macOS "
            "asks, approve it in System Settings > General > Login Items.");
    const std::string opens = trayAvailable ? "Opens Velmora at login as a tray item with no window, "
                                            : "Opens Velmora at login with no window, ";
    return L10n::tr(
        opens +
        "so alerts arrive while the app is closed. Off: Velmora only samples while it is open.\n\n"
        "Needs an installed Velmora, not one run from a build folder.");
}

}  // namespace velmora
