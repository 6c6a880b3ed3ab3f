// The Unused section's page over a real application state with scripted
// unused items, for scripts/screenshots.sh: the home with a mixed kind row
// ("3 of 5 selected"), the loading and empty cards, the notes card, the rule
// popover, and the selection bar with the destructive pill.
import QtQuick
import QtQuick.Window
import Velmora.Design
import Velmora.Features.Unused
import VelmoraFakes

Window {
    id: window
    // home, loading, empty, notes, popover, destructive, kind (the downloads page), or
    // worktrees-remove, worktrees-freeBuild, worktrees-nothingToDo, worktrees-rules.
    property string scene: "home"
    width: 1000
    height: 900
    color: Theme.colors.page

    ToolbarWorld { id: toolbar }
    UnusedWorld { id: unused; world: toolbar }

    UnusedView {
        id: view
        objectName: "unusedView"
        anchors.fill: parent
        appState: toolbar.state
    }

    Component.onCompleted: {
        const shown = { home: "mixed", loading: "loading", empty: "empty", notes: "notes", popover: "mixed",
                        destructive: "mixed", kind: "mixed" }[scene] || "worktrees"
        unused.scene(shown)
        const page = view.pageModel
        if (scene === "home" || scene === "destructive") unused.select(page, "downloads", 3)
        if (scene === "destructive") unused.selectDestructive(page)
        if (scene === "kind") {
            unused.select(page, "downloads", 2)
            unused.open(page, "downloads")
        }
        if (scene.startsWith("worktrees")) {
            unused.open(page, "worktrees")
            const tab = scene.substring(10)
            unused.showTab(page, tab === "rules" ? "remove" : tab)
            if (tab === "freeBuild") unused.select(page, "worktrees", 3)
        }
    }
}
