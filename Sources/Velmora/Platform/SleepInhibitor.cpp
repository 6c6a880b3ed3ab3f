// logind's inhibitor lock: Inhibit() hands back a file descriptor, and the
// lock lasts until that descriptor is closed.
#include "Platform/SleepInhibitor.hpp"

#include <unistd.h>

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QDBusUnixFileDescriptor>

namespace velmora {

namespace {

class DescriptorHold : public SleepInhibitor::Hold {
public:
    explicit DescriptorHold(int fd) : fd_(fd) {}
    ~DescriptorHold() override { ::close(fd_); }

private:
    int fd_;
};

class LogindInhibitor : public SleepInhibitor {
public:
    std::unique_ptr<Hold> begin(const std::string& reason) override {
        auto bus = QDBusConnection::systemBus();
        if (!bus.isConnected()) return nullptr;
        QDBusInterface manager(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                               QStringLiteral("org.freedesktop.login1.Manager"), bus);
        if (!manager.isValid()) return nullptr;
        const QDBusReply<QDBusUnixFileDescriptor> reply =
            manager.call(QStringLiteral("Inhibit"), QStringLiteral("sleep:idle"), QStringLiteral("Velmora"),
                         QString::fromStdString(reason), QStringLiteral("block"));
        if (!reply.isValid() || !reply.value().isValid()) return nullptr;
        // The reply's descriptor closes with the reply; keep a copy of our own.
        const int fd = ::dup(reply.value().fileDescriptor());
        if (fd < 0) return nullptr;
        return std::make_unique<DescriptorHold>(fd);
    }
};

}  // namespace

std::shared_ptr<SleepInhibitor> SleepInhibitor::system() { return std::make_shared<LogindInhibitor>(); }

}  // namespace velmora
