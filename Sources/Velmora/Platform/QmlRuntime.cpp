// The QML engine set-up.
#include "Platform/QmlRuntime.hpp"

#include <QQmlEngine>

namespace velmora {

namespace QmlRuntime {

void prepare(QQmlEngine& engine) {
    engine.addImportPath(QStringLiteral("qrc:/"));
}

}  // namespace QmlRuntime

}  // namespace velmora
