// The Large Files page for scripts/screenshots.sh, on a real application
// state with a loaded scan and a scripted list: rows of every kind, a long
// list, a filter that matches nothing, a read still running, a failed read
// with Retry, the selection bar with picks and refusals, the picks of two
// model stores' blobs refused, and no scan.
import QtQuick
import QtQuick.Window
import Velmora.Design
import Velmora.Features.LargeFiles
import VelmoraFakes

Window {
    id: window
    // kinds, full, empty, loading, failed, bar, models, noscan.
    property string scene: "kinds"
    width: 1100
    height: 760
    color: Theme.colors.page

    Loader {
        id: loader
        anchors.fill: parent
        active: false
        sourceComponent: LargeFilesView {
            appState: stateWorld.state
            model: world.model(window.scene === "bar" || window.scene === "noscan" ? "kinds" : window.scene)
        }
    }

    Timer {
        // The Ollama blob and the Hugging Face blob picked: the review refuses both.
        interval: 150
        running: window.scene === "models" && loader.item !== null
        onTriggered: {
            const page = loader.item.controller
            const files = world.storeFiles()
            page.toggle(files[0])
            page.toggle(files[1])
            page.review()
        }
    }

    Timer {
        // The bar's picks once the rows are in: two files the review refuses (they are not on disk).
        interval: 150
        running: window.scene === "bar" && loader.item !== null
        onTriggered: {
            const page = loader.item.controller
            page.toggle(world.home() + "/Videos/Holiday 2024 - the whole trip, uncut.mov")
            page.toggle(world.home() + "/VirtualMachines/win11/disk0.vmdk")
            page.review()
        }
    }

    // The lists' world goes before the state's: its models stop their reads,
    // which the state's worker pool waits for.
    LargeFilesWorld { id: world }
    ToolbarWorld { id: stateWorld }

    Component.onCompleted: {
        if (scene !== "noscan") {
            stateWorld.addScan("G", 1, true, world.home(), 0)
            stateWorld.load("G")
        }
        loader.active = true
    }
}
