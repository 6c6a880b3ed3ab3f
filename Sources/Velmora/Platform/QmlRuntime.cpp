// The QML engine set-up.
#include "Platform/QmlRuntime.hpp"

#include <QQmlEngine>

#include "Platform/Symbols.hpp"

namespace velmora {

namespace QmlRuntime {

void prepare(QQmlEngine& engine) {
    engine.addImportPath(QStringLiteral("qrc:/"));
    Symbols::install(engine);
}

}  // namespace QmlRuntime

}  // namespace velmora
