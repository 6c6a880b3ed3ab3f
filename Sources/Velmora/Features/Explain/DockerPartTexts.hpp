// The explain panel of one part of Docker's disk image, for QML:
// DockerPartTexts.partExplain("docker://volumes").
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QVariantMap>

namespace velmora {

class DockerPartTexts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit DockerPartTexts(QObject* parent = nullptr);

    // The panel of the part stored at the path: {known, label, pill {text,
    // tone}, place, consequence, consequenceColor}; known false for any
    // other path.
    Q_INVOKABLE QVariantMap partExplain(const QString& storedPath) const;
};

}  // namespace velmora
