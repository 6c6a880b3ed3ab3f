/*
 * Turns byte counts, dates, fractions and phases into the widths and texts the panel draws. The
 * static functions hold the rules on plain C++ types. The const methods are thin adapters for QML:
 * they convert doubles, strings and QVariants, call the static rule and hand back a QString or a
 * double. No state is kept between calls, so they may come in any order.
 */
#include "Shell/TrayPanel/MenuBarPanelRules.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "Design/Formatting/Formatting.hpp"
#include "Design/Formatting/Percent.hpp"
#include "Design/Formatting/ScanTimeFormat.hpp"
#include "DiskWatch/MenuBarCopy.hpp"
#include "Model/ByteUnits.hpp"
#include "Model/DiskFigures.hpp"
#include "Model/L10n.hpp"
#include "Platform/HomeFolder.hpp"
#include "Shell/Toolbar/ScanMenu.hpp"
#include "Shell/TrayPanel/MenuBarPanelData.hpp"
#include "State/VolumeCardFigures.hpp"
#include "Volumes/VolumeCapacity.hpp"

namespace velmora {

namespace {

// Keeps "not known" apart from zero: an undefined or null value gives an empty optional, while 0
// stays 0. QML numbers are doubles, which hold whole byte counts exactly up to 2^53.
std::optional<std::int64_t> bytesOf(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return std::nullopt;
    return static_cast<std::int64_t>(value.toDouble());
}

std::optional<Category> categoryNamed(const QString& name) {
    // The empty name stands for the segment without a category, so it must not reach the lookup by
    // name.
    if (name.isEmpty()) return std::nullopt;
    return Categories::fromRaw(name.toStdString());
}

Date dateOfMilliseconds(double milliseconds) {
    // Scaled before the cast so that fractions of a millisecond survive: 1.5 ms becomes 1500
    // microseconds. What lies below a microsecond is cut off.
    return Date(std::chrono::microseconds(static_cast<std::int64_t>(milliseconds * 1000.0)));
}

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

std::string MenuBarPanelRules::updateNote(const AppUpdatePhase& phase, const std::string& appVersion) {
    using Kind = AppUpdatePhase::Kind;
    // There is no default case, so a compiler that checks enum switches can point out a kind added
    // later. The return after the switch covers a value outside the enum.
    switch (phase.kind) {
        case Kind::downloading:
            return L10n::tr("Downloading");
        case Kind::failed:
            return L10n::tr("Could not check");
        case Kind::checking:
            return L10n::tr("Checking");
        case Kind::upToDate:
            return L10n::tr("Up to date");
        case Kind::available:
        case Kind::ready:
        case Kind::idle:
            return appVersion;
    }
    return appVersion;
}

std::optional<std::string> MenuBarPanelRules::footerUpdateNote(const MenuBarPanelData& data) {
    if (!data.updatesAvailable) return std::nullopt;
    return updateNote(data.update, data.appVersion);
}

double MenuBarPanelRules::meterFill(std::int64_t usedBytes, std::int64_t freeBytes, double width) {
    // The percentage is turned back into a fraction: 82 percent of a width of 200 gives 164. A
    // negative width counts as 0, so the fill does not turn negative because of it.
    return DiskFigures::usedPercentOf(usedBytes, freeBytes) / 100.0 * std::max(0.0, width);
}

double MenuBarPanelRules::plainFillWidth(std::int64_t usedBytes, std::int64_t freeBytes, double width) {
    const double fill = meterFill(usedBytes, freeBytes, width);
    // One percent of a width of 200 would be 2 and is drawn as 4. With nothing used the floor is
    // 0, so an empty disk shows no stub.
    return usedBytes > 0 ? std::max(fill, 4.0) : std::max(fill, 0.0);
}

double MenuBarPanelRules::segmentWidth(std::int64_t bytes, std::int64_t usedBytes, std::int64_t freeBytes,
                                       double width) {
    // The segments split the used fill, so that together they reach the percentage.
    const double part =
        static_cast<double>(bytes) / static_cast<double>(std::max<std::int64_t>(1, usedBytes));
    // With a fill of 164, a category holding a quarter of the used bytes gets 41 less 1.5, so
    // 39.5. A part narrower than 2.5 before the gap is drawn at 1. The divisor above is at least
    // 1, so a used figure of 0 does not divide by zero.
    return std::max(meterFill(usedBytes, freeBytes, width) * part - 1.5, 1.0);
}

std::string MenuBarPanelRules::meterValue(std::optional<std::int64_t> usedBytes,
                                          std::optional<std::int64_t> freeBytes) {
    // Figures not yet read go in as 0 and 0, which is how the dash of the unread state comes
    // about.
    return L10n::tr("{} used", MenuBarCopy::usedPercent(usedBytes.value_or(0), freeBytes.value_or(0)));
}

std::string MenuBarPanelRules::segmentLabel(std::optional<Category> category, std::int64_t bytes) {
    const std::string name = category ? Categories::displayName(*category) : L10n::tr("Not in this scan");
    return name + " " + ByteUnits::format(bytes, " ");
}

std::string MenuBarPanelRules::shortName(std::optional<Category> category) {
    if (!category) return L10n::tr("Not scanned");
    if (*category == Category::devCache) return L10n::tr("Dev caches");
    return Categories::displayName(*category);
}

double MenuBarPanelRules::unusedFraction(std::int64_t unusedBytes, std::optional<std::int64_t> usedBytes) {
    if (!usedBytes || *usedBytes <= 0) return 0;
    // Not capped here: 50 of 200 gives 0.25, but 300 of 200 gives 1.5. miniMeterWidth cuts that to
    // 1.
    return static_cast<double>(unusedBytes) / static_cast<double>(*usedBytes);
}

double MenuBarPanelRules::miniMeterWidth(double fraction, double width) {
    // Not-a-number needs its own test, because it compares false with everything and would pass
    // through the min and max below into the layout. A fraction of 0.01 at a width of 120 would be
    // 1.2 and is raised to 4.
    if (std::isnan(fraction) || fraction <= 0) return 0;
    return std::max(std::min(fraction, 1.0) * width, 4.0);
}

std::string MenuBarPanelRules::idleStatus(std::optional<Date> lastScan, Date now) {
    if (!lastScan) return L10n::tr("Last scan unknown");
    return L10n::tr("Last scan {}", MenuBarCopy::ago(*lastScan, now));
}

std::string MenuBarPanelRules::finishedStatus(long long files) {
    // The exact count picks singular or plural, while the text shows the compact form.
    // finishedHelp gives the same count in full.
    return L10n::plural(files, "Scanned {} file", "Scanned {} files", MenuBarCopy::compactCount(files));
}

std::string MenuBarPanelRules::finishedHelp(long long files) {
    return L10n::plural(files, "Scan complete: {} file indexed", "Scan complete: {} files indexed",
                        formatCount(files));
}

std::string MenuBarPanelRules::reviewHelp(int safeCount) {
    return L10n::plural(safeCount, "{} cache location its tool rebuilds",
                        "{} cache locations their tools rebuild");
}

std::string MenuBarPanelRules::timeLeftText(bool finishing, const std::string& kind,
                                            std::optional<double> secondsLeft) {
    // Tested first, so finishing wins over an estimate that is still there. After it only an empty
    // optional means no estimate; 0 seconds still counts as one.
    if (finishing) return L10n::tr("Almost done");
    // The kind arrives in words already; the tail is joined as it is.
    if (!secondsLeft) return kind + ", estimating time";
    return L10n::tr("About {} left", ScanTimeFormat::shortText(*secondsLeft).toStdString());
}

// Values above 1 are capped, so 1.2 reads like 1. Values that are not finite skip the cap, since
// min would turn positive infinity into 1 and show a finished scan.
std::string MenuBarPanelRules::percentText(double fraction) {
    // A fraction that is not finite reads 0, as wholePercent gives it.
    return std::to_string(wholePercent(std::isfinite(fraction) ? std::min(fraction, 1.0) : fraction)) + "%";
}

std::string MenuBarPanelRules::bootVolumeName(const std::optional<std::string>& readName,
                                              const PlatformWords& words) {
    return readName ? *readName : VolumeCardFigures::fallbackTitle(words);
}

QString MenuBarPanelRules::bootVolumeName() const {
    std::optional<std::string> name;
    // Looked up on each call, with nothing cached. When the volume cannot be read the name stays
    // empty and the overload above supplies the fallback title.
    if (const auto volume = VolumeCapacity::startupVolume(HomeFolder::path())) name = volume->name;
    return q(bootVolumeName(name));
}

QString MenuBarPanelRules::quickScanHelp() const {
    return q(ScanMenu::quickScanHelp());
}

QString MenuBarPanelRules::usedPercentText(double usedBytes, double freeBytes) const {
    return q(
        MenuBarCopy::usedPercent(static_cast<std::int64_t>(usedBytes), static_cast<std::int64_t>(freeBytes)));
}

QString MenuBarPanelRules::usageText(double usedBytes, double freeBytes) const {
    return q(MenuBarCopy::usage(static_cast<std::int64_t>(usedBytes), static_cast<std::int64_t>(freeBytes)));
}

QString MenuBarPanelRules::footerNote(const QVariant& data) const {
    // Anything that does not hold panel data, such as undefined, gives an empty string. So does a
    // build without updates, and QML cannot tell the two apart.
    if (!data.canConvert<MenuBarPanelData>()) return {};
    const auto note = footerUpdateNote(data.value<MenuBarPanelData>());
    return note ? q(*note) : QString();
}

double MenuBarPanelRules::fillWidth(double usedBytes, double freeBytes, double width) const {
    return meterFill(static_cast<std::int64_t>(usedBytes), static_cast<std::int64_t>(freeBytes), width);
}

double MenuBarPanelRules::plainWidth(double usedBytes, double freeBytes, double width) const {
    return plainFillWidth(static_cast<std::int64_t>(usedBytes), static_cast<std::int64_t>(freeBytes), width);
}

double MenuBarPanelRules::segmentWidthOf(double bytes, double usedBytes, double freeBytes,
                                         double width) const {
    return segmentWidth(static_cast<std::int64_t>(bytes), static_cast<std::int64_t>(usedBytes),
                        static_cast<std::int64_t>(freeBytes), width);
}

QString MenuBarPanelRules::meterValueText(const QVariant& usedBytes, const QVariant& freeBytes) const {
    return q(meterValue(bytesOf(usedBytes), bytesOf(freeBytes)));
}

QString MenuBarPanelRules::segmentLabelText(const QString& category, double bytes) const {
    return q(segmentLabel(categoryNamed(category), static_cast<std::int64_t>(bytes)));
}

QString MenuBarPanelRules::shortNameText(const QString& category) const {
    return q(shortName(categoryNamed(category)));
}

double MenuBarPanelRules::miniMeterWidthOf(double unusedBytes, const QVariant& usedBytes,
                                           double width) const {
    // 50 unused of 200 used at a width of 120 gives 0.25 and a bar of 30. An undefined used figure
    // gives a fraction of 0 and so no bar.
    return miniMeterWidth(unusedFraction(static_cast<std::int64_t>(unusedBytes), bytesOf(usedBytes)), width);
}

QString MenuBarPanelRules::idleStatusText(const QVariant& lastScanMs, double nowMs) const {
    std::optional<Date> last;
    // Without this check a missing date would convert to 0 and be read as a scan at the epoch
    // instead of an unknown one.
    if (lastScanMs.isValid() && !lastScanMs.isNull()) last = dateOfMilliseconds(lastScanMs.toDouble());
    return q(idleStatus(last, dateOfMilliseconds(nowMs)));
}

QString MenuBarPanelRules::finishedStatusText(double files) const {
    return q(finishedStatus(static_cast<long long>(files)));
}

QString MenuBarPanelRules::finishedHelpText(double files) const {
    return q(finishedHelp(static_cast<long long>(files)));
}

QString MenuBarPanelRules::reviewHelpText(int safeCount) const {
    return q(reviewHelp(safeCount));
}

QString MenuBarPanelRules::timeLeft(bool finishing, const QString& kind, const QVariant& secondsLeft) const {
    std::optional<double> seconds;
    // A missing estimate must stay empty: converted to 0 it would show as time left rather than as
    // still estimating.
    if (secondsLeft.isValid() && !secondsLeft.isNull()) seconds = secondsLeft.toDouble();
    return q(timeLeftText(finishing, kind.toStdString(), seconds));
}

QString MenuBarPanelRules::percent(double fraction) const {
    return q(percentText(fraction));
}

}  // namespace velmora
