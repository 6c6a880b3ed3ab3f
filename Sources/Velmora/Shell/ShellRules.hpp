// The shell's rules for QML: the volume card's figures and the version line's
// note (ShellRules.volumeCard(volume, driveName) ...).
#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace velmora {

class ShellRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit ShellRules(QObject* parent = nullptr);

    // `volume`: {name, totalBytes, availableBytes} or null; `driveName`: empty
    // unless the window is about a drive. The figures as a map: title,
    // isDrive, usedFraction, percentage (-1 for none), usedText, freeText,
    // notConnected, help.
    Q_INVOKABLE QVariantMap volumeCard(const QVariant& volume, const QString& driveName) const;
    // {text, tint} or null; `phase` names the update phase's case.
    Q_INVOKABLE QVariant versionNote(bool updatesAvailable, const QString& phase, bool asked, bool hovering) const;
};

}  // namespace velmora
