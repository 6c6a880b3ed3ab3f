// The Dev Caches page over a real application state with scripted rows, for
// scripts/screenshots.sh: "groups" (the detector groups with a locked row),
// "empty", "scanning" and "models" (the model library with a duplicate
// badge, an MLX model, a locked model and two ticked ones, over the groups).
import QtQuick
import QtQuick.Window
import Velmora.Design
import Velmora.Features.DevCaches
import VelmoraFakes

Window {
    id: window
    property string scene: "groups"
    width: 1100
    height: scene === "models" ? 1500 : 900
    color: Theme.colors.page

    ToolbarWorld { id: toolbar }
    QuickCleanWorld { id: world; state: toolbar.state }

    DevCachesView {
        id: view
        anchors.fill: parent
        appState: toolbar.state
    }

    Component.onCompleted: {
        if (scene === "models") {
            world.showModels(true, [world.modelPath("mlx")])
            view.pageModel.toggle(world.modelPath("ollama"))
            view.pageModel.toggle(world.modelPath("lmStudio"))
            return
        }
        world.showRows(scene !== "empty")
        // Reported 5 s ago on the views' clock.
        if (scene === "scanning") toolbar.setRunning(0.42, 2, Motion.now - 5)
    }
}
