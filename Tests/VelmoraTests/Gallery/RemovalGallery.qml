// An application's removal button and refusal line over a fake machine, for
// scripts/screenshots.sh: the plan being built (held), and the line of a
// running app whose info popover the gallery opens.
import QtQuick
import QtQuick.Window
import Velmora.Design
import Velmora.Features.Apps
import VelmoraFakes

Window {
    id: window
    // building or refused.
    property string scene: "building"
    width: 640
    height: 320
    color: Theme.colors.page

    // Before its world, so that it goes first and lets a held plan end
    // while the world's pool is still there.
    RemovalWorld { id: removals; world: toolbar }
    ToolbarWorld { id: toolbar }

    Column {
        x: 30
        y: 30
        width: 560
        spacing: 12
        AppRemovalButton {
            id: button
            appState: toolbar.state
            bundleId: "com.example.running"
            displayName: "Foo"
        }
        AppRemovalRefusalLine {
            id: line
            appState: toolbar.state
            bundleId: "com.example.running"
            displayName: "Foo"
        }
    }

    Component.onCompleted: {
        removals.attach(button.review)
        removals.attach(line.review)
        if (scene === "building") removals.hold()
        button.review.review(false)
    }
}
