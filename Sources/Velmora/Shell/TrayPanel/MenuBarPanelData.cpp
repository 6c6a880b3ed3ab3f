// Building the tray panel's value and handing its parts to QML.
#include "Shell/TrayPanel/MenuBarPanelData.hpp"

#include <algorithm>
#include <chrono>

#include "DiskWatch/DiskForecastCopy.hpp"
#include "DiskWatch/DiskMeter.hpp"
#include "DiskWatch/WatchRuleCopy.hpp"
#include "DiskWatch/WatchRuleEngine.hpp"
#include "Model/Category.hpp"
#include "Model/DateText.hpp"
#include "Platform/Calendar.hpp"
#include "Services/Update/UpdaterController.hpp"
#include "Services/Watch/DiskWatchController.hpp"
#include "Services/Watch/WatchRulesModel.hpp"
#include "State/AppVersionNote.hpp"
#include "State/VelmoraAppState.hpp"
#include "Volumes/ScanDriveResolver.hpp"

namespace velmora {

namespace {

const std::vector<Category> meterOrder{Category::apps,  Category::systemData, Category::devCache,
                                       Category::media, Category::documents,  Category::other};

// An absent count becomes an invalid QVariant, so a view can tell it from 0. QML numbers are
// doubles, which hold whole numbers exactly up to 2^53.
QVariant bytesValue(const std::optional<std::int64_t>& bytes) {
    if (!bytes) return {};
    return static_cast<double>(*bytes);
}

QVariant textValue(const std::optional<std::string>& text) {
    if (!text) return {};
    return QString::fromStdString(*text);
}

// The change of used space the today section shows and the span it covers:
// from the first sample of the last 24 hours to the used figure read now
// (`usedNow`), else from the series' first sample to its newest. None
// without a sample of the span before that reading.
std::optional<std::pair<std::int64_t, std::chrono::seconds>> dayChange(
    const std::vector<DiskWatchController::UsedPoint>& day, std::optional<std::int64_t> usedNow, Date now) {
    if (day.empty()) return std::nullopt;
    if (!usedNow) {
        // A single sample, or samples of one date, cover no time and so give no change.
        if (!(day.front().date < day.back().date)) return std::nullopt;
        return std::pair(day.back().used - day.front().used, std::chrono::duration_cast<std::chrono::seconds>(
                                                                 day.back().date - day.front().date));
    }
    const Date from = now - std::chrono::hours(24);
    // Takes the first match, so it relies on the series running from oldest to newest. With now at
    // 15:00 and samples from yesterday at 14:00 and 16:00, it picks 16:00, and the span is 23
    // hours.
    const auto first =
        std::find_if(day.begin(), day.end(), [&](const auto& point) { return point.date >= from; });
    // A sample dated now or later leaves no span to measure.
    if (first == day.end() || !(first->date < now)) return std::nullopt;
    return std::pair(*usedNow - first->used,
                     std::chrono::duration_cast<std::chrono::seconds>(now - first->date));
}

// The workflow is asked before the loaded scan: a running scan hides the date of an earlier one,
// and only a workflow that is neither running nor finished falls back to the summary alone.
MenuBarPanelScanRow rowFor(const VelmoraAppState& state, const ScanSummary* scan, Date now) {
    const auto& workflow = state.workflow().value();
    if (std::holds_alternative<WorkflowState::Running>(workflow)) return MenuBarPanelScanRow::running();
    if (const auto* finished = std::get_if<WorkflowState::Finished>(&workflow)) {
        // Without a completion time the finish counts as now; the age is then 0.
        const Date at = scan != nullptr && scan->completedAt ? *scan->completedAt : now;
        // A finishing time ahead of now still counts as just finished.
        if (now - at < MenuBarPanelData::justFinishedFor) {
            return MenuBarPanelScanRow::justFinished(finished->result.fileCount, at);
        }
        return MenuBarPanelScanRow::idle(at);
    }
    if (scan == nullptr) return MenuBarPanelScanRow::none();
    // A scan without a completion time is dated by its creation.
    return MenuBarPanelScanRow::idle(scan->completedAt ? scan->completedAt : scan->createdAt);
}

}  // namespace

// Takes one reading of the state, the watch and the updater; later changes show only in the next
// build. now is passed in, so that the day's change, the event line and the scan row are measured
// from the same moment.
MenuBarPanelData MenuBarPanelData::build(VelmoraAppState& state, DiskWatchController& watch,
                                         const UpdaterController& updater, Date now) {
    MenuBarPanelData data;
    const ScanSummary* scan = state.currentScan();
    const auto& settings = watch.settings();
    const auto& volume = state.volume();
    // The watch's own name stands in while the state has no volume.
    data.volumeName = volume ? volume->name : watch.volumeName();
    // Used and free as every disk view counts them: df's, root's reserve
    // neither. Without the free figure the panel measures until the volume is
    // read again.
    if (const auto disk = volume ? volume->figures() : std::nullopt) {
        data.totalBytes = disk->totalBytes;
        data.freeBytes = disk->freeBytes;
        data.usedBytes = disk->usedBytes;
        std::vector<std::pair<Category, std::int64_t>> rollup;
        // Category sizes belong to the disk that was scanned. When the state shows a drive, or the
        // scan's roots resolve to one, the rollup stays empty, so that another disk's categories
        // are not set against this disk's used bytes.
        const bool onStartupDisk =
            !state.showsDrive() &&
            (scan == nullptr ||
             !ScanDriveResolver::drive(scan->rootPaths, state.mountedVolumes(), state.home()));
        if (onStartupDisk) {
            for (const auto& row : state.categoryRollup())
                rollup.emplace_back(row.category, row.totalAllocSize);
        }
        data.segments = meterSegments(*data.usedBytes, rollup);
    }
    // Outside the block above, so the warning is also asked for when figures() gives nothing. It
    // is judged by the volume's available bytes, not by the free figure shown.
    if (volume)
        data.lowFreeWarning =
            MenuBarCopy::lowFreeWarning(volume->availableBytes, volume->totalBytes, settings);
    // One reading: the used figure shown above, read now, less the day's
    // first sample; the heading names the span between them.
    const auto change = dayChange(watch.daySeries(), data.usedBytes, now);
    // Without a change dayDelta stays empty, and the heading is asked for without a span.
    if (change) data.dayDelta = change->first;
    data.dayHeading = MenuBarCopy::daySpan(change ? std::optional(change->second) : std::nullopt);
    const auto& forecast = watch.forecast();
    if (forecast && forecast->isConfident()) {
        data.forecastLine =
            DiskForecastCopy::menuLine(*forecast, Calendar::system(), DateText::systemLocale());
    }
    // The whole series goes to the chart, without the 24-hour cut that dayChange makes.
    for (const auto& point : watch.daySeries()) data.daySeries.push_back(static_cast<double>(point.used));
    if (const auto& event = watch.lastEvent()) {
        std::optional<std::int64_t> free;
        std::optional<std::int64_t> total;
        if (volume) {
            free = volume->availableBytes;
            total = volume->totalBytes;
        }
        data.event = MenuBarCopy::eventLine(*event, free, total, settings, now, Calendar::system(),
                                            DateText::systemLocale());
        data.eventId = event->id;
        data.eventIsGrowth = event->kind == WatchEventKind::growth;
    }
    // An id alone is not enough: a loaded scan with an empty rollup counts as having no scan to
    // show.
    data.hasScan = state.currentScanId().has_value() && !state.categoryRollup().empty();
    data.safeBytes = state.safeToReclaimBytes();
    data.safeCount = static_cast<int>(state.autoTierCaches().size());
    data.unusedBytes = state.unusedReclaimableBytes();
    data.scanRow = rowFor(state, scan, now);
    data.watching = settings.backgroundEnabled();
    // The line and the source below come from this one list, so they cannot disagree about whether
    // a rule is over its limit.
    const auto over = WatchRuleEngine::overLimit(watch.rules().settings(), watch.rules().state());
    data.ruleLine = WatchRuleCopy::menuLine(over);
    // front() needs a non-empty list. With several rules over their limits the first one's source
    // is kept; with none, ruleSource stays empty.
    if (!over.empty()) data.ruleSource = over.front().source;
    data.update = updater.phase();
    data.updatesAvailable = updater.isAvailable();
    data.appVersion = AppVersionNote::version();
    return data;
}

// Needs only its arguments and the fixed category order, so a split can be worked out without a
// state or a watch.
std::vector<DiskMeterSegment> MenuBarPanelData::meterSegments(
    std::int64_t usedBytes, const std::vector<std::pair<Category, std::int64_t>>& rollup) {
    return DiskMeter::segments(usedBytes, rollup, meterOrder);
}

// The moment at which the row stops being just finished, or none for the other kinds. rowFor
// compares with "<", so a build at exactly this moment already gives the idle row.
std::optional<Date> MenuBarPanelData::justFinishedUntil() const {
    if (scanRow.kind != ScanRow::Kind::justFinished || !scanRow.date) return std::nullopt;
    return *scanRow.date + justFinishedFor;
}

QVariant MenuBarPanelData::usedValue() const {
    return bytesValue(usedBytes);
}
QVariant MenuBarPanelData::freeValue() const {
    return bytesValue(freeBytes);
}
QVariant MenuBarPanelData::totalValue() const {
    return bytesValue(totalBytes);
}
QVariant MenuBarPanelData::dayDeltaValue() const {
    return bytesValue(dayDelta);
}
// The id takes the same way as a byte count: it reaches QML as a double, or as an invalid value
// without an event.
QVariant MenuBarPanelData::eventIdValue() const {
    return bytesValue(eventId);
}
QVariant MenuBarPanelData::lowFreeWarningValue() const {
    return textValue(lowFreeWarning);
}
QVariant MenuBarPanelData::forecastLineValue() const {
    return textValue(forecastLine);
}
QVariant MenuBarPanelData::ruleLineValue() const {
    return textValue(ruleLine);
}
QVariant MenuBarPanelData::ruleSourceValue() const {
    return textValue(ruleSource);
}

QVariantList MenuBarPanelData::segmentList() const {
    QVariantList list;
    for (const auto& segment : segments) {
        QVariantMap item;
        // A segment without a category gets an empty name, so the key is present in each item.
        item[QStringLiteral("category")] =
            segment.category ? QString::fromStdString(std::string(Categories::rawValue(*segment.category)))
                             : QString();
        item[QStringLiteral("bytes")] = static_cast<double>(segment.bytes);
        list.push_back(item);
    }
    return list;
}

QString MenuBarPanelData::dayDeltaText() const {
    // No measured change gives an empty text, while a change of 0 is still put into words by
    // MenuBarCopy.
    if (!dayDelta) return {};
    return QString::fromStdString(MenuBarCopy::dayDelta(*dayDelta));
}

QVariantList MenuBarPanelData::daySeriesList() const {
    QVariantList list;
    for (double value : daySeries) list.push_back(value);
    return list;
}

QVariant MenuBarPanelData::eventValue() const {
    // Without an event the value itself is invalid, so a view has to test it before reading text
    // or isWarning.
    if (!event) return {};
    QVariantMap item;
    item[QStringLiteral("text")] = QString::fromStdString(event->text);
    item[QStringLiteral("isWarning")] = event->isWarning;
    return item;
}

QString MenuBarPanelData::updateName() const {
    return UpdaterController::kindName(update.kind);
}

}  // namespace velmora
