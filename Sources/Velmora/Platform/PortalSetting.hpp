// One setting of the freedesktop settings portal (org.freedesktop.portal.Settings
// on the session bus), read at start and followed as it changes. A desktop
// without the portal, or a portal that does not answer in time, leaves the
// value invalid.
#pragma once

#include <QDBusVariant>
#include <QObject>
#include <QString>
#include <QVariant>

namespace velmora {

class PortalSetting : public QObject {
    Q_OBJECT

public:
    PortalSetting(QString group, QString key, QObject* parent = nullptr);

    // The value the portal gave last, its variant wrappings taken off.
    const QVariant& value() const { return value_; }

    // A value without the D-Bus variants around it (Read wraps it twice).
    static QVariant unwrapped(const QVariant& value);

Q_SIGNALS:
    // The portal said the setting changed.
    void changed();

private Q_SLOTS:
    void settingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    QVariant read(const QString& method) const;

    QString group_;
    QString key_;
    QVariant value_;
};

}  // namespace velmora
