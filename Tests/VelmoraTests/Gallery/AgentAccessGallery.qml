// The Agent access page over a fixture home, for scripts/screenshots.sh:
// mixed card states (Cursor connected and tested, VS Code to connect,
// Windsurf waiting for a restart, Zed manual, the command-line agents not
// installed), at the given width; `scene` adds the error strip, the open
// manual setup and tools, a card's details popover, or a card's open menu.
import QtQuick
import QtQuick.Window
import Velmora.Design
import Velmora.Features.AgentAccess
import VelmoraFakes

Window {
    id: window
    // cards, error, setup, details or menu.
    property string scene: "cards"
    property int pageWidth: 1100
    width: pageWidth
    height: 1500
    color: Theme.colors.page

    readonly property string entry: "{\"mcpServers\":{\"velmora\":{\"command\":\"/x/velmora-mcp\"}}}"

    Component.onCompleted: Motion.freeze(0)

    AgentAccessWorld { id: world }

    AgentAccessView {
        id: view
        anchors.fill: parent
        agents: world.agents
        keySettings: world.keySettings
        Component.onCompleted: world.attach(view.page)
    }

    // Each step once the one before has settled.
    property int step: 0
    Timer {
        interval: 150
        repeat: true
        running: window.step < 5
        onTriggered: {
            if (!world.settled()) return
            if (window.step === 0) {
                world.installApp("cursor")
                world.write("home/.cursor/mcp.json", window.entry)
                world.installApp("code")
                world.installApp("dev.zed.Zed")
                world.installApp("windsurf")
                world.setRunning("windsurf", true)
                world.probePasses(17, 0.4213)
                world.refresh()
            } else if (window.step === 1) {
                view.page.pressMain("cursor")          // its test
                view.page.pressMain("windsurf")        // the sheet's request
            } else if (window.step === 2) {
                if (view.confirmSheet.controller.shown) view.confirmSheet.controller.confirm()
            } else if (window.step === 3) {
                if (window.scene === "error")
                    world.setError("Could not write ~/.config/Code/User/mcp.json: the file changed since it was reviewed")
                if (window.scene === "setup") {
                    view.page.manualClient = "vscode"
                    find(view, "manualSetup").open = true
                    find(view, "toolsDisclosure").open = true
                }
            } else if (window.step === 4 && window.scene === "details") {
                find(find(view, "clientCard_windsurf"), "detailsButton").clicked()
            } else if (window.step === 4 && window.scene === "menu") {
                find(find(view, "clientCard_cursor"), "moreButton").clicked()
            }
            window.step += 1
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
