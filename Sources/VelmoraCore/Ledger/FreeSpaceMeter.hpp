// Measures the free space a reclaim run gives back: a reading before the run,
// one right after it, and a settle loop that reads again while the space
// released in the background still rises. A plain value over two injected
// functions, a reader and a sleeper; it keeps no state between calls and
// never throws. The system meter reads the volume that holds the home folder,
// whatever volume the reclaimed items were on.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>

#include "Ledger/FreeSpaceMeasurement.hpp"
#include "Ledger/FreeSpaceReading.hpp"

namespace velmora {

struct FreeSpaceMeter {
    // Takes one reading; absent when it fails. Safe to call from any thread.
    using Reader = std::function<std::optional<FreeSpaceReading>()>;
    // Waits the given seconds; returns early once the token asks to stop.
    using Sleeper = std::function<void(double seconds, std::stop_token cancel)>;

    static constexpr double settleDelay = 5.0;       // before the first settle reading
    static constexpr double followUpInterval = 2.5;  // before each follow-up reading
    static constexpr int maxFollowUps = 6;           // follow-up readings in one settle
    static constexpr std::int64_t stableBytes =
        100'000'000;  // decimal 100 MB: a rise this small ends the loop

    Reader reader;
    Sleeper sleeper;

    explicit FreeSpaceMeter(Reader read = systemReader(), Sleeper sleep = systemSleeper());

    // The shared meter with the system reader and sleeper.
    static const FreeSpaceMeter& system();
    // Reads the volume that holds the home folder.
    static Reader systemReader();
    // Waits on the clock (a negative time counts as none), or until cancelled.
    static Sleeper systemSleeper();

    std::optional<FreeSpaceReading> read() const;

    // The measurement with `after` set to a fresh reading, or to a copy of
    // `before` when the reading fails (a failed reading counts as no change).
    FreeSpaceMeasurement finish(FreeSpaceMeasurement measurement) const;

    // The measurement with `settled` filled in: after settleDelay a reading,
    // then up to maxFollowUps more, followUpInterval apart, while each rises
    // by more than stableBytes over the one before it. `settled` is the last
    // reading that succeeded. A stop request is noticed after each wait and
    // ends the loop with the last good reading. Takes `after` first when it
    // is missing.
    FreeSpaceMeasurement settle(FreeSpaceMeasurement measurement, std::stop_token cancel = {}) const;
};

}  // namespace velmora
