// The timer form of a delayed call.
#include "State/DelayedCall.hpp"

#include <QPointer>
#include <QTimer>

#include "Platform/BootClockTimer.hpp"

namespace velmora {

namespace {

class TimerCall final : public DelayedCall {
public:
    TimerCall(QObject* context, std::chrono::milliseconds delay, std::function<void()> call) : timer_(new QTimer(context)) {
        timer_->setSingleShot(true);
        // With the timer as the receiver, the call runs in the timer's thread and the connection
        // ends when the timer is deleted.
        QObject::connect(timer_, &QTimer::timeout, timer_, std::move(call));
        timer_->start(delay);
    }
    // Deleting a running timer stops it, so a call that has not yet run never does.
    ~TimerCall() override { delete timer_; }

private:
    QTimer* timer_;
};

class BootClockCall final : public DelayedCall {
public:
    BootClockCall(QObject* context, std::chrono::milliseconds delay, std::function<void()> call)
        : timer_(new BootClockTimer(delay, std::move(call), context)) {}
    // The handle may go inside the timer's own call.
    ~BootClockCall() override {
        // The context is given to the timer as well; the QPointer reads null if the timer was
        // deleted before this handle.
        if (!timer_) return;
        // Cancelling takes effect at once, while deleteLater leaves the object alive until control
        // is back in the event loop, so a timer still inside its own call is not freed under it.
        timer_->cancel();
        timer_->deleteLater();
    }

private:
    QPointer<BootClockTimer> timer_;
};

}  // namespace

std::unique_ptr<DelayedCall> DelayedCall::bootTimer(QObject* context, std::chrono::milliseconds delay,
                                                    std::function<void()> call) {
    return std::make_unique<BootClockCall>(context, delay, std::move(call));
}

std::unique_ptr<DelayedCall> DelayedCall::timer(QObject* context, std::chrono::milliseconds delay,
                                                std::function<void()> call) {
    return std::make_unique<TimerCall>(context, delay, std::move(call));
}

}  // namespace velmora
