// logind announces a suspend with PrepareForSleep(true) and the resume with
// PrepareForSleep(false); only the second is a wake.
#include "Platform/WakeSignal.hpp"

#include <QDBusConnection>
#include <QObject>

namespace velmora {

namespace {

// A child of the subscriber's context: the subscription ends with it.
class PrepareForSleepReceiver : public QObject {
    Q_OBJECT

public:
    PrepareForSleepReceiver(QObject* context, std::function<void()> woke)
        : QObject(context), woke_(std::move(woke)) {}

public Q_SLOTS:
    void prepareForSleep(bool sleeping) {
        if (!sleeping && woke_) woke_();
    }

private:
    std::function<void()> woke_;
};

class LogindWakeSignal final : public WakeSignal {
public:
    void onWake(QObject* context, std::function<void()> woke) override {
        auto bus = QDBusConnection::systemBus();
        if (!bus.isConnected()) return;
        auto* receiver = new PrepareForSleepReceiver(context, std::move(woke));
        const bool connected =
            bus.connect(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"),
                        receiver, SLOT(prepareForSleep(bool)));
        if (!connected) delete receiver;
    }
};

}  // namespace

std::shared_ptr<WakeSignal> WakeSignal::system() {
    return std::make_shared<LogindWakeSignal>();
}

}  // namespace velmora

#include "WakeSignal.moc"
