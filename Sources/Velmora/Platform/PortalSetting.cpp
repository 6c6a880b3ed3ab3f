/*
 * Reads one portal setting with blocking calls in the constructor, then keeps the cached value
 * current from the SettingChanged signal. Both ways pass through unwrapped, so value() has the
 * same form whichever of them delivered it. The first read emits nothing; changed() follows later
 * signals only.
 */
#include "Platform/PortalSetting.hpp"

#include <QDBusConnection>
#include <QDBusMessage>

namespace velmora {

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString portalInterface = QStringLiteral("org.freedesktop.portal.Settings");
// A portal that does not answer must not hold up the start.
constexpr int callTimeoutMilliseconds = 500;

}  // namespace

PortalSetting::PortalSetting(QString group, QString key, QObject* parent)
    : QObject(parent), group_(std::move(group)), key_(std::move(key)) {
    auto bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    value_ = read(QStringLiteral("ReadOne"));
    // Tried only when ReadOne gave nothing valid. If both calls time out, construction blocks for
    // about 2 × 500 ms.
    if (!value_.isValid()) value_ = read(QStringLiteral("Read"));
    bus.connect(portalService, portalPath, portalInterface, QStringLiteral("SettingChanged"), this,
                SLOT(settingChanged(QString, QString, QDBusVariant)));
}

QVariant PortalSetting::unwrapped(const QVariant& value) {
    QVariant current = value;
    // Takes off at most four layers; a plain value passes through unchanged.
    for (int depth = 0; depth < 4 && current.metaType() == QMetaType::fromType<QDBusVariant>(); ++depth) {
        current = current.value<QDBusVariant>().variant();
    }
    return current;
}

void PortalSetting::settingChanged(const QString& group, const QString& key, const QDBusVariant& value) {
    // The signal is subscribed to for the whole interface, so changes of other settings arrive
    // here too.
    if (group != group_ || key != key_) return;
    value_ = unwrapped(value.variant());
    Q_EMIT changed();
}

QVariant PortalSetting::read(const QString& method) const {
    QDBusMessage call = QDBusMessage::createMethodCall(portalService, portalPath, portalInterface, method);
    call << group_ << key_;
    const QDBusMessage reply =
        QDBusConnection::sessionBus().call(call, QDBus::Block, callTimeoutMilliseconds);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
    return unwrapped(reply.arguments().first());
}

}  // namespace velmora
