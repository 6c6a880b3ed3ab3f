// The main function of a benchmark program whose benchmarks need a Qt
// application object: the application made first, then Google Benchmark's
// own steps, which read their flags from the same arguments.
#pragma once

#include <benchmark/benchmark.h>

namespace velmora::bench {

template <class Application>
int runBenchmarksIn(int argc, char** argv) {
    Application application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace velmora::bench
