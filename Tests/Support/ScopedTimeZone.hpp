// The process's time zone (ICU's default, which TZ sets in a real process)
// set to one zone for the life of the object, so local dates in tests do not
// depend on the machine's zone.
#pragma once

#include <memory>

#include <unicode/timezone.h>

namespace velmora::test {

class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* id) : saved_(icu::TimeZone::createDefault()) {
        icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone(id));
    }
    ~ScopedTimeZone() { icu::TimeZone::setDefault(*saved_); }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::unique_ptr<icu::TimeZone> saved_;
};

}  // namespace velmora::test
