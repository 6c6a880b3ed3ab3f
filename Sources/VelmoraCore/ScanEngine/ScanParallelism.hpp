// How a root is walked: by at most `maxTasks` tasks at a time, which start
// with its top-level folders and share the folders below them, or the whole
// root in one walker call.
#pragma once

namespace velmora {

struct ScanParallelism {
    enum class Mode { parallel, sequential };

    Mode mode = Mode::parallel;
    int maxTasks = 8;  // only for parallel; at least 1

    static constexpr ScanParallelism parallel(int maxTasks) { return {Mode::parallel, maxTasks}; }
    static constexpr ScanParallelism sequential() { return {Mode::sequential, 0}; }
    // What every caller passes unless it asks for a sequential walk.
    static constexpr ScanParallelism automatic() { return parallel(8); }

    bool isSequential() const { return mode == Mode::sequential; }
    bool operator==(const ScanParallelism&) const = default;
};

}  // namespace velmora
