// What came back of one reclaim run, over all the paths it removed.
#pragma once

#include <cstdint>
#include <string>

#include "Ledger/Regrowth.hpp"
#include "Model/Date.hpp"
#include "Platform/Calendar.hpp"

namespace velmora {

struct RunRegrowth {
    std::string planId;
    Date cleanedAt{};
    std::int64_t cameBackBytes = 0;
    std::int64_t removedBytes = 0;

    bool isMeaningful() const { return Regrowth::isMeaningful(cameBackBytes, removedBytes); }
    // "Came back 2.1 GB since Mar 5".
    std::string line(Date now, const Calendar& calendar) const {
        return Regrowth::line(cameBackBytes, cleanedAt, now, calendar);
    }

    bool operator==(const RunRegrowth&) const = default;
};

}  // namespace velmora
