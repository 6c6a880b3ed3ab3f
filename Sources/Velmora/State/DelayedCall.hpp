// A call that runs once after a delay on the main thread, unless its handle
// is destroyed first. The application schedules it with a timer; tests
// schedule it on a clock of their own.
#pragma once

#include <chrono>
#include <functional>
#include <memory>

class QObject;

namespace velmora {

class DelayedCall {
public:
    using Schedule = std::function<std::unique_ptr<DelayedCall>(std::chrono::milliseconds, std::function<void()>)>;

    virtual ~DelayedCall() = default;

    // A single-shot timer of the context's thread; destroying the handle stops it.
    static std::unique_ptr<DelayedCall> timer(QObject* context, std::chrono::milliseconds delay,
                                              std::function<void()> call);
    // The same on the clock that keeps counting while the computer sleeps.
    static std::unique_ptr<DelayedCall> bootTimer(QObject* context, std::chrono::milliseconds delay,
                                                  std::function<void()> call);
};

}  // namespace velmora
