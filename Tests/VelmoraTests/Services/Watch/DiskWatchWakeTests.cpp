// The wake signal for real: under a session bus of its own, the suite points
// the system bus at that bus before anything asks for it, and a fake login
// manager announces a resume there. Twenty seconds later (on the test clock)
// the watch stores a wake sample; the announcement of a suspend adds nothing.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QTest>

#include "AppTestRegistry.hpp"
#include "DiskWatchWorld.hpp"
#include "SessionSystemBus.hpp"

namespace velmora::test {

namespace {

using namespace std::chrono_literals;

// logind's manager object as far as PrepareForSleep goes.
class FakeLoginManager {
public:
    FakeLoginManager()
        : bus_(QDBusConnection::connectToBus(QDBusConnection::SystemBus, QStringLiteral("fake-logind"))) {}
    ~FakeLoginManager() { QDBusConnection::disconnectFromBus(QStringLiteral("fake-logind")); }

    bool claim() {
        return bus_.isConnected() && bus_.registerService(QStringLiteral("org.freedesktop.login1"));
    }
    bool prepareForSleep(bool sleeping) {
        auto signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/login1"),
                                                 QStringLiteral("org.freedesktop.login1.Manager"),
                                                 QStringLiteral("PrepareForSleep"));
        signal << sleeping;
        return bus_.send(signal);
    }

private:
    QDBusConnection bus_;
};

}  // namespace

class DiskWatchWakeTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY2(useSessionBusAsSystemBus(), "the suite runs under dbus-run-session"); }

    void aResumeSamplesTwentySecondsLater() {
        FakeLoginManager logind;
        QVERIFY(logind.claim());
        DiskWatchWorld world([](DiskWatchWorld& w) { w.wakeSignal = WakeSignal::system(); });
        auto& watch = world.watch();
        watch.start(*world.state);
        world.settle();
        QCOMPARE(world.clock.alive(), std::size_t(1));
        QVERIFY(logind.prepareForSleep(true));
        QVERIFY(logind.prepareForSleep(false));
        // The resume's 20 s delay joins the timer once the signal arrives.
        QTRY_COMPARE_WITH_TIMEOUT(world.clock.alive(), std::size_t(2), 30000);
        world.advance(19s);
        QCOMPARE(world.sources(), std::vector<VolumeSampleSource>{VolumeSampleSource::launch});
        world.advance(1s);
        QCOMPARE(world.sources(),
                 (std::vector<VolumeSampleSource>{VolumeSampleSource::launch, VolumeSampleSource::wake}));
        QCOMPARE(world.clock.alive(), std::size_t(1));
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("DiskWatchWake", velmora::test::DiskWatchWakeTests)

#include "DiskWatchWakeTests.moc"
