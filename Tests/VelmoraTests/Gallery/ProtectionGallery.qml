// The Settings window's Protected tab over a real application state, for
// scripts/screenshots.sh: both lists empty, with entries, with a notice line,
// a drag over a card, the unreadable file with its popover; and the two
// protection marks on a sample row.
import QtQuick
import QtQuick.Window
import Velmora.Design
import Velmora.Features.Settings
import VelmoraFakes

Window {
    id: window
    // empty, entries, notice, drop, unreadable, popover or marks.
    property string scene: "empty"
    width: 640
    height: 460
    color: Theme.colors.page

    ToolbarWorld { id: toolbar }
    ProtectionWorld { id: world; state: toolbar.state }

    ProtectionSettingsView {
        id: view
        anchors.fill: parent
        visible: window.scene !== "marks"
        appState: toolbar.state
        shown: true
    }

    // A row as a list page draws it: a locked row with its pill and glyph,
    // a row with some members left out, and a free one.
    Column {
        visible: window.scene === "marks"
        x: 22
        y: 22
        width: 480
        spacing: 0
        Repeater {
            model: [
                { name: "node_modules", size: "1.2 GB", state: world.pillState("inside", world.home + "/Projects/app", 0), locked: true },
                { name: "Caches", size: "840 MB", state: world.pillState("holds", world.home + "/.cache/keep", 0), locked: true },
                { name: "target", size: "3.4 GB", state: world.pillState("partial", "", 3), locked: false },
                { name: "npm", size: "512 MB", state: world.pillState("free", "", 0), locked: false }
            ]
            delegate: HoverTint {
                width: 480
                height: 34
                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    x: 8
                    spacing: 8
                    ProtectedGlyph {
                        anchors.verticalCenter: parent.verticalCenter
                        reason: modelData.state.text || ""
                        opacity: modelData.locked ? 1 : 0
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 150
                        text: modelData.name
                        color: Theme.colors.fg
                        font: Theme.fonts.body
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 80
                        text: modelData.size
                        color: Theme.colors.fg2
                        font: Theme.fonts.body
                    }
                    ProtectionPill {
                        anchors.verticalCenter: parent.verticalCenter
                        rowState: modelData.state
                    }
                }
            }
        }
    }

    function find(item, name) {
        if (item.objectName === name) return item
        for (var i = 0; i < item.children.length; ++i) {
            var found = find(item.children[i], name)
            if (found) return found
        }
        return null
    }

    Component.onCompleted: {
        const model = view.model
        if (scene === "notice") model.addPaths([world.home + "/Projects/client-site"], "protected")
        if (scene === "entries" || scene === "drop") {
            model.addPaths([world.home + "/Projects/client-site", world.home + "/Documents/Taxes",
                            world.home + "/Pictures/Family/2019-2024 scans of the old albums from the attic/originals"],
                           "protected")
            model.addPaths([world.home + "/VirtualMachines"], "skipped")
        }
        if (scene === "notice") model.addPaths([world.home + "/Projects/client-site/build"], "protected")
        if (scene === "drop") find(view, "skippedCard").dropping = true
        if (scene === "unreadable" || scene === "popover") {
            world.writeFile("{ \"protected\": [ oops")
            model.reload()
        }
        if (scene === "popover") find(view, "unreadableInfo").shown = true
    }
}
