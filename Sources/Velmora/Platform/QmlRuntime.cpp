// The QML engine set-up.
#include "Platform/QmlRuntime.hpp"

#include <QQmlEngine>

#include "Platform/AppFonts.hpp"
#include "Platform/AppIconProvider.hpp"
#include "Platform/ClientIconProvider.hpp"
#include "Platform/FileIconProvider.hpp"
#include "Platform/Symbols.hpp"

namespace velmora {

namespace QmlRuntime {

// Call this before loading QML that imports the module, since the engine searches its import paths
// at load. Each engine needs its own call: all steps but the fonts act on the engine passed in.
void prepare(QQmlEngine& engine) {
    engine.addImportPath(QStringLiteral("qrc:/"));
    Symbols::install(engine);
    FileIconProvider::install(engine);
    ClientIconProvider::install(engine);
    AppIconProvider::install(engine);
    AppFonts::install();
}

}  // namespace QmlRuntime

}  // namespace velmora
