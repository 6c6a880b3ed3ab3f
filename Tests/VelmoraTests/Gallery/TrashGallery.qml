// The Trash page over scripted Trash models, for scripts/screenshots.sh: full,
// empty, still loading, an unreadable home Trash, each banner, and the sheet
// that confirms emptying. The refused banner and its sheet text show the
// Mac's words (Linux never refuses).
import QtQuick
import QtQuick.Window
import Velmora.Design
import Velmora.Features.Trash
import VelmoraFakes

Window {
    id: window
    // full, empty, loading, unreadable, restored, failed, emptying, measured,
    // emptied, refused, sheet, markup, clone.
    property string scene: "full"
    width: 1100
    height: 900
    color: Theme.colors.page

    TrashWorld { id: world }

    TrashView {
        id: view
        objectName: "trashView"
        anchors.fill: parent
        trash: world.trash(window.scene === "sheet" ? "full" : window.scene)
    }

    Component.onCompleted: {
        if (scene === "refused") world.useMacWords(view.pageModel)
        if (scene === "sheet") view.confirming = true
    }
}
