// The timerfd behind the boot-clock timer.
#include "Platform/BootClockTimer.hpp"

#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

#include <QSocketNotifier>
#include <QTimer>

namespace velmora {

namespace {

int armedTimer(std::chrono::milliseconds delay) {
    const int fd = ::timerfd_create(CLOCK_BOOTTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (fd < 0) return -1;
    // A zero expiry would disarm the timer: the shortest wait is 1 ns.
    const auto wait = std::chrono::nanoseconds(std::max(delay, std::chrono::milliseconds(0)));
    itimerspec spec{};
    spec.it_value.tv_sec = static_cast<time_t>(wait.count() / 1'000'000'000);
    spec.it_value.tv_nsec = static_cast<long>(wait.count() % 1'000'000'000);
    if (spec.it_value.tv_sec == 0 && spec.it_value.tv_nsec == 0) spec.it_value.tv_nsec = 1;
    if (::timerfd_settime(fd, 0, &spec, nullptr) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

BootClockTimer::BootClockTimer(std::chrono::milliseconds delay, std::function<void()> call, QObject* parent)
    : QObject(parent), call_(std::move(call)), fd_(armedTimer(delay)) {
    if (fd_ >= 0) {
        notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, [this] {
            std::uint64_t expirations = 0;
            // EAGAIN: woken without an expiry; keep waiting.
            if (::read(fd_, &expirations, sizeof expirations) != sizeof expirations) return;
            fire();
        });
        return;
    }
    fallback_ = new QTimer(this);
    fallback_->setSingleShot(true);
    connect(fallback_, &QTimer::timeout, this, [this] { fire(); });
    fallback_->start(delay);
}

BootClockTimer::~BootClockTimer() {
    delete notifier_;
    if (fd_ >= 0) ::close(fd_);
}

void BootClockTimer::cancel() {
    call_ = nullptr;
    if (notifier_) notifier_->setEnabled(false);
    if (fallback_) fallback_->stop();
}

void BootClockTimer::fire() {
    if (notifier_) notifier_->setEnabled(false);
    if (!call_) return;
    // The call may destroy this timer: it runs last, from a moved copy.
    auto call = std::move(call_);
    call_ = nullptr;
    call();
}

}  // namespace velmora
