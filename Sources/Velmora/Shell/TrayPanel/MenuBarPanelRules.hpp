// The rules the tray panel's frame and sections draw: the footer's update
// note, the disk meter's fill and segment widths and its tooltips, the
// legend's short names, the mini meter's width, the scan section's status
// texts, the running scan's time left and its percent figure. QML reads them
// through the MenuBarPanelRules singleton.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QVariant>

#include "Model/Category.hpp"
#include "Model/Date.hpp"
#include "Model/PlatformWords.hpp"
#include "Update/AppUpdatePhase.hpp"

namespace velmora {

class MenuBarPanelData;

class MenuBarPanelRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit MenuBarPanelRules(QObject* parent = nullptr) : QObject(parent) {}

    // The text at the end of the "Check for updates" row: the phase's word,
    // or the version for available, ready and idle.
    static std::string updateNote(const AppUpdatePhase& phase, const std::string& appVersion);
    // The row's note, none when this build cannot update itself.
    static std::optional<std::string> footerUpdateNote(const MenuBarPanelData& data);

    // The meter's fill: df's used share of used and free (the percentage
    // beside it) of `width`.
    static double meterFill(std::int64_t usedBytes, std::int64_t freeBytes, double width);
    // The plain fill: at least 4 wide while anything is used.
    static double plainFillWidth(std::int64_t usedBytes, std::int64_t freeBytes, double width);
    // One category segment: its part of the used fill less the 1.5 gap, at least 1.
    static double segmentWidth(std::int64_t bytes, std::int64_t usedBytes, std::int64_t freeBytes,
                               double width);
    // "82% used"; "- used" before the first capacity read.
    static std::string meterValue(std::optional<std::int64_t> usedBytes,
                                  std::optional<std::int64_t> freeBytes);
    // The category's name, or "Not in this scan", then the size.
    static std::string segmentLabel(std::optional<Category> category, std::int64_t bytes);
    // The legend's name: "Not scanned", "Dev caches", else the category's name.
    static std::string shortName(std::optional<Category> category);

    // The unused share of the used space; 0 without a positive used figure.
    static double unusedFraction(std::int64_t unusedBytes, std::optional<std::int64_t> usedBytes);
    // The mini meter's bar: none for 0 or not a number, else at least 4 and at most the width.
    static double miniMeterWidth(double fraction, double width);

    // "Last scan 12 min ago", or "Last scan unknown" without a date.
    static std::string idleStatus(std::optional<Date> lastScan, Date now);
    // "Scanned 1.2M files" and "Scan complete: 1,234,567 files indexed".
    static std::string finishedStatus(long long files);
    static std::string finishedHelp(long long files);
    // "12 cache locations their tools rebuild".
    static std::string reviewHelp(int safeCount);
    // "Almost done" while finishing; "<kind>, estimating time" without an
    // estimate; else "About 3 min left".
    static std::string timeLeftText(bool finishing, const std::string& kind,
                                    std::optional<double> secondsLeft);
    // "99%" for 0.999; a fraction that is not a number reads "0%".
    static std::string percentText(double fraction);

    // The boot panel's header: the home folder's volume, or the word table's
    // fallback ("Computer") when it cannot be read.
    static std::string bootVolumeName(const std::optional<std::string>& readName,
                                      const PlatformWords& words = PlatformWords::system());
    Q_INVOKABLE QString bootVolumeName() const;
    // The Quick Scan button's help, as the toolbar's Quick Scan gives it.
    Q_INVOKABLE QString quickScanHelp() const;
    Q_INVOKABLE QString usedPercentText(double usedBytes, double freeBytes) const;
    Q_INVOKABLE QString usageText(double usedBytes, double freeBytes) const;
    Q_INVOKABLE QString footerNote(const QVariant& data) const;
    Q_INVOKABLE double fillWidth(double usedBytes, double freeBytes, double width) const;
    Q_INVOKABLE double plainWidth(double usedBytes, double freeBytes, double width) const;
    Q_INVOKABLE double segmentWidthOf(double bytes, double usedBytes, double freeBytes, double width) const;
    Q_INVOKABLE QString meterValueText(const QVariant& usedBytes, const QVariant& freeBytes) const;
    // `category` by its stored name ("Apps"); empty for none.
    Q_INVOKABLE QString segmentLabelText(const QString& category, double bytes) const;
    Q_INVOKABLE QString shortNameText(const QString& category) const;
    Q_INVOKABLE double miniMeterWidthOf(double unusedBytes, const QVariant& usedBytes, double width) const;
    // `lastScanMs` undefined for none; `nowMs` the injected clock.
    Q_INVOKABLE QString idleStatusText(const QVariant& lastScanMs, double nowMs) const;
    Q_INVOKABLE QString finishedStatusText(double files) const;
    Q_INVOKABLE QString finishedHelpText(double files) const;
    Q_INVOKABLE QString reviewHelpText(int safeCount) const;
    Q_INVOKABLE QString timeLeft(bool finishing, const QString& kind, const QVariant& secondsLeft) const;
    Q_INVOKABLE QString percent(double fraction) const;
};

}  // namespace velmora
