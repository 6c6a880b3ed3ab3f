#include "DateRange/DateBucketer.hpp"

#include <cmath>

namespace velmora {

DateBucketer::DateBucketer(const Calendar& calendar, DateBucketGranularity granularity)
    : calendar_(calendar), component_(calendarUnit(granularity)) {}

double DateBucketer::bucketStart(double moment) {
    if (lastStart_ <= moment && moment < lastEnd_) return lastStart_;
    const auto slot = static_cast<std::int64_t>(std::floor(moment / slotSeconds));
    if (const auto it = slots_.find(slot); it != slots_.end()) {
        const auto [start, end] = it->second;
        if (start <= moment && moment < end) {
            lastStart_ = start;
            lastEnd_ = end;
            return start;
        }
    }
    ++calendarLookups_;
    const auto interval = calendar_.interval(component_, moment);
    if (!interval) return moment;
    if (slots_.size() > maxSlots) slots_.clear();
    slots_[slot] = {interval->start, interval->end};
    lastStart_ = interval->start;
    lastEnd_ = interval->end;
    return interval->start;
}

}  // namespace velmora
