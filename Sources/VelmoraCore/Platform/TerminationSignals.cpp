#include "Platform/TerminationSignals.hpp"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <system_error>

namespace velmora {

namespace {

// SIGHUP comes when the terminal that ran the command goes away.
constexpr std::array<int, 3> kSignals{SIGINT, SIGTERM, SIGHUP};

// The write end of the live watch's pipe; -1 when no watch lives. Read by the
// handler, so it must be lock-free.
std::atomic<int> handlerPipe{-1};
static_assert(std::atomic<int>::is_always_lock_free);

struct sigaction previous[kSignals.size()];

// Only async-signal-safe calls: one write of one byte, errno kept.
void handleSignal(int signal) {
    const int saved = errno;
    const int fd = handlerPipe.load();
    if (fd >= 0) {
        const auto byte = static_cast<unsigned char>(signal);
        [[maybe_unused]] const auto written = ::write(fd, &byte, 1);
    }
    errno = saved;
}

// A byte the watcher reads as "stop watching" (no signal has number 0).
constexpr unsigned char kStop = 0;

}  // namespace

TerminationSignals::TerminationSignals(std::function<void(int signal)> onSignal) : onSignal_(std::move(onSignal)) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category(), "pipe2");
    readEnd_ = FileDescriptor(fds[0]);
    writeEnd_ = FileDescriptor(fds[1]);
    handlerPipe.store(writeEnd_.get());

    struct sigaction action {};
    action.sa_handler = &handleSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls of the walk and the index carry on.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        if (::sigaction(kSignals[i], &action, &previous[i]) != 0) {
            const int error = errno;
            for (std::size_t j = 0; j < i; ++j) ::sigaction(kSignals[j], &previous[j], nullptr);
            handlerPipe.store(-1);
            throw std::system_error(error, std::generic_category(), "sigaction");
        }
        // A hang-up that was ignored (nohup) stays ignored.
        if (kSignals[i] == SIGHUP && previous[i].sa_handler == SIG_IGN)
            ::sigaction(SIGHUP, &previous[i], nullptr);
    }
    watcher_ = std::jthread([this] { watch(); });
}

TerminationSignals::~TerminationSignals() {
    for (std::size_t i = 0; i < kSignals.size(); ++i) ::sigaction(kSignals[i], &previous[i], nullptr);
    handlerPipe.store(-1);
    [[maybe_unused]] const auto written = ::write(writeEnd_.get(), &kStop, 1);
    if (watcher_.joinable()) watcher_.join();
}

std::optional<int> TerminationSignals::caught() const {
    const int signal = first_.load();
    if (signal == 0) return std::nullopt;
    return signal;
}

void TerminationSignals::watch() {
    for (;;) {
        unsigned char byte = 0;
        const auto n = ::read(readEnd_.get(), &byte, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0 || byte == kStop) return;
        const int signal = byte;
        int expected = 0;
        first_.compare_exchange_strong(expected, signal);
        if (onSignal_) onSignal_(signal);
    }
}

}  // namespace velmora
