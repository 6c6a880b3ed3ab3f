// The folder scan: a folder dialog ("Scan" as its accept label, the prompt
// as its title), then the scope check; a refused folder shows the alert
// "Velmora cannot scan this folder" with the refusal and starts nothing.
// The dialog counts as a modal popup of the window while it shows.
import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import Velmora.Design
import Velmora.Shell

Item {
    id: picker
    // The scan button's model, which checks and starts the scan.
    property QuickScanButtonModel model: null
    readonly property alias dialog: folderDialog
    readonly property alias alert: refusalAlert
    readonly property alias backdrop: folderBackdrop

    function pickAndScan() { folderDialog.open() }
    // The dialog's answer: scans the folder or shows why not.
    function scan(folder) {
        if (!picker.model) return
        const refusal = picker.model.scanFolder(folder)
        if (refusal !== "") {
            refusalAlert.informative = refusal
            refusalAlert.open()
        }
    }

    FolderDialog {
        id: folderDialog
        title: picker.model ? picker.model.folderMessage : ""
        acceptLabel: picker.model ? picker.model.folderPrompt : ""
        onAccepted: picker.scan(folderDialog.selectedFolder)
        onVisibleChanged: visible ? ModalPopups.opened(folderDialog) : ModalPopups.closed(folderDialog)
    }
    Component.onDestruction: ModalPopups.closed(folderDialog)
    DialogBackdrop { id: folderBackdrop; objectName: "folderBackdrop"; shown: folderDialog.visible }

    ModalPopup {
        id: refusalAlert
        objectName: "refusalAlert"
        property string informative: ""
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: 380
        padding: 20
        background: Rectangle {
            radius: 12
            color: Theme.colors.elevated
            border.width: 1
            border.color: Theme.colors.lineStrong
        }
        contentItem: Column {
            spacing: 10
            Text {
                objectName: "alertTitle"
                width: refusalAlert.availableWidth
                text: picker.model ? picker.model.refusalTitle : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.colors.fg
                font.family: Theme.fonts.body.family
                font.pixelSize: 14
                font.weight: Font.DemiBold
            }
            Text {
                objectName: "alertText"
                width: refusalAlert.availableWidth
                text: refusalAlert.informative
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.colors.fg2
                font.family: Theme.fonts.body.family
                font.pixelSize: 12
            }
            Item { width: 1; height: 4 }
            PrimaryButton {
                objectName: "alertOK"
                anchors.right: parent.right
                text: qsTr("OK")
                onClicked: refusalAlert.close()
            }
        }
    }
}
