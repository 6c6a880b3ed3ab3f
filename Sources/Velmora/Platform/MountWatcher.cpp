// The mount table's change notice.
#include "Platform/MountWatcher.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <array>

#include <QSocketNotifier>

namespace velmora {

MountWatcher::MountWatcher(std::function<void()> changed, QObject* parent)
    : QObject(parent), changed_(std::move(changed)) {
    fd_ = ::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) return;
    drain();
    // POLLPRI reaches a socket notifier as its exception event.
    notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Exception, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        drain();
        if (changed_) changed_();
    });
}

MountWatcher::~MountWatcher() {
    delete notifier_;
    if (fd_ >= 0) ::close(fd_);
}

// Reading the table to its end from the start re-arms the notice.
void MountWatcher::drain() {
    std::array<char, 16384> buffer{};
    ::lseek(fd_, 0, SEEK_SET);
    while (::read(fd_, buffer.data(), buffer.size()) > 0) {
    }
}

}  // namespace velmora
