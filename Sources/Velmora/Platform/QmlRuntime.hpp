// Prepares a QML engine for the application's static module (under qrc:/).
#pragma once

class QQmlEngine;

namespace velmora {

namespace QmlRuntime {
// Adds the application module's import path, the symbols and the faces.
void prepare(QQmlEngine& engine);
}  // namespace QmlRuntime

}  // namespace velmora
