// The What's New card over a dimmed window at pinned times, for
// scripts/screenshots.sh: `scene` is "one" (a single highlight), "three"
// (the second of three pages, part way), "notes" (the full notes open),
// "turn" (0.12 s into the turn from the second page to the third, both
// drawn), "notes-opening" (0.1 s into the notes' 0.2 s fade) or a drawing
// kind ("storage", "ai", ...) on a page of its own. Drawings show their rest
// poses; the two moving scenes stop the motion clock part way.
import QtQuick
import QtQuick.Window
import Velmora.Design
import Velmora.Features.WhatsNew

Window {
    id: window
    width: 760
    height: 620
    color: Theme.colors.page
    property string scene: "three"
    readonly property var kinds: ["storage", "unused", "devcaches", "reclaim", "watch", "ai", "support", "generic"]
    // Each drawing's highlight, worded like the release notes.
    readonly property var titles: ({
        storage: "See what fills your disk on a storage map that opens any folder",
        unused: "Find Docker images, build folders and worktrees you have not used in months",
        devcaches: "Clear developer caches such as node_modules, Docker and Cargo with their own tools",
        reclaim: "Every cleanup is reviewed first, and what goes to the Trash can be put back",
        watch: "Disk watch warns you before free space runs out",
        ai: "Ask your AI tools about your disk through Velmora's MCP server",
        support: "Send a report with diagnostics from Support in one step",
        generic: "Faster scans of large home folders" })
    readonly property string details: "**Velmora 2.0** brings a faster storage map and answers for AI agents.\n\n"
        + "- Explain now names the folder behind a `node_modules` cache.\n"
        + "- Reclaim plans can be undone from the Trash.\n\nRead more in the [guide](https://example.com)."
    readonly property var notes: {
        if (scene === "one")
            return { title: "Velmora 2.0", details: "", highlights: [
                { plain: "A faster storage map that fills in as the scan runs", art: "storage" }] }
        if (kinds.indexOf(scene) >= 0)
            return { title: "Velmora 2.0", details: details, highlights: kinds.map(function (k) {
                return { plain: window.titles[k], art: k } }) }
        return { title: "Velmora 2.0", details: details, highlights: [
            { plain: "A faster storage map that fills in as the scan runs", art: "storage" },
            { plain: "Ask what fills your disk from your AI agent, answered with a chart", art: "ai" },
            { plain: "Cleanups move items to the Trash, and one click brings them back", art: "reclaim" }] }
    }

    readonly property bool moving: scene === "turn" || scene === "notes-opening"

    Component.onCompleted: {
        IllustrationTime.pinned = Infinity
        if (moving) Qt.callLater(startMoving)
    }
    Component.onDestruction: {
        IllustrationTime.unpin()
        if (moving) Motion.resume()
    }
    function startMoving() {
        Motion.freeze(0)
        if (scene === "turn") {
            pager.go(2)
            Motion.advance(0.12)
        } else {
            pager.showNotes = true
            Motion.advance(0.1)
        }
    }

    Rectangle { anchors.fill: parent; color: Theme.colors.page; opacity: 0.78 }

    WhatsNewCard {
        id: card
        anchors.centerIn: parent
        version: "2.0"
        notes: window.notes
        pager: WhatsNewCardState {
            id: pager
            Component.onCompleted: {
                count = window.notes.highlights.length
                const page = window.kinds.indexOf(window.scene) >= 0 ? window.kinds.indexOf(window.scene)
                           : window.scene === "three" || window.scene === "turn" ? 1 : 0
                pin(page, window.scene === "one" ? 4.5 : 2.0)
                if (window.scene === "notes") showNotes = true
            }
        }
    }
}
