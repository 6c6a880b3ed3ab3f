// The tray panel's texts.
#include "DiskWatch/MenuBarCopy.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "DiskWatch/NotificationText.hpp"
#include "Model/DateText.hpp"
#include "Model/DiskFigures.hpp"
#include "Model/L10n.hpp"
#include "Model/ShortBytes.hpp"

namespace velmora::MenuBarCopy {

namespace {

std::string clampedSize(std::int64_t bytes) {
    return GrowthExplainer::shortBytes(std::max<std::int64_t>(bytes, 0));
}

double secondsOf(Date date) {
    return static_cast<double>(date.time_since_epoch().count()) / 1e6;
}

// "12K" or "1.2K": one decimal unless it is zero or the figure is 100 or more.
std::string shortForm(double value, std::string_view suffix) {
    const double tenths = std::round(value * 10) / 10;
    const double whole = std::round(tenths);
    if (tenths >= 100 || tenths == whole) return fmt::format("{}{}", static_cast<std::int64_t>(whole), suffix);
    return fmt::format("{:.1f}{}", tenths, suffix);
}

EventLine lowFreeLine(const GrowthEvent& event, std::optional<std::int64_t> freeBytes,
                      std::optional<std::int64_t> totalBytes, const DiskWatchSettings& settings, Date now,
                      const Calendar& calendar, std::string_view locale) {
    const std::int64_t total = totalBytes ? *totalBytes : event.latest ? event.latest->totalBytes : 0;
    std::optional<std::int64_t> free = freeBytes;
    if (!free && event.latest) free = event.latest->availableImportant;
    const std::int64_t floor = settings.freeFloorBytes();
    if (event.isOpen() && free && total > 0 && floor > 0 && *free < floor) {
        return {clampedSize(*free) + " free, below " + GrowthExplainer::shortBytes(floor) + " limit", true};
    }
    return {L10n::tr("Ran low on space {}", dayWord(event.openedAt, now, calendar, locale)), false};
}

}  // namespace

std::string usage(std::int64_t usedBytes, std::int64_t freeBytes) {
    return L10n::tr("{} used · {} free", clampedSize(usedBytes), clampedSize(freeBytes));
}

std::string usedPercent(std::int64_t usedBytes, std::int64_t availableBytes) {
    if (std::max<std::int64_t>(usedBytes, 0) == 0 && std::max<std::int64_t>(availableBytes, 0) == 0)
        return "-";
    return fmt::format("{}%", DiskFigures::usedPercentOf(usedBytes, availableBytes));
}

std::optional<std::string> lowFreeWarning(std::int64_t freeBytes, std::int64_t, const DiskWatchSettings& settings) {
    const std::int64_t floor = settings.freeFloorBytes();
    if (floor <= 0 || freeBytes >= floor) return std::nullopt;
    return L10n::tr("Under your {} floor", GrowthExplainer::shortBytes(floor));
}

std::string dayDelta(std::int64_t bytes) {
    if (bytes > -50'000'000 && bytes < 50'000'000) return L10n::tr("No change");
    // shortBytes writes the "-" itself, also for the most negative count.
    return bytes > 0 ? "+" + GrowthExplainer::shortBytes(bytes) : GrowthExplainer::shortBytes(bytes);
}

std::string daySpan(std::optional<std::chrono::seconds> span) {
    const std::int64_t minutes = span ? std::max<std::int64_t>((span->count() + 30) / 60, 1) : 24 * 60;
    if (minutes < 60) return L10n::tr("Last {} min", minutes);
    const std::int64_t hours = (minutes + 30) / 60;
    if (hours >= 24) return L10n::tr("Last 24 h");
    return L10n::tr("Last {} h", hours);
}

EventLine eventLine(const GrowthEvent& event, std::optional<std::int64_t> freeBytes,
                    std::optional<std::int64_t> totalBytes, const DiskWatchSettings& settings, Date now,
                    const Calendar& calendar, std::string_view locale) {
    if (event.kind == WatchEventKind::lowFree) {
        return lowFreeLine(event, freeBytes, totalBytes, settings, now, calendar, locale);
    }
    std::string span;
    if (event.baseline) span = " " + NotificationText::spanPhrase(event.baseline->takenAt, now, calendar, locale);
    return {L10n::tr("Grew {}", clampedSize(event.deltaBytes)) + span, event.isOpen()};
}

std::string ago(Date date, Date now) {
    // Wide arithmetic: stored dates may lie anywhere.
    const __int128 elapsed = (static_cast<__int128>(now.time_since_epoch().count()) -
                              date.time_since_epoch().count()) / 1'000'000;
    if (elapsed < 60) return L10n::tr("just now");
    const auto minutes = static_cast<std::int64_t>(elapsed / 60);
    if (minutes < 60) return L10n::tr("{} min ago", minutes);
    if (minutes < 2880) return L10n::tr("{} h ago", minutes / 60);
    return L10n::tr("{} d ago", minutes / 1440);
}

std::string dayWord(Date date, Date now, const Calendar& calendar, std::string_view locale) {
    const std::int64_t days = calendar.daysBetween(secondsOf(date), secondsOf(now));
    if (days < 1) return L10n::tr("today");
    if (days == 1) return L10n::tr("yesterday");
    return DateText::localized(date, "MMMd", calendar, locale);
}

std::string compactCount(std::int64_t count) {
    if (count < 0) return "0";
    if (count >= 999'950) return shortForm(static_cast<double>(count) / 1'000'000, "M");
    if (count >= 1'000) return shortForm(static_cast<double>(count) / 1'000, "K");
    return fmt::format("{}", count);
}

}  // namespace velmora::MenuBarCopy
