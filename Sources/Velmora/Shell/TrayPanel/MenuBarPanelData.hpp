// The tray panel's one value: every figure and line the panel shows, built
// from the application state, the disk watch, its rules and the updater.
// The panel's views read it and decide nothing else. Equal member by member,
// so a rebuild that changes nothing tells nobody.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include "DiskWatch/DiskMeterSegment.hpp"
#include "DiskWatch/MenuBarCopy.hpp"
#include "Model/Category.hpp"
#include "Model/Date.hpp"
#include "Shell/TrayPanel/MenuBarPanelScanRow.hpp"
#include "Update/AppUpdatePhase.hpp"

namespace velmora {

class DiskWatchController;
class UpdaterController;
class VelmoraAppState;

class MenuBarPanelData {
    Q_GADGET
    Q_PROPERTY(QString volumeName READ volumeNameText CONSTANT)
    // Sizes in bytes; undefined until the volume's capacity is known.
    Q_PROPERTY(QVariant usedBytes READ usedValue CONSTANT)
    Q_PROPERTY(QVariant freeBytes READ freeValue CONSTANT)
    Q_PROPERTY(QVariant totalBytes READ totalValue CONSTANT)
    // [{category: "apps" or "" for the rest, bytes}], in display order.
    Q_PROPERTY(QVariantList segments READ segmentList CONSTANT)
    Q_PROPERTY(QVariant lowFreeWarning READ lowFreeWarningValue CONSTANT)
    Q_PROPERTY(QVariant dayDelta READ dayDeltaValue CONSTANT)
    // The day's change as the panel words it; empty without a change.
    Q_PROPERTY(QString dayDeltaText READ dayDeltaText CONSTANT)
    // The span the change covers ("Last 24 h", "Last 30 min").
    Q_PROPERTY(QString dayHeading READ dayHeadingText CONSTANT)
    Q_PROPERTY(QVariantList daySeries READ daySeriesList CONSTANT)
    Q_PROPERTY(QVariant forecastLine READ forecastLineValue CONSTANT)
    // {text, isWarning}; undefined without an event.
    Q_PROPERTY(QVariant event READ eventValue CONSTANT)
    Q_PROPERTY(QVariant eventId READ eventIdValue CONSTANT)
    Q_PROPERTY(bool eventIsGrowth MEMBER eventIsGrowth CONSTANT)
    Q_PROPERTY(bool hasScan MEMBER hasScan CONSTANT)
    Q_PROPERTY(double safeBytes READ safeBytesValue CONSTANT)
    Q_PROPERTY(int safeCount MEMBER safeCount CONSTANT)
    Q_PROPERTY(double unusedBytes READ unusedBytesValue CONSTANT)
    Q_PROPERTY(QVariant scanRow READ scanRowValue CONSTANT)
    Q_PROPERTY(bool watching MEMBER watching CONSTANT)
    Q_PROPERTY(QVariant ruleLine READ ruleLineValue CONSTANT)
    Q_PROPERTY(QVariant ruleSource READ ruleSourceValue CONSTANT)
    // The updater's phase by name ("idle", "checking"…) and its version.
    Q_PROPERTY(QString update READ updateName CONSTANT)
    Q_PROPERTY(QString updateVersion READ updateVersion CONSTANT)
    Q_PROPERTY(bool updatesAvailable MEMBER updatesAvailable CONSTANT)
    Q_PROPERTY(QString appVersion READ appVersionText CONSTANT)

public:
    using ScanRow = MenuBarPanelScanRow;
    // A finished scan counts as just finished for this long.
    static constexpr std::chrono::seconds justFinishedFor{120};

    std::string volumeName;
    std::optional<std::int64_t> usedBytes;
    std::optional<std::int64_t> freeBytes;
    std::optional<std::int64_t> totalBytes;
    std::vector<DiskMeterSegment> segments;
    std::optional<std::string> lowFreeWarning;
    std::optional<std::int64_t> dayDelta;
    std::string dayHeading;
    std::vector<double> daySeries;
    std::optional<std::string> forecastLine;
    std::optional<MenuBarCopy::EventLine> event;
    std::optional<std::int64_t> eventId;
    bool eventIsGrowth = true;
    bool hasScan = false;
    std::int64_t safeBytes = 0;
    int safeCount = 0;
    std::int64_t unusedBytes = 0;
    ScanRow scanRow = ScanRow::none();
    bool watching = false;
    std::optional<std::string> ruleLine;
    std::optional<std::string> ruleSource;
    AppUpdatePhase update;
    bool updatesAvailable = false;
    std::string appVersion;

    bool operator==(const MenuBarPanelData&) const = default;

    // The value now, from the state, its disk watch (with the watch rules) and the updater.
    static MenuBarPanelData build(VelmoraAppState& state, DiskWatchController& watch,
                                  const UpdaterController& updater, Date now);
    // The meter's segments for `usedBytes` split by a scan's category rollup,
    // in the meter's order, the rest as one segment without category: they
    // fill the meter to the used figure.
    static std::vector<DiskMeterSegment> meterSegments(
        std::int64_t usedBytes, const std::vector<std::pair<Category, std::int64_t>>& rollup);
    // When the scan row stops being "just finished"; none unless it is.
    std::optional<Date> justFinishedUntil() const;

    QString volumeNameText() const { return QString::fromStdString(volumeName); }
    QVariant usedValue() const;
    QVariant freeValue() const;
    QVariant totalValue() const;
    QVariantList segmentList() const;
    QVariant lowFreeWarningValue() const;
    QVariant dayDeltaValue() const;
    QString dayDeltaText() const;
    QString dayHeadingText() const { return QString::fromStdString(dayHeading); }
    QVariantList daySeriesList() const;
    QVariant forecastLineValue() const;
    QVariant eventValue() const;
    QVariant eventIdValue() const;
    double safeBytesValue() const { return static_cast<double>(safeBytes); }
    double unusedBytesValue() const { return static_cast<double>(unusedBytes); }
    QVariant scanRowValue() const { return QVariant::fromValue(scanRow); }
    QVariant ruleLineValue() const;
    QVariant ruleSourceValue() const;
    QString updateName() const;
    QString updateVersion() const {
        return QString::fromStdString(update.pendingVersion().value_or(std::string()));
    }
    QString appVersionText() const { return QString::fromStdString(appVersion); }
};

}  // namespace velmora
