#include "DateRange/DateBucketer.hpp"

namespace velmora {

DateBucketer::DateBucketer(const Calendar& calendar, DateBucketGranularity granularity)
    : calendar_(calendar), component_(calendarUnit(granularity)) {}

double DateBucketer::bucketStart(double moment) {
    if (lastStart_ <= moment && moment < lastEnd_) return lastStart_;
    // The bucket with the latest start at or before the moment.
    if (auto it = intervals_.upper_bound(moment); it != intervals_.begin()) {
        --it;
        if (moment < it->second) {
            lastStart_ = it->first;
            lastEnd_ = it->second;
            return lastStart_;
        }
    }
    ++calendarLookups_;
    const auto interval = calendar_.interval(component_, moment);
    if (!interval) return moment;
    // Only a bucket that holds the moment answers for others.
    if (interval->start <= moment && moment < interval->end) {
        if (intervals_.size() > maxIntervals) intervals_.clear();
        intervals_[interval->start] = interval->end;
        lastStart_ = interval->start;
        lastEnd_ = interval->end;
    }
    return interval->start;
}

}  // namespace velmora
