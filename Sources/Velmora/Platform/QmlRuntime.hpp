// Prepares a QML engine for the application's static module (under qrc:/).
// Debian ships the QML halves of QtQml.WorkerScript and QtQml.Models in
// packages of their own (scripts/packages.txt lists them); where they are
// missing, QtQuick's import of them is met by registering their types from
// the Qt libraries themselves, which carry them.
#pragma once

class QQmlEngine;

namespace velmora {

namespace QmlRuntime {
// Once per process, before the first engine loads anything.
void registerMissingModules();
// Adds the application module's import path.
void prepare(QQmlEngine& engine);
}  // namespace QmlRuntime

}  // namespace velmora
