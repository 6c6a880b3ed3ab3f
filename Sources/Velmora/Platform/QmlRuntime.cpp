// The QML engine set-up.
#include "Platform/QmlRuntime.hpp"

#include <QFileInfo>
#include <QLibraryInfo>
#include <QQmlEngine>

void qml_register_types_QtQml_WorkerScript();
void qml_register_types_QtQml_Models();

namespace velmora {

namespace {

bool installed(const QString& modulePath) {
    return QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::QmlImportsPath) + QStringLiteral("/") + modulePath +
                             QStringLiteral("/qmldir"));
}

}  // namespace

namespace QmlRuntime {

void registerMissingModules() {
    static const bool done = [] {
        if (!installed(QStringLiteral("QtQml/WorkerScript"))) qml_register_types_QtQml_WorkerScript();
        if (!installed(QStringLiteral("QtQml/Models"))) qml_register_types_QtQml_Models();
        return true;
    }();
    (void)done;
}

void prepare(QQmlEngine& engine) {
    registerMissingModules();
    // A module registered from C++ still needs a qmldir to be importable: the
    // fallback folder holds plugin-less ones for the modules registered above.
    if (!installed(QStringLiteral("QtQml/WorkerScript")) || !installed(QStringLiteral("QtQml/Models"))) {
        engine.addImportPath(QStringLiteral("qrc:/velmora-qml-fallback"));
    }
    engine.addImportPath(QStringLiteral("qrc:/"));
}

}  // namespace QmlRuntime

}  // namespace velmora
