// Holds a program at one point between two of its steps, so that a test acts
// there with nothing left to timing: the program's first look at a path in
// `folder` (a stat call on an absolute path) made once `due()` says true
// waits there until release(). Every other stat call goes on at once.
//
// A seccomp filter sends the program's stat calls to this object, which lets
// each one carry on (BackgroundProgram installs the filter in its child right
// before the program starts). The filter stays for the program's life, so the
// gate must outlive the program's run.
#pragma once

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace velmora::test {

class StatGate {
public:
    StatGate(std::filesystem::path folder, std::function<bool()> due);
    ~StatGate();
    StatGate(const StatGate&) = delete;
    StatGate& operator=(const StatGate&) = delete;

    // In a child between fork and exec (async-signal-safe calls only):
    // installs the filter and sends its listener over `socket`. False when
    // the kernel refuses the filter.
    static bool installIn(int socket) noexcept;
    // In the parent: takes the listener from `socket` and starts answering;
    // false when none came.
    bool watch(int socket);

    // Whether the program's stat calls reach the gate.
    bool available() const { return listener_ >= 0; }
    // Waits until the program is held at the gate (true), or until it ended
    // without coming to it, or a minute passed (false).
    bool holds();
    // Lets the held call go on; the gate holds nothing more.
    void release();

private:
    void serve();
    bool shouldHold(int pid, unsigned long long pathAddress);

    std::string folder_;
    std::function<bool()> due_;
    int listener_ = -1;
    int stop_ = -1;
    bool used_ = false;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool held_ = false;
    bool released_ = false;
    bool ended_ = false;
    std::thread server_;
};

// The skip message of a test whose program could not be held.
inline constexpr const char* noStatGate =
    "the kernel refuses a seccomp filter with a listener here (SECCOMP_FILTER_FLAG_NEW_LISTENER)";

}  // namespace velmora::test
