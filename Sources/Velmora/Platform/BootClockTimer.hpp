// A single-shot timer on the clock that keeps counting while the computer
// sleeps: a timerfd on CLOCK_BOOTTIME watched on the owner's thread. A wait
// that a suspend interrupts ends on time after the wake, not that much later.
// Where the timerfd cannot be made it falls back to an ordinary timer, whose
// wait stands still while the computer sleeps.
#pragma once

#include <chrono>
#include <functional>

#include <QObject>

class QSocketNotifier;
class QTimer;

namespace velmora {

class BootClockTimer final : public QObject {
public:
    // Starts at once; `call` runs once on this object's thread, unless the
    // timer is destroyed first.
    BootClockTimer(std::chrono::milliseconds delay, std::function<void()> call, QObject* parent = nullptr);
    ~BootClockTimer() override;
    BootClockTimer(const BootClockTimer&) = delete;
    BootClockTimer& operator=(const BootClockTimer&) = delete;

    // The call will not run. For a timer that may be inside its own call,
    // cancel it and delete it later.
    void cancel();

    // Whether the wait runs on the boot clock (false for the fallback).
    bool countsSleep() const { return fd_ >= 0; }

private:
    void fire();

    std::function<void()> call_;
    int fd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    QTimer* fallback_ = nullptr;
};

}  // namespace velmora
