/*
 * Counts admitted tool calls under one mutex; a refused call leaves the count unchanged.
 */
#include "Features/Ask/AskRecorder.hpp"

namespace velmora {

bool AskRecorder::admit() {
    std::lock_guard guard(lock_);
    if (calls_ >= limit_) return false;
    ++calls_;
    return true;
}

int AskRecorder::calls() const {
    std::lock_guard guard(lock_);
    return calls_;
}

}  // namespace velmora
