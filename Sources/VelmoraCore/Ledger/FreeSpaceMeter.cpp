/*
 * Takes free-space readings through an injected reader and paces them through an injected sleeper.
 * finish fills in the reading right after a run, and settle then repeats readings until the rise
 * levels off, the follow-ups run out, a reading fails or a stop is requested. Both work on a copy
 * of the measurement and return it, so the caller must keep the result.
 */
#include "Ledger/FreeSpaceMeter.hpp"

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "Platform/HomeFolder.hpp"

namespace velmora {

FreeSpaceMeter::FreeSpaceMeter(Reader read, Sleeper sleep)
    : reader(std::move(read)), sleeper(std::move(sleep)) {}

const FreeSpaceMeter& FreeSpaceMeter::system() {
    static const FreeSpaceMeter meter;
    return meter;
}

FreeSpaceMeter::Reader FreeSpaceMeter::systemReader() {
    // The home folder's volume, not "/": with a separate /home partition the
    // root volume would not see any space the run gave back.
    return [] { return FreeSpaceReading::current(HomeFolder::path()); };
}

FreeSpaceMeter::Sleeper FreeSpaceMeter::systemSleeper() {
    return [](double seconds, std::stop_token cancel) {
        // Written as a negation so that NaN also returns at once.
        if (!(seconds > 0)) return;
        std::mutex lock;
        std::condition_variable_any wake;
        std::unique_lock held(lock);
        const auto duration = std::chrono::nanoseconds(static_cast<long long>(seconds * 1e9));
        // Nothing notifies this condition and the predicate stays false, so only the timeout or
        // the stop token ends the wait; a spurious wakeup does not.
        wake.wait_for(held, cancel, duration, [] { return false; });
    };
}

std::optional<FreeSpaceReading> FreeSpaceMeter::read() const {
    return reader ? reader() : std::nullopt;
}

FreeSpaceMeasurement FreeSpaceMeter::finish(FreeSpaceMeasurement measurement) const {
    measurement.after = read().value_or(measurement.before);
    return measurement;
}

FreeSpaceMeasurement FreeSpaceMeter::settle(FreeSpaceMeasurement measurement, std::stop_token cancel) const {
    const auto wait = [&](double seconds) {
        if (sleeper) sleeper(seconds, cancel);
        return !cancel.stop_requested();
    };
    if (!measurement.after) measurement.after = read().value_or(measurement.before);
    // Settling a measurement again compares with its earlier settled reading instead of the one
    // taken right after the run.
    const FreeSpaceReading previous = measurement.settled ? *measurement.settled : *measurement.after;

    if (!wait(settleDelay)) {
        measurement.settled = previous;
        return measurement;
    }
    auto reading = read();
    if (!reading) {
        measurement.settled = previous;
        return measurement;
    }
    FreeSpaceReading current = *reading;
    // A fall counts as no rise: each step compares two consecutive readings.
    std::int64_t rise = current.availableBytes - previous.availableBytes;
    // With stableBytes at 100 MB, a first rise of 500 MB leads to a follow-up; if that one rises
    // by 50 MB the loop ends and its reading is kept. At most 1 + 6 readings are taken, with waits
    // of 5 + 6 * 2.5 = 20 seconds.
    for (int followUps = 0; rise > stableBytes && followUps < maxFollowUps; ++followUps) {
        if (!wait(followUpInterval)) break;
        auto next = read();
        if (!next) break;
        rise = next->availableBytes - current.availableBytes;
        current = *next;
    }
    measurement.settled = current;
    return measurement;
}

}  // namespace velmora
