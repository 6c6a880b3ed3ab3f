// What came back at one path that an earlier reclaim run removed, measured by
// a later scan, with the short texts the views show ("Came back 2.1 GB since
// Mar 5"). Small amounts are not worth showing: see isMeaningful.
#pragma once

#include <cstdint>
#include <string>

#include "Model/Date.hpp"
#include "Platform/Calendar.hpp"

namespace velmora {

struct Regrowth {
    // Decimal 1 GB, not 1 GiB.
    static constexpr std::int64_t minimumBytes = 1'000'000'000;
    static constexpr double minimumFraction = 0.1;

    std::string path;
    std::string planId;  // the run that removed it
    Date cleanedAt{};    // that run's ledger date
    std::int64_t removedBytes = 0;
    std::int64_t remainingBytes = 0;  // what stayed right after the run
    std::int64_t sizeNowBytes = 0;    // indexed at and below the path now

    // sizeNowBytes minus remainingBytes, 0 when not positive.
    std::int64_t cameBackBytes() const;
    bool isMeaningful() const { return isMeaningful(cameBackBytes(), removedBytes); }

    // At least minimumBytes came back, and at least minimumFraction of what
    // was removed (a negative removed figure counts as 0).
    static bool isMeaningful(std::int64_t cameBack, std::int64_t removed);

    // "Came back 1.5 GB since Mar 5" ("Mar 5, 2024" in another year than `now`).
    static std::string line(std::int64_t cameBack, Date since, Date now, const Calendar& calendar);
    std::string line(Date now, const Calendar& calendar) const {
        return line(cameBackBytes(), cleanedAt, now, calendar);
    }
    // "Came back 1.5 GB".
    static std::string shortText(std::int64_t bytes);

    // "999 B", "1.0 KB", "10 KB", "12 GB", "2000 TB": decimal units up to TB,
    // one decimal below 10, always a full stop whatever the language.
    static std::string size(std::int64_t bytes);
    // "Mar 5", or "Mar 5, 2024" when the date is in another year of the
    // calendar than `now`; English month names in every language.
    static std::string day(Date date, Date now, const Calendar& calendar);

    bool operator==(const Regrowth&) const = default;
};

}  // namespace velmora
