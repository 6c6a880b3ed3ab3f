// The theme's dark palette for a Qt Quick window. The stock controls that
// draw with the palette take it from their window, not from the
// application's palette: Qt Quick's own folder dialog among them, which
// would otherwise show light inside the dark windows.
#pragma once

class QQuickWindow;

namespace velmora::WindowPalette {

// Gives the window every role of Theme::palette(), in each colour group.
void apply(QQuickWindow& window);

}  // namespace velmora::WindowPalette
