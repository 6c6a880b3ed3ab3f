// Loads the application's own faces from its resources: "Velmora Text" (the
// interface), "Velmora Tabular" (figures that line up), "Velmora Brand" (the
// brand's words at weights 750 and 350) and "JetBrains Mono" (code).
#pragma once

#include <QStringList>

namespace velmora {

namespace AppFonts {

// Registers every face once per process (later calls do nothing) and returns
// the families now available; a face that fails to load is logged and left
// out, so the views fall back to the system's sans-serif.
QStringList install();

}  // namespace AppFonts

}  // namespace velmora
