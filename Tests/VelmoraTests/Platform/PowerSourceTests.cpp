// The power source for real: under a session bus of its own, the suite points
// the system bus at that bus before anything asks for it, and fake UPower and
// power-profiles services (each on a connection of its own) answer there.
#include <memory>
#include <vector>

#include <QDBusConnection>
#include <QTest>
#include <QThread>

#include "AppTestRegistry.hpp"
#include "Platform/PowerSource.hpp"
#include "SessionSystemBus.hpp"

namespace velmora::test {

namespace {

class FakeUPower : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.UPower")
    Q_PROPERTY(bool OnBattery READ onBattery)

public:
    explicit FakeUPower(bool onBattery) : onBattery_(onBattery) {}
    bool onBattery() const { return onBattery_; }

private:
    bool onBattery_;
};

class FakeProfiles : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.UPower.PowerProfiles")
    Q_PROPERTY(QString ActiveProfile READ activeProfile)

public:
    explicit FakeProfiles(QString profile) : profile_(std::move(profile)) {}
    QString activeProfile() const { return profile_; }

private:
    QString profile_;
};

class FakeLegacyProfiles : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "net.hadess.PowerProfiles")
    Q_PROPERTY(QString ActiveProfile READ activeProfile)

public:
    explicit FakeLegacyProfiles(QString profile) : profile_(std::move(profile)) {}
    QString activeProfile() const { return profile_; }

private:
    QString profile_;
};

// The fakes answer on a thread of their own: the power source's calls block
// the test's thread until the answer comes.
class ServerThread {
public:
    ServerThread() { thread_.start(); }
    ~ServerThread() {
        thread_.quit();
        thread_.wait();
    }
    template <typename Fake>
    Fake* adopt(std::unique_ptr<Fake> fake) {
        fake->moveToThread(&thread_);
        auto* raw = fake.get();
        fakes_.push_back(std::move(fake));
        return raw;
    }

private:
    QThread thread_;
    // Deleted after the thread ended.
    std::vector<std::unique_ptr<QObject>> fakes_;
};

// One service on a connection of its own, gone with this object. The object
// is unregistered here, on this thread: a connection closed with the object
// still registered lets the bus's own thread reach the object later, after
// its server thread has deleted it.
class Served {
public:
    Served(const QString& connection, const QString& service, const QString& path, QObject* object)
        : name_(connection),
          service_(service),
          path_(path),
          bus_(QDBusConnection::connectToBus(QDBusConnection::SystemBus, connection)),
          claimed_(bus_.registerObject(path, object, QDBusConnection::ExportAllProperties) &&
                   bus_.registerService(service)) {}
    ~Served() {
        bus_.unregisterService(service_);
        bus_.unregisterObject(path_);
        QDBusConnection::disconnectFromBus(name_);
    }
    bool claimed() const { return claimed_; }

private:
    QString name_;
    QString service_;
    QString path_;
    QDBusConnection bus_;
    bool claimed_;
};

}  // namespace

class PowerSourceTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY2(useSessionBusAsSystemBus(), "the suite runs under dbus-run-session"); }

    void withoutServicesNeither() {
        const auto power = PowerSource::system();
        QVERIFY(!power->isOnBattery());
        QVERIFY(!power->isLowPowerMode());
    }

    void upowerSaysOnBattery() {
        for (const bool battery : {true, false}) {
            ServerThread server;
            auto* upower = server.adopt(std::make_unique<FakeUPower>(battery));
            Served served(QStringLiteral("fake-upower"), QStringLiteral("org.freedesktop.UPower"),
                          QStringLiteral("/org/freedesktop/UPower"), upower);
            QVERIFY(served.claimed());
            QCOMPARE(PowerSource::system()->isOnBattery(), battery);
            QVERIFY(!PowerSource::system()->isLowPowerMode());
        }
    }

    void powerSaverUnderEitherName() {
        for (const auto& profile : {QStringLiteral("power-saver"), QStringLiteral("balanced")}) {
            {
                ServerThread server;
                auto* profiles = server.adopt(std::make_unique<FakeProfiles>(profile));
                Served served(QStringLiteral("fake-profiles"),
                              QStringLiteral("org.freedesktop.UPower.PowerProfiles"),
                              QStringLiteral("/org/freedesktop/UPower/PowerProfiles"), profiles);
                QVERIFY(served.claimed());
                QCOMPARE(PowerSource::system()->isLowPowerMode(), profile == QStringLiteral("power-saver"));
            }
            {
                ServerThread server;
                auto* profiles = server.adopt(std::make_unique<FakeLegacyProfiles>(profile));
                Served served(QStringLiteral("fake-hadess"), QStringLiteral("net.hadess.PowerProfiles"),
                              QStringLiteral("/net/hadess/PowerProfiles"), profiles);
                QVERIFY(served.claimed());
                QCOMPARE(PowerSource::system()->isLowPowerMode(), profile == QStringLiteral("power-saver"));
            }
        }
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("PowerSource", velmora::test::PowerSourceTests)

#include "PowerSourceTests.moc"
