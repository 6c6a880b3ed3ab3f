// The Projects page for scripts/screenshots.sh. "rows": every fixture row in
// one card, in each of its states, the mixed and the ready rows open and the
// ready one selected. The page on a real state with a loaded scan "A":
// "page" (the list with a pick, an open row and 7 folders left out),
// "truncated" (the notes banner), "empty" (no repositories) and "loading"
// (a check held).
import QtQuick
import QtQuick.Window
import Velmora.Design
import Velmora.Features.Projects
import VelmoraFakes

Window {
    id: window
    property string scene: "rows"
    readonly property bool rowsOnly: scene === "rows"
    width: rowsOnly ? 1000 : 1100
    height: rowsOnly ? 900 : 820
    color: Theme.colors.page

    // The world goes before the state: its held check lets go first.
    ProjectsWorld { id: world }
    ToolbarWorld { id: stateWorld }

    Rectangle {
        visible: window.rowsOnly
        x: 24
        y: 24
        width: window.width - 48
        height: column.height
        radius: 12
        color: Theme.colors.card
        border.width: 1
        border.color: Theme.colors.line
        clip: true
        Column {
            id: column
            width: parent.width
            Repeater {
                model: window.rowsOnly ? world.names : []
                delegate: Column {
                    required property string modelData
                    required property int index
                    width: column.width
                    Hairline { width: parent.width; visible: index > 0 }
                    ProjectRow {
                        width: parent.width
                        row: world.row(modelData)
                        isSelected: modelData === "ready"
                        isExpanded: modelData === "mixed" || modelData === "ready"
                    }
                }
            }
        }
    }

    Loader {
        id: loader
        anchors.fill: parent
        active: false
        sourceComponent: ProjectsView {
            id: view
            objectName: "projectsView"
            appState: stateWorld.state
            model: world.model
            Component.onCompleted: world.attach(controller)
        }
    }
    // Once the check answered: the page scene's pick, open row and refusals.
    Timer {
        id: pickLater
        interval: 150
        onTriggered: {
            const controller = loader.item.controller
            controller.toggle("/home/user/Code/ready")
            controller.toggle("/home/user/Code/thesis")
            controller.toggleExpanded("/home/user/Code/mixed")
            world.setLeftOut(7)
        }
    }

    Component.onCompleted: {
        if (window.rowsOnly) return
        world.scene(window.scene === "page" ? "list" : window.scene)
        stateWorld.addScan("A", 1, true, "/home/user", 0)
        stateWorld.load("A")
        loader.active = true
        if (window.scene === "page") pickLater.start()
    }
}
