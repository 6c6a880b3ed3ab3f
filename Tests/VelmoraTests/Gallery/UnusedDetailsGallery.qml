// Expanded rows' details of the Unused section, for scripts/screenshots.sh:
// an item with a blocker, unused and context signals ("item"), a merged
// whole worktree ("whole") and an unmerged worktree's build entry with its
// three buttons ("build").
import QtQuick
import QtQuick.Window
import Velmora
import VelmoraFakes

Window {
    id: window
    property string scene: "item"
    width: 760
    height: scene === "item" ? 300 : 280
    color: Theme.colors.page

    UnusedWorld { id: unused }

    Loader {
        x: 24
        y: 24
        width: window.width - 48
        sourceComponent: window.scene === "item" ? itemDetails : worktreeDetails
    }
    Component {
        id: itemDetails
        UnusedItemDetails { shown: unused.details("item") }
    }
    Component {
        id: worktreeDetails
        WorktreeEntryDetails { shown: unused.details(window.scene) }
    }
}
