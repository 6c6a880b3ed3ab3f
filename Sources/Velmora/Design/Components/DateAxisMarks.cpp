// The date axis's marks.
#include "Design/Components/DateAxisMarks.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "DateRange/DateSeconds.hpp"
#include "Model/DateText.hpp"
#include "Platform/Calendar.hpp"

namespace velmora {

namespace {

// Tries strides of time from the finest to the coarsest and returns labelled marks for the first
// that puts at least one and at most `maxCount` round instants in the range. `make` drives the
// search, `instants` lists one stride's candidates or refuses it, and the label text follows from
// the stride's kind and the length of the range. Nothing is kept between calls.
constexpr double secondsPerDay = 86'400;
constexpr double secondsPerYear = 365 * secondsPerDay;

enum class Step { seconds, days, months };

struct Stride {
    Step step;
    int amount;
};

// From fine to coarse; a step of seconds divides a day, so its marks stay
// on round times of every day.
constexpr Stride strides[] = {
    {Step::seconds, 60},     {Step::seconds, 120},    {Step::seconds, 300},    {Step::seconds, 600},
    {Step::seconds, 900},    {Step::seconds, 1'800},  {Step::seconds, 3'600},  {Step::seconds, 7'200},
    {Step::seconds, 10'800}, {Step::seconds, 21'600}, {Step::seconds, 43'200}, {Step::days, 1},
    {Step::days, 2},         {Step::days, 7},         {Step::days, 14},        {Step::months, 1},
    {Step::months, 2},       {Step::months, 3},       {Step::months, 6},       {Step::months, 12},
    {Step::months, 24},      {Step::months, 60},      {Step::months, 120},     {Step::months, 600},
};

// The round instants of the stride from `start` to `end`; nothing once
// there would be more than `limit`.
std::optional<std::vector<double>> instants(const Stride& stride, double start, double end, std::size_t limit,
                                            const Calendar& calendar) {
    std::vector<double> out;
    // Days and months have no fixed length in seconds, so the calendar adds them and may give no
    // value.
    const auto next = [&](double at) -> std::optional<double> {
        if (stride.step == Step::seconds) return at + stride.amount;
        const auto unit = stride.step == Step::days ? CalendarUnit::day : CalendarUnit::month;
        return calendar.adding(unit, stride.amount, at);
    };
    double at = 0;
    if (stride.step == Step::seconds) {
        const double day = calendar.startOfDay(start);
        // Rounds up to a multiple of the stride counted from the start of the day: from 10:07 with
        // 900 seconds, 36'420 / 900 is 40.47, so the first mark is 41 * 900 = 36'900, or 10:15.
        at = day + std::ceil((start - day) / stride.amount) * stride.amount;
    } else if (stride.step == Step::days) {
        at = calendar.startOfDay(start);
    } else {
        const auto month = calendar.interval(CalendarUnit::month, start);
        if (!month) return std::nullopt;
        at = month->start;
    }
    // The start of the day or month can lie before `start`. Whole strides are added until it does
    // not: three months from 15 February go from 1 February to 1 May.
    while (at < start) {
        const auto moved = next(at);
        // A step that does not move forward would loop for ever.
        if (!moved || *moved <= at) return std::nullopt;
        at = *moved;
    }
    while (at <= end) {
        // Checked before adding, so exactly `limit` marks pass, and a fine stride over a long
        // range stops early.
        if (out.size() == limit) return std::nullopt;
        out.push_back(at);
        const auto moved = next(at);
        if (!moved || *moved <= at) break;
        at = *moved;
    }
    return out;
}

}  // namespace

std::vector<DateAxisMarks::Mark> DateAxisMarks::make(double start, double end, std::size_t maxCount,
                                                     const Calendar& calendar, const std::string& locale) {
    if (maxCount == 0 || !std::isfinite(start) || !std::isfinite(end)) return {};
    const auto label = [&](double at, const char* skeleton) {
        return Mark{at, DateText::localized(dateFromSeconds(at), skeleton, calendar, locale)};
    };
    const double span = end - start;
    if (!(span > 0)) return {label(start, "MMMdd")};
    // For 80 days from midnight on 1 January with room for 5, the 14-day stride would give 6
    // marks, so the one-month stride is taken with 3.
    for (const Stride& stride : strides) {
        // Times repeat from one day to the next: a span of a day or more is
        // marked by dates.
        if (stride.step == Step::seconds && span >= secondsPerDay) continue;
        const auto found = instants(stride, start, end, maxCount, calendar);
        if (!found || found->empty()) continue;
        const char* skeleton = stride.step == Step::seconds ? "jmm"
                               : span < secondsPerYear      ? "MMMdd"
                                                            : "MMMy";
        std::vector<Mark> marks;
        for (const double at : *found) marks.push_back(label(at, skeleton));
        return marks;
    }
    // No stride fitted: `start` itself is marked, round or not.
    return {label(start, span < secondsPerDay ? "jmm" : "MMMdd")};
}

}  // namespace velmora
