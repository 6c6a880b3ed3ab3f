// An object a fixture hands to QML stays the fixture's: the QML engine would
// otherwise take ownership of a parentless object returned from an invokable
// and delete it when it collects garbage, while C++ still holds it.
#pragma once

#include <QObject>
#include <QQmlEngine>

namespace velmora::test {

template <typename T>
T* keptByCpp(T* object) {
    if (object != nullptr) QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
    return object;
}

}  // namespace velmora::test
