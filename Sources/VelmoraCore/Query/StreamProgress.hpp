// One progress report of a streaming query: the result so far, how many
// records were read of how many the caller expects, and whether it is the
// last report.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>

namespace velmora {

template <class Value>
struct StreamProgress {
    Value value{};
    std::int64_t read = 0;
    std::optional<std::int64_t> expected;
    bool done = false;

    // 1 when done; read / expected otherwise, never above 0.99; nothing
    // without a positive expected count.
    std::optional<double> fraction() const {
        if (done) return 1.0;
        if (!expected || *expected <= 0) return std::nullopt;
        return std::min(0.99, static_cast<double>(read) / static_cast<double>(*expected));
    }

    bool operator==(const StreamProgress&) const = default;
};

// How a streaming read is driven: the caller's expected count, the callback
// that receives reports on the querying thread, the token that cancels the
// read, and the clock that throttles reports (injected by tests).
template <class Value>
struct StreamOptions {
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    std::optional<std::int64_t> expected;
    std::function<void(const StreamProgress<Value>&)> onUpdate;
    std::stop_token stop;
    Clock now = [] { return std::chrono::steady_clock::now(); };
};

// Streaming reads check for cancellation (and maybe report) after every
// this many records, and report at most once in this interval.
struct StreamRules {
    static constexpr std::int64_t checkEvery = 1024;
    static constexpr std::chrono::milliseconds reportInterval{120};
};

}  // namespace velmora
