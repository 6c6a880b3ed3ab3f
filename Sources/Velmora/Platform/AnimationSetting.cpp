// The settings portal's animation flag.
#include "Platform/AnimationSetting.hpp"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>

namespace velmora {

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString portalInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString settingNamespace = QStringLiteral("org.gnome.desktop.interface");
const QString settingKey = QStringLiteral("enable-animations");
// A portal that does not answer must not hold up the start.
constexpr int callTimeoutMilliseconds = 500;

class PortalAnimationSetting : public AnimationSetting {
    Q_OBJECT

public:
    PortalAnimationSetting() {
        auto bus = QDBusConnection::sessionBus();
        if (!bus.isConnected()) return;
        value_ = read(bus, QStringLiteral("ReadOne"));
        if (!value_) value_ = read(bus, QStringLiteral("Read"));
        bus.connect(portalService, portalPath, portalInterface, QStringLiteral("SettingChanged"), this,
                    SLOT(settingChanged(QString, QString, QDBusVariant)));
    }

    std::optional<bool> animationsEnabled() const override { return value_; }

private Q_SLOTS:
    void settingChanged(const QString& group, const QString& key, const QDBusVariant& value) {
        if (group != settingNamespace || key != settingKey) return;
        const auto parsed = parse(value.variant());
        if (parsed == value_) return;
        value_ = parsed;
        Q_EMIT changed();
    }

private:
    static std::optional<bool> read(QDBusConnection& bus, const QString& method) {
        QDBusMessage call = QDBusMessage::createMethodCall(portalService, portalPath, portalInterface, method);
        call << settingNamespace << settingKey;
        const QDBusMessage reply = bus.call(call, QDBus::Block, callTimeoutMilliseconds);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return std::nullopt;
        return parse(reply.arguments().first());
    }

    std::optional<bool> value_;
};

}  // namespace

AnimationSetting& AnimationSetting::system() {
    // Reachable for the whole process, never torn down after the bus.
    static AnimationSetting* const setting = new PortalAnimationSetting();
    return *setting;
}

std::optional<bool> AnimationSetting::parse(const QVariant& value) {
    QVariant current = value;
    // Read gives the value inside a variant inside a variant.
    for (int depth = 0; depth < 4 && current.canConvert<QDBusVariant>() &&
                        current.metaType() == QMetaType::fromType<QDBusVariant>();
         ++depth) {
        current = current.value<QDBusVariant>().variant();
    }
    if (current.metaType() != QMetaType::fromType<bool>()) return std::nullopt;
    return current.toBool();
}

}  // namespace velmora

#include "AnimationSetting.moc"
