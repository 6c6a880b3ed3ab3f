// The QML engine set-up.
#include "Platform/QmlRuntime.hpp"

#include <QQmlComponent>
#include <QQmlEngine>

#include "Platform/AppFonts.hpp"
#include "Platform/AppIconProvider.hpp"
#include "Platform/ClientIconProvider.hpp"
#include "Platform/FileIconProvider.hpp"
#include "Platform/Symbols.hpp"

namespace velmora {

namespace QmlRuntime {

void prepare(QQmlEngine& engine) {
    engine.addImportPath(QStringLiteral("qrc:/"));
    Symbols::install(engine);
    FileIconProvider::install(engine);
    ClientIconProvider::install(engine);
    AppIconProvider::install(engine);
    AppFonts::install();
    // The engine's one shared tooltip in the theme's colours; it lives as long as the engine.
    QQmlComponent tooltips(&engine, QUrl(QStringLiteral("qrc:/Velmora/Design/Components/ToolTipStyle.qml")));
    if (QObject* style = tooltips.create()) style->setParent(&engine);
}

}  // namespace QmlRuntime

}  // namespace velmora
