/*
 * Turns a loose map of fields into the tray panel's value, and drives a live scan progress beside
 * it. make() does the conversion and keeps nothing; show() stores its result and then announces
 * it, so views bound to the data read the new value. The scan calls all act on the one live object
 * and leave the stored value alone, so a test that wants a running scan in both places must also
 * show() a map with the running row. Absent keys mostly become empty optionals or the fallback
 * given beside each read.
 */
#include "PanelDataWorld.hpp"

#include <chrono>

#include "LiveScanReports.hpp"
#include "Model/Category.hpp"
#include "Services/Update/UpdaterController.hpp"
#include "Shell/TrayPanel/MenuBarPanelData.hpp"
#include "State/LiveScanProgress.hpp"

namespace velmora::test {

namespace {

// Absent, undefined and null all give no value, while 0 stays a real 0, so a test can tell an
// unknown size from an empty one. Numbers pass through double, which holds whole numbers exactly
// up to 2^53, and a fraction is cut off.
std::optional<std::int64_t> bytes(const QVariantMap& fields, const char* key) {
    const auto found = fields.find(QString::fromLatin1(key));
    if (found == fields.end() || !found->isValid() || found->isNull()) return std::nullopt;
    return static_cast<std::int64_t>(found->toDouble());
}

// An empty string counts as present; only an absent, undefined or null field gives no value.
std::optional<std::string> text(const QVariantMap& fields, const char* key) {
    const auto found = fields.find(QString::fromLatin1(key));
    if (found == fields.end() || !found->isValid() || found->isNull()) return std::nullopt;
    return found->toString().toStdString();
}

// Multiplied before the cast so that fractions of a millisecond survive: 1.5 becomes 1,500
// microseconds.
Date date(double milliseconds) {
    return Date(std::chrono::microseconds(static_cast<std::int64_t>(milliseconds * 1000)));
}

}  // namespace

// The progress is a child of this object, so Qt deletes it with its parent.
PanelDataWorld::PanelDataWorld(QObject* parent) : QObject(parent), live_(new LiveScanProgress(this)) {}

void PanelDataWorld::beginScan(const QString& kind) {
    LiveScanReports::begin(*live_, kind);
}

void PanelDataWorld::report(int phase, double fraction, const QVariant& secondsLeft, double clockSeconds) {
    LiveScanReports::report(*live_, phase, fraction, secondsLeft, clockSeconds);
}

void PanelDataWorld::finishScan() { live_->markFinishing(); }

QVariant PanelDataWorld::make(const QVariantMap& fields) {
    MenuBarPanelData data;
    data.volumeName = text(fields, "volumeName").value_or("Computer");
    data.usedBytes = bytes(fields, "usedBytes");
    data.freeBytes = bytes(fields, "freeBytes");
    data.totalBytes = bytes(fields, "totalBytes");
    for (const auto& item : fields.value(QStringLiteral("segments")).toList()) {
        const auto map = item.toMap();
        DiskMeterSegment segment;
        const QString category = map.value(QStringLiteral("category")).toString();
        // Without a category name the segment's category is left unset, and the segment is still
        // added.
        if (!category.isEmpty()) segment.category = Categories::fromRaw(category.toStdString());
        segment.bytes = static_cast<std::int64_t>(map.value(QStringLiteral("bytes")).toDouble());
        data.segments.push_back(segment);
    }
    // A scan's rollup, split over the used figure as the panel splits it.
    const auto rollup = fields.value(QStringLiteral("rollup")).toList();
    // A rollup replaces the segments read above, but only when usedBytes is given, since that is
    // the figure it is split over; otherwise those segments stand. Rows of an unknown category are
    // left out of the split.
    if (!rollup.isEmpty() && data.usedBytes) {
        std::vector<std::pair<Category, std::int64_t>> rows;
        for (const auto& item : rollup) {
            const auto map = item.toMap();
            if (const auto category = Categories::fromRaw(map.value(QStringLiteral("category")).toString().toStdString()))
                rows.emplace_back(*category, static_cast<std::int64_t>(map.value(QStringLiteral("bytes")).toDouble()));
        }
        data.segments = MenuBarPanelData::meterSegments(*data.usedBytes, rows);
    }
    data.lowFreeWarning = text(fields, "lowFreeWarning");
    data.dayDelta = bytes(fields, "dayDelta");
    data.dayHeading = text(fields, "dayHeading").value_or(std::string());
    for (const auto& value : fields.value(QStringLiteral("daySeries")).toList())
        data.daySeries.push_back(value.toDouble());
    data.forecastLine = text(fields, "forecastLine");
    // The warning flag counts only together with a text: with no eventText there is no event line
    // at all.
    if (const auto event = text(fields, "eventText")) {
        data.event = MenuBarCopy::EventLine{*event, fields.value(QStringLiteral("eventIsWarning")).toBool()};
    }
    data.eventId = bytes(fields, "eventId");
    // True when absent, unlike the other flags read here, so a test of an event that is not growth
    // must say so.
    data.eventIsGrowth = fields.value(QStringLiteral("eventIsGrowth"), true).toBool();
    data.hasScan = fields.value(QStringLiteral("hasScan")).toBool();
    data.safeBytes = bytes(fields, "safeBytes").value_or(0);
    data.safeCount = fields.value(QStringLiteral("safeCount")).toInt();
    data.unusedBytes = bytes(fields, "unusedBytes").value_or(0);
    // "none" and an unknown name match no branch below and leave the row at its default.
    const QString row = fields.value(QStringLiteral("scanRow"), QStringLiteral("none")).toString();
    // The date is optional for an idle row, which is passed its absence, whereas a row that has
    // just finished falls back to a default Date.
    const auto scanDate = fields.contains(QStringLiteral("scanDate"))
                              ? std::optional<Date>(date(fields.value(QStringLiteral("scanDate")).toDouble()))
                              : std::nullopt;
    if (row == QStringLiteral("running")) {
        data.scanRow = MenuBarPanelScanRow::running();
    } else if (row == QStringLiteral("idle")) {
        data.scanRow = MenuBarPanelScanRow::idle(scanDate);
    } else if (row == QStringLiteral("justFinished")) {
        data.scanRow = MenuBarPanelScanRow::justFinished(
            static_cast<long long>(fields.value(QStringLiteral("scanFiles")).toDouble()),
            scanDate.value_or(Date{}));
    }
    data.watching = fields.value(QStringLiteral("watching")).toBool();
    data.ruleLine = text(fields, "ruleLine");
    data.ruleSource = text(fields, "ruleSource");
    // An unknown phase name falls back to idle, the same as an absent one.
    const auto kind =
        UpdaterController::kind(fields.value(QStringLiteral("update"), QStringLiteral("idle")).toString());
    data.update = AppUpdatePhase{kind.value_or(AppUpdatePhase::Kind::idle),
                                 fields.value(QStringLiteral("updateVersion")).toString().toStdString(),
                                 {}};
    data.updatesAvailable = fields.value(QStringLiteral("updatesAvailable")).toBool();
    data.appVersion = text(fields, "appVersion").value_or("1.4.0");
    return QVariant::fromValue(data);
}

// Stores before it signals, because readers fetch the value when the signal arrives. The signal is
// sent on each call, even for an equal map.
void PanelDataWorld::show(const QVariantMap& fields) {
    data_ = make(fields);
    Q_EMIT dataChanged();
}

// Undefined and null are recorded as "openEvent:none"; an id of 0 is a real id and gives
// "openEvent:0".
void PanelDataWorld::openEvent(const QVariant& eventId) {
    const bool none = !eventId.isValid() || eventId.isNull();
    record(QStringLiteral("openEvent:") +
           (none ? QStringLiteral("none") : QString::number(eventId.toLongLong())));
}

}  // namespace velmora::test
