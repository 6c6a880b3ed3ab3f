// How many objects the QML engine of an object is still making
// asynchronously (a list's delegates beyond its view, made in the window's
// idle time), for QML tests that must not end while some are on the way.
#pragma once

#include <QObject>

namespace velmora::test {

class IncubationProbe : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // 0 when the object has no engine.
    Q_INVOKABLE int incubating(QObject* ofEngine) const;
};

}  // namespace velmora::test
