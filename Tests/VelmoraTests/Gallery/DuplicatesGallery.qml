// The Duplicates page for scripts/screenshots.sh, on a real application
// state with a loaded scan "A" and a fixture result: the rows, opened
// groups in both modes, the selection bar with refusals, unfinished swaps,
// no groups, a held search, and the left-out sheet or the mode menu open.
import QtQuick
import QtQuick.Window
import Velmora.Design
import Velmora.Features.Duplicates
import VelmoraFakes

Window {
    id: window
    // rows, expanded, menu, bar, sheet, swaps, empty, progress.
    property string scene: "rows"
    width: 1100
    height: 820
    color: Theme.colors.page

    Loader {
        id: loader
        anchors.fill: parent
        active: false
        sourceComponent: DuplicatesView {
            objectName: "duplicatesView"
            appState: stateWorld.state
            model: world.model
        }
    }

    // The world goes before the state: its held search lets go first.
    DuplicatesWorld { id: world }
    ToolbarWorld { id: stateWorld }

    Component.onCompleted: {
        stateWorld.addScan("A", 1, true, "/home/user", 0)
        stateWorld.load("A")
        const shown = window.scene === "menu" ? "expanded" : window.scene === "sheet" ? "bar" : window.scene
        world.scene(shown)
        loader.active = true
    }
}
