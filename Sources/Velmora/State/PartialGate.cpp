// The partial-report gate of an unused recompute.
#include "State/PartialGate.hpp"

namespace velmora {

bool PartialGate::admit(int finished) {
    const std::lock_guard guard(lock_);
    if (newest_ >= finished) return false;
    newest_ = finished;
    return true;
}

}  // namespace velmora
