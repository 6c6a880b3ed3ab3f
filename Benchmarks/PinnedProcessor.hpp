// Keeps the calling thread on the processor it runs on while the object
// lives, and gives it back its former set of processors afterwards. A child
// process the thread starts meanwhile inherits the pin, so that our run and a
// peer's run alternated with it are timed on the same processor: on a shared
// or virtual machine one processor may run the same work up to twice as slowly
// as another at the same moment, and a pair split across two of them measures
// the processors rather than the programs. Without a pin (the calls fail) the
// thread runs where the scheduler puts it.
#pragma once

#include <sched.h>

namespace velmora {

class PinnedProcessor {
public:
    PinnedProcessor() {
        if (sched_getaffinity(0, sizeof(former_), &former_) != 0) return;
        const int processor = sched_getcpu();
        if (processor < 0) return;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(processor, &one);
        pinned_ = sched_setaffinity(0, sizeof(one), &one) == 0;
    }
    ~PinnedProcessor() {
        if (pinned_) sched_setaffinity(0, sizeof(former_), &former_);
    }
    PinnedProcessor(const PinnedProcessor&) = delete;
    PinnedProcessor& operator=(const PinnedProcessor&) = delete;

private:
    cpu_set_t former_{};
    bool pinned_ = false;
};

}  // namespace velmora
