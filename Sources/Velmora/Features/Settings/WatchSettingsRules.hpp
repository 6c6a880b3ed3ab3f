// The disk watch settings tab's rules without a window: the threshold fields'
// shown numbers and their commits (whole numbers in the display locale,
// saturating at the fields' bounds), the background row's pill and approval
// line, and the tab's texts with their Mac words adapted.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <QLocale>
#include <QString>

#include "DiskWatch/DiskWatchSettings.hpp"
#include "Model/PlatformWords.hpp"
#include "Services/Watch/LoginItemManager.hpp"

namespace velmora {

class DiskWatchController;

struct WatchSettingsRules {
    enum class Field { floor, growth };

    struct Pill {
        std::string text;
        std::string tone;  // the design's pill tones
        std::string symbol;
        std::string help;
        bool operator==(const Pill&) const = default;
    };

    // Bytes as whole GB, rounded toward zero.
    static std::int64_t shownGB(std::int64_t bytes) { return bytes / DiskWatchSettings::gigabyte; }
    // The number shown in a field, grouped as the locale groups.
    static QString shownText(std::int64_t bytes, const QLocale& locale);
    // A whole number in the locale (its grouping accepted, blanks around
    // ignored); one past the 64-bit range saturates; none for other text.
    static std::optional<std::int64_t> parseWhole(const QString& text, const QLocale& locale);
    // The settings with the field set to n GB, the byte count saturating and
    // the settings' own clamps and steps applied; every other field kept.
    static DiskWatchSettings committed(const DiskWatchSettings& settings, Field field,
                                       std::int64_t gigabytes);
    // Parses and stores a field's text; true when the settings changed (then
    // all four keys are written).
    static bool commit(DiskWatchController& watch, Field field, const QString& text, const QLocale& locale);

    // The background row's pill: the login item's status while on, "Could not
    // turn on" while off after a failed registration, else none.
    static std::optional<Pill> backgroundPill(bool backgroundOn, LoginItemManager::Status status,
                                              const std::optional<std::string>& lastError);
    // The line under the background row while the login item waits for the
    // user's approval; empty otherwise. An autostart entry needs nobody's
    // approval, so Linux never shows one.
    static std::string approvalLine(bool backgroundOn, LoginItemManager::Status status,
                                    const PlatformWords& words = PlatformWords::system());

    static std::string headerInfo(const PlatformWords& words = PlatformWords::system());
    static std::string trayTitle(const PlatformWords& words = PlatformWords::system());
    static std::string trayInfo(const PlatformWords& words = PlatformWords::system());
    static std::string notificationsInfo(const PlatformWords& words = PlatformWords::system());
    // The line under the notifications switch while no notification service
    // answers; empty otherwise.
    static std::string serverMissingLine(bool missing);
    static std::string backgroundInfo(bool trayAvailable,
                                      const PlatformWords& words = PlatformWords::system());
};

}  // namespace velmora
