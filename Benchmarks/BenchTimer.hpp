// The wall time of one run of a piece of work, in milliseconds, on the
// steady clock; inside a Google Benchmark loop, also that iteration's time
// (for benchmarks registered with UseManualTime).
#pragma once

#include <chrono>
#include <utility>

#include <benchmark/benchmark.h>

namespace velmora::bench {

template <class Body>
double millisecondsOf(Body&& body) {
    const auto started = std::chrono::steady_clock::now();
    std::forward<Body>(body)();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

template <class Body>
double timedIteration(benchmark::State& state, Body&& body) {
    const double ms = millisecondsOf(std::forward<Body>(body));
    state.SetIterationTime(ms / 1000);
    return ms;
}

}  // namespace velmora::bench
