/*
 * Turns chart positions, dragged edges and steps into day ranges that follow the histogram's
 * buckets. date() maps a position to a moment; snapped(), the two resize functions and shifted()
 * build a range with bucketOf() and pass it through untilToday() last. Bucket ends are excluded
 * while a DayRange includes its last day, so an end steps back one day between the two.
 */
#include "Features/TimeRange/RangeArithmetic.hpp"

#include <algorithm>
#include <chrono>

#include "DateRange/DateSeconds.hpp"
#include "DateRange/GranularityBucket.hpp"

namespace velmora {

RangeArithmetic::RangeArithmetic(const std::vector<HistogramBar>& bars, DateBucketGranularity granularity,
                                 const Calendar& calendar, std::optional<Date> today)
    : bars_(bars), granularity_(granularity), calendar_(calendar), today_(today) {}

DayRange RangeArithmetic::untilToday(const DayRange& range) const {
    if (!today_ || range.end <= *today_) return range;
    // A week snapped while it is only Wednesday ends on that Wednesday. A range that starts after
    // today shrinks to its first day, since the end may not precede the start.
    return DayRange{range.start, std::max(range.start, startOfDay(*today_))};
}

Date RangeArithmetic::startOfDay(Date date) const {
    return dateFromSeconds(calendar_.startOfDay(secondsSince1970(date)));
}

std::optional<Date> RangeArithmetic::adding(int steps, Date date) const {
    const auto moved = calendar_.adding(calendarUnit(granularity_), steps, secondsSince1970(date));
    if (!moved) return std::nullopt;
    return dateFromSeconds(*moved);
}

std::optional<Date> RangeArithmetic::date(double x, const ChartScale& scale) const {
    const QRectF& plot = scale.plot();
    if (bars_.empty() || plot.width() <= 0) return std::nullopt;
    const double offset = std::min(std::max(x - plot.left(), 0.0), plot.width() - 0.5);
    const Date at = dateFromSeconds(scale.seconds(plot.left() + offset));
    // The last bar's end is already outside the histogram, so one second is taken off to stay in
    // its last bucket.
    return std::min(std::max(at, bars_.front().start), bars_.back().end - std::chrono::seconds(1));
}

DateInterval RangeArithmetic::bucketOf(Date date) const {
    return bucket(granularity_, date, calendar_);
}

Date RangeArithmetic::lastDay(Date date) const {
    const DateInterval b = bucketOf(date);
    const auto back = calendar_.adding(CalendarUnit::day, -1, secondsSince1970(b.end));
    return back ? dateFromSeconds(*back) : b.start;
}

int RangeArithmetic::bucketSteps(Date from, Date to) const {
    const Date a = bucketOf(from).start;
    const Date b = bucketOf(to).start;
    // Count whole steps by walking the calendar from the earlier start; the
    // buckets between two dates of the histogram are a few hundred at most.
    const bool back = b < a;
    const Date lo = back ? b : a;
    const Date hi = back ? a : b;
    int steps = 0;
    for (Date at = lo; at < hi; ++steps) {
        const auto next = adding(1, at);
        // A calendar that does not move forward would keep this loop running forever; the count is
        // given up as 0 instead.
        if (!next || *next <= at) return 0;
        at = bucketOf(*next).start;
    }
    return back ? -steps : steps;
}

DayRange RangeArithmetic::snapped(Date a, Date b) const {
    const Date lo = std::min(a, b);
    const Date hi = std::max(a, b);
    const Date s = bucketOf(lo).start;
    const Date l = lastDay(hi);
    return untilToday(DayRange::spanning(s, l, calendar_));
}

std::optional<DayRange> RangeArithmetic::resizedStart(const DayRange& range, Date edge) const {
    if (bars_.empty()) return std::nullopt;
    const DateInterval endBucket = bucketOf(range.end);
    // An edge dragged past the range's end stops at the start of the end's bucket, so the two ends
    // do not swap.
    const Date s = std::min(std::max(edge, bars_.front().start), endBucket.start);
    return untilToday(DayRange::spanning(lastDay(range.end), s, calendar_));
}

std::optional<DayRange> RangeArithmetic::resizedEnd(const DayRange& range, Date edge) const {
    if (bars_.empty()) return std::nullopt;
    const DateInterval startBucket = bucketOf(range.start);
    const Date e = std::max(std::min(edge, bars_.back().end), startBucket.end);
    // The edge is an excluded end: one at the first moment of May 11 makes May 10 the last day.
    const auto back = calendar_.adding(CalendarUnit::day, -1, secondsSince1970(e));
    const Date d = back ? dateFromSeconds(*back) : startBucket.start;
    return untilToday(DayRange::spanning(d, startBucket.start, calendar_));
}

std::optional<DayRange> RangeArithmetic::shifted(const DayRange& range, int startBy, int endBy) const {
    if (bars_.empty()) return std::nullopt;
    const Date first = bars_.front().start;
    const Date sb = bucketOf(range.start).start;
    const Date eb = bucketOf(range.end).start;
    const Date lb = bucketOf(bars_.back().start).start;
    int s = startBy;
    int e = endBy;
    // Equal steps move the whole range and are cut together, which keeps its length in buckets.
    // With ten buckets and a range on indexes 2 to 4, eight steps forward are cut to 5 and give 7
    // to 9.
    if (s == e) {
        const int lower = bucketSteps(first, sb);
        const int upper = bucketSteps(eb, lb);
        s = e = std::min(upper, std::max(s, -lower));
    }
    auto ns = adding(s, sb);
    auto ne = adding(e, eb);
    if (!ns || !ne) return std::nullopt;
    const auto clamp = [&](Date d) { return std::min(std::max(d, first), lb); };
    Date nsDate = clamp(*ns);
    Date neDate = clamp(*ne);
    if (nsDate > neDate) {
        // The start gives way if it was moved, else the end: a start moved by 3 from index 2, past
        // an end on 4, stops at 4.
        if (s != 0)
            nsDate = neDate;
        else
            neDate = nsDate;
    }
    return untilToday(DayRange::spanning(bucketOf(nsDate).start, lastDay(neDate), calendar_));
}

Date RangeArithmetic::nearestEdge(Date date) const {
    const DateInterval b = bucketOf(date);
    // A date exactly halfway goes to the later edge.
    return b.end - date <= date - b.start ? b.end : b.start;
}

}  // namespace velmora
