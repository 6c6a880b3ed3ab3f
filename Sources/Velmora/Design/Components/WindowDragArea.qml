// A strip by which the window is dragged: pressing and moving hands the move
// to the window manager, a double click maximises or restores the window.
import QtQuick
import QtQuick.Window

Item {
    id: strip

    DragHandler {
        target: null
        onActiveChanged: if (active && strip.Window.window) strip.Window.window.startSystemMove()
    }
    TapHandler {
        onDoubleTapped: {
            const window = strip.Window.window
            if (!window) return
            window.visibility = window.visibility === Window.Maximized ? Window.Windowed : Window.Maximized
        }
    }
}
