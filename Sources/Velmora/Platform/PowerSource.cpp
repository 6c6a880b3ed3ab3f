// UPower and power-profiles-daemon over the system bus, asked each time
// (the answers change while the application runs), each call bounded.
#include "Platform/PowerSource.hpp"

#include <optional>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>

namespace velmora {

namespace {

constexpr int callTimeoutMs = 1000;

// One property through org.freedesktop.DBus.Properties.Get; none when the
// service is missing, refuses or does not answer in time.
std::optional<QVariant> property(const QString& service, const QString& path, const QString& interfaceName,
                                 const QString& name) {
    auto bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) return std::nullopt;
    auto call = QDBusMessage::createMethodCall(
        service, path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    call << interfaceName << name;
    const auto reply = bus.call(call, QDBus::Block, callTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return std::nullopt;
    return reply.arguments().first().value<QDBusVariant>().variant();
}

class SystemPowerSource final : public PowerSource {
public:
    bool isOnBattery() const override {
        const auto value =
            property(QStringLiteral("org.freedesktop.UPower"), QStringLiteral("/org/freedesktop/UPower"),
                     QStringLiteral("org.freedesktop.UPower"), QStringLiteral("OnBattery"));
        return value && value->typeId() == QMetaType::Bool && value->toBool();
    }

    bool isLowPowerMode() const override {
        // The daemon's current name first, then the one it had before.
        for (const auto& name : {QStringLiteral("org.freedesktop.UPower.PowerProfiles"),
                                 QStringLiteral("net.hadess.PowerProfiles")}) {
            QString path = QLatin1Char('/') + name;
            path.replace(QLatin1Char('.'), QLatin1Char('/'));
            const auto value = property(name, path, name, QStringLiteral("ActiveProfile"));
            if (value) return value->toString() == QStringLiteral("power-saver");
        }
        return false;
    }
};

}  // namespace

std::shared_ptr<PowerSource> PowerSource::system() {
    return std::make_shared<SystemPowerSource>();
}

}  // namespace velmora
