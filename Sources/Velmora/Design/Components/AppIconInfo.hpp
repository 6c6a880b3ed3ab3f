// What an application's icon draws: the icon its Flatpak installation
// exports, when there is one that can be drawn; else (an empty source) the
// view draws the application's initial tile.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

namespace velmora {

class AppIconInfo : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The application's id (a bundle id; a Flatpak application's id).
    Q_PROPERTY(QString bundleId READ bundleId WRITE setBundleId NOTIFY changed)
    // The exported icon's image URL; empty without one. Read once per id.
    Q_PROPERTY(QString imageSource READ imageSource NOTIFY changed)

public:
    using QObject::QObject;

    QString bundleId() const { return bundleId_; }
    void setBundleId(const QString& id);
    QString imageSource() const { return imageSource_; }

Q_SIGNALS:
    void changed();

private:
    QString bundleId_;
    QString imageSource_;
};

}  // namespace velmora
