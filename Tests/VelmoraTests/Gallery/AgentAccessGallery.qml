// The Agent access page over a fixture home, for scripts/screenshots.sh:
// mixed card states (Cursor connected and tested, VS Code to connect,
// Windsurf waiting for a restart, Zed manual, the command-line agents not
// installed), at the given width; `scene` adds the error strip, the open
// manual setup and tools, or a card's details popover.
import QtQuick
import QtQuick.Window
import Velmora
import VelmoraFakes

Window {
    id: window
    // cards, error, setup or details.
    property string scene: "cards"
    property int pageWidth: 1100
    width: pageWidth
    height: 1500
    color: Theme.colors.page

    readonly property string entry: "{\"mcpServers\":{\"velmora\":{\"command\":\"/x/velmora-mcp\"}}}"

    Component.onCompleted: Motion.freeze(0)

    AgentAccessWorld {
        id: world
        Component.onCompleted: {
            installApp("cursor")
            write("home/.cursor/mcp.json", window.entry)
            installApp("code")
            installApp("dev.zed.Zed")
            installApp("windsurf")
            setRunning("windsurf", true)
            probePasses(17, 0.4213)
        }
    }

    AgentAccessView {
        id: view
        anchors.fill: parent
        agents: world.agents
        keySettings: world.keySettings
        Component.onCompleted: world.attach(view.page)
    }

    property int step: 0
    Timer {
        interval: 150
        repeat: true
        running: window.step < 4
        onTriggered: {
            if (window.step === 0 && view.page.hasLoaded) {
                view.page.pressMain("cursor")          // its test
                view.page.pressMain("windsurf")        // the sheet's request
            } else if (window.step === 1) {
                var sheet = view.confirmSheet
                if (sheet && sheet.controller.shown) sheet.controller.confirm()
            } else if (window.step === 2) {
                if (window.scene === "error")
                    world.setError("Could not write ~/.config/Code/User/mcp.json: the file changed since it was reviewed")
                if (window.scene === "setup") {
                    view.page.manualClient = "vscode"
                    find(view, "manualSetup").open = true
                    find(view, "toolsDisclosure").open = true
                    view.flickable.contentY = 700
                }
            } else if (window.step === 3 && window.scene === "details") {
                find(find(view, "clientCard_windsurf"), "detailsButton").clicked()
            }
            if (window.step > 0 || view.page.hasLoaded) window.step += 1
        }
    }

    function find(item, name) {
        if (!item) return null
        if (item.objectName === name) return item
        var kids = item.children || []
        for (var i = 0; i < kids.length; ++i) {
            var found = find(kids[i], name)
            if (found) return found
        }
        if (item.contentItem && item.contentItem !== item) return find(item.contentItem, name)
        return null
    }
}
