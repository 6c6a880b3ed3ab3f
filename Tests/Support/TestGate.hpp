// A gate worker threads wait at until the test opens it, counting the threads
// that reached it. Every wait gives up after a long while, so that a fault
// fails the test that waits instead of hanging the suite.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace velmora::test {

class TestGate {
public:
    static constexpr std::chrono::seconds patience{60};

    // Lets every waiting and later thread through.
    void open();
    // Waits until the gate is open: false when it gave up.
    bool pass();
    // Waits until `count` threads reached the gate: false when it gave up.
    bool reached(int count = 1);
    bool isOpen();

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
    int arrivals_ = 0;
};

}  // namespace velmora::test
