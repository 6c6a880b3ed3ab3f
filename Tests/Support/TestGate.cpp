/*
 * Keeps an open flag and an arrival count under one mutex and announces each change on one
 * condition variable, so workers in pass() and a test in reached() wake each other.
 */
#include "TestGate.hpp"

namespace velmora::test {

void TestGate::open() {
    {
        std::lock_guard lock(mutex_);
        open_ = true;
    }
    changed_.notify_all();
}

bool TestGate::pass() {
    std::unique_lock lock(mutex_);
    ++arrivals_;
    changed_.notify_all();
    return changed_.wait_for(lock, patience, [&] { return open_; });
}

bool TestGate::reached(int count) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, patience, [&] { return arrivals_ >= count; });
}

bool TestGate::isOpen() {
    std::lock_guard lock(mutex_);
    return open_;
}

}  // namespace velmora::test
