// How old a large-file row must be to be listed.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "Model/Date.hpp"
#include "Platform/Calendar.hpp"

namespace velmora {

class LargeFileAge {
public:
    enum Value { any, months6, year1, years2 };
    static constexpr std::array<Value, 4> allCases{any, months6, year1, years2};

    constexpr LargeFileAge(Value value) : value_(value) {}  // NOLINT: an age is its case
    constexpr operator Value() const { return value_; }     // NOLINT

    // "Any age", "Older than 6 months", ...
    std::string label() const;
    // The moment a row's date must lie strictly before: 6 months, 1 or 2
    // years before `now` in the calendar; nothing for `any` or when the
    // calendar cannot say.
    std::optional<Date> cutoff(Date now, const Calendar& calendar) const;

private:
    Value value_;
};

}  // namespace velmora
