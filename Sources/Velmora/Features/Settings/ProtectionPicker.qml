// The open panels of the Protected tab, behind one call that tests replace:
// pick(kind, anchorItem, done) hands the chosen URLs to `done`. "Skip in
// scans" picks folders ("Skip"); "Never touch" may protect files or folders,
// which no one dialog picks together, so its Add offers "Files…" (several
// files, "Protect") and "Folder…" first. Both start in the home folder.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Dialogs
import Velmora.Design

Item {
    id: picker
    property var done: null  // untyped: a JavaScript function, or null between picks
    // Where both panels start.
    property url home
    readonly property alias menu: menu

    function pick(kind, anchorItem, doneCall) {
        picker.done = doneCall
        if (kind === "skipped") {
            folderDialog.acceptLabel = qsTr("Skip")
            folderDialog.open()
            return
        }
        folderDialog.acceptLabel = qsTr("Protect")
        menu.popupAt(anchorItem, anchorItem ? Qt.point(0, anchorItem.height + 4) : null)
    }
    function finish(urls) {
        const call = picker.done
        picker.done = null
        if (call && urls.length > 0) call(urls)
    }

    PointerMenu {
        id: menu
        ClosureMenuItem {
            objectName: "pickFiles"
            text: qsTr("Files…")
            handler: function () { fileDialog.open() }
        }
        ClosureMenuItem {
            objectName: "pickFolder"
            text: qsTr("Folder…")
            handler: function () { folderDialog.open() }
        }
    }
    FileDialog {
        id: fileDialog
        fileMode: FileDialog.OpenFiles
        acceptLabel: qsTr("Protect")
        currentFolder: picker.home
        onAccepted: picker.finish(fileDialog.selectedFiles)
        onVisibleChanged: visible ? ModalPopups.opened(fileDialog) : ModalPopups.closed(fileDialog)
    }
    FolderDialog {
        id: folderDialog
        currentFolder: picker.home
        onAccepted: picker.finish([folderDialog.selectedFolder])
        onVisibleChanged: visible ? ModalPopups.opened(folderDialog) : ModalPopups.closed(folderDialog)
    }
    Component.onDestruction: {
        ModalPopups.closed(fileDialog)
        ModalPopups.closed(folderDialog)
    }
    DialogBackdrop { objectName: "dialogBackdrop"; shown: fileDialog.visible || folderDialog.visible }
}
