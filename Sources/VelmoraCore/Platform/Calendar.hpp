// The user's calendar for the date questions: always Gregorian (proleptic,
// also before 1582), in one time zone, with weeks that begin on one weekday.
// `system()` takes the user's time zone and the first weekday of the user's
// locale; tests build one with fixed values. Moments are seconds since 1970.
// One object may be used from several threads (calls are serialised).
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class Calendar;
U_NAMESPACE_END

namespace velmora {

enum class CalendarUnit { day, weekOfYear, month, year };

class Calendar {
public:
    struct Interval {
        double start = 0;  // included
        double end = 0;    // excluded: the start of the next unit
        bool operator==(const Interval&) const = default;
    };

    // `timeZoneId` is an IANA name such as "Europe/Berlin" (an unknown name
    // gives UTC); `firstWeekday` counts from 1 = Sunday to 7 = Saturday.
    Calendar(const std::string& timeZoneId, int firstWeekday);
    Calendar(const Calendar& other);
    Calendar& operator=(const Calendar&) = delete;
    ~Calendar();

    static Calendar system();

    const std::string& timeZoneId() const { return timeZoneId_; }
    int firstWeekday() const { return firstWeekday_; }

    // The day, week or month (or year) that holds the moment; nothing when
    // the calendar cannot place it.
    std::optional<Interval> interval(CalendarUnit unit, double moment) const;
    // The first moment of the day that holds the moment (the moment itself
    // when the calendar cannot place it).
    double startOfDay(double moment) const;
    // The moment moved by whole units in the calendar (a month from January
    // 31 gives the last day of February); nothing when it cannot.
    std::optional<double> adding(CalendarUnit unit, int amount, double moment) const;
    // The year, month (1 to 12) and day of the month that hold the moment;
    // nothing when the calendar cannot place it.
    struct CivilDate {
        std::int64_t year = 0;
        int month = 1;
        int day = 1;
        bool operator==(const CivilDate&) const = default;
    };
    std::optional<CivilDate> civilDate(double moment) const;
    // Whole calendar days from the day of `from` to the day of `to`.
    std::int64_t daysBetween(double from, double to) const;

private:
    std::string timeZoneId_;
    int firstWeekday_;
    mutable std::mutex lock_;
    std::unique_ptr<icu::Calendar> calendar_;
};

}  // namespace velmora
