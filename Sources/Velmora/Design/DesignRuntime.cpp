// The QML engine set-up of the design system.
#include "Design/DesignRuntime.hpp"

#include <QQmlComponent>
#include <QQmlEngine>

#include "Platform/QmlRuntime.hpp"

namespace velmora {

namespace DesignRuntime {

void prepare(QQmlEngine& engine) {
    QmlRuntime::prepare(engine);
    // The engine's one shared tooltip in the theme's colours; it lives as long as the engine.
    QQmlComponent tooltips(&engine, QUrl(QStringLiteral("qrc:/Velmora/Design/Components/ToolTipStyle.qml")));
    if (QObject* style = tooltips.create()) style->setParent(&engine);
}

}  // namespace DesignRuntime

}  // namespace velmora
