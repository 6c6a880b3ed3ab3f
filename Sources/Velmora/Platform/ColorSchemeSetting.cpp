// The settings portal's colour scheme.
#include "Platform/ColorSchemeSetting.hpp"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>

namespace velmora {

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString portalInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString settingNamespace = QStringLiteral("org.freedesktop.appearance");
const QString settingKey = QStringLiteral("color-scheme");
// A portal that does not answer must not hold up the start.
constexpr int callTimeoutMilliseconds = 500;

class PortalColorSchemeSetting : public ColorSchemeSetting {
    Q_OBJECT

public:
    PortalColorSchemeSetting() {
        auto bus = QDBusConnection::sessionBus();
        if (!bus.isConnected()) return;
        value_ = read(bus, QStringLiteral("ReadOne"));
        if (!value_) value_ = read(bus, QStringLiteral("Read"));
        bus.connect(portalService, portalPath, portalInterface, QStringLiteral("SettingChanged"), this,
                    SLOT(settingChanged(QString, QString, QDBusVariant)));
    }

    std::optional<Scheme> scheme() const override { return value_; }

private Q_SLOTS:
    void settingChanged(const QString& group, const QString& key, const QDBusVariant& value) {
        if (group != settingNamespace || key != settingKey) return;
        const auto parsed = parse(value.variant());
        if (parsed == value_) return;
        value_ = parsed;
        Q_EMIT changed();
    }

private:
    static std::optional<Scheme> read(QDBusConnection& bus, const QString& method) {
        QDBusMessage call = QDBusMessage::createMethodCall(portalService, portalPath, portalInterface, method);
        call << settingNamespace << settingKey;
        const QDBusMessage reply = bus.call(call, QDBus::Block, callTimeoutMilliseconds);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return std::nullopt;
        return parse(reply.arguments().first());
    }

    std::optional<Scheme> value_;
};

}  // namespace

ColorSchemeSetting& ColorSchemeSetting::system() {
    // Reachable for the whole process, never torn down after the bus.
    static ColorSchemeSetting* const setting = new PortalColorSchemeSetting();
    return *setting;
}

std::optional<ColorSchemeSetting::Scheme> ColorSchemeSetting::parse(const QVariant& value) {
    QVariant current = value;
    // Read gives the value inside a variant inside a variant.
    for (int depth = 0; depth < 4 && current.metaType() == QMetaType::fromType<QDBusVariant>(); ++depth) {
        current = current.value<QDBusVariant>().variant();
    }
    // The portal sends an unsigned 32-bit number; a signed one is read alike.
    const auto type = current.metaType();
    if (type != QMetaType::fromType<uint>() && type != QMetaType::fromType<int>()) return std::nullopt;
    switch (current.toLongLong()) {
        case 0:
            return Scheme::noPreference;
        case 1:
            return Scheme::dark;
        case 2:
            return Scheme::light;
        default:
            return std::nullopt;
    }
}

}  // namespace velmora

#include "ColorSchemeSetting.moc"
