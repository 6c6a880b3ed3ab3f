// The gate a recompute's partial reports pass on the engine's threads: only a
// report with more finished collectors than every report let through before
// is scheduled for the main thread, so an older one never follows a newer one.
#pragma once

#include <mutex>

namespace velmora {

class PartialGate {
public:
    // True when `finished` is above every count let through so far; it then
    // becomes the newest. Safe to call from several threads at once.
    bool admit(int finished);

private:
    std::mutex lock_;
    int newest_ = 0;
};

}  // namespace velmora
