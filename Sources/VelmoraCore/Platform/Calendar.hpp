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

    // A moment read back as the calendar's fields; `year` is the proleptic
    // year (0 is 1 BC), `month` and `day` count from 1.
    struct Components {
        int year = 0;
        int month = 0;
        int day = 0;
        int hour = 0;
        int minute = 0;
        int second = 0;
        bool operator==(const Components&) const = default;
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
    // The first moment of the day with these numbers. Numbers out of range
    // roll over (February 30 is March 1 or 2): callers that want only real
    // days compare `components` of the result. Nothing when it cannot.
    std::optional<double> makeDate(int year, int month, int day) const;
    // The fields of the moment in the calendar's time zone.
    std::optional<Components> components(double moment) const;
    // Whole calendar days from the day of `from` to the day of `to`.
    std::int64_t daysBetween(double from, double to) const;

private:
    std::string timeZoneId_;
    int firstWeekday_;
    mutable std::mutex lock_;
    std::unique_ptr<icu::Calendar> calendar_;
};

}  // namespace velmora
