// Prepares a QML engine for the application's views: the platform's set-up,
// then the design system's look of what the engine itself makes.
#pragma once

class QQmlEngine;

namespace velmora {

namespace DesignRuntime {
// The application module's import path, the symbols and the faces, and the
// theme's look for the engine's shared tooltip.
void prepare(QQmlEngine& engine);
}  // namespace DesignRuntime

}  // namespace velmora
