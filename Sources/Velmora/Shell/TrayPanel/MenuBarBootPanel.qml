// The tray panel while the index opens: the header with the home folder's
// volume, "Updating your index…" beside the loader, and a footer with only
// "Open Velmora" and "Quit Velmora".
import QtQuick
import Velmora.Design
import Velmora.Shell

Column {
    id: boot
    // The application (showMainWindow, quit); none in a preview.
    property var app: null  // untyped: the application, which lies above the shell
    property string volumeName: MenuBarPanelRules.bootVolumeName()

    width: 320
    MenuBarHeader {
        objectName: "bootHeader"
        width: boot.width
        volumeName: boot.volumeName
    }
    Hairline { width: boot.width }
    Item {
        width: boot.width
        height: 46
        LedgerLoader {
            id: loader
            x: 14
            anchors.verticalCenter: parent.verticalCenter
            side: 18
            label: qsTr("Loading")
        }
        Text {
            anchors.left: loader.right
            anchors.leftMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Updating your index…")
            color: Theme.colors.fg2
            font.family: Theme.fonts.body.family
            font.pixelSize: 13
        }
    }
    Hairline { width: boot.width }
    MenuBarFooter {
        objectName: "bootFooter"
        width: boot.width
        onOpenApp: if (boot.app) boot.app.showMainWindow()
        onQuit: if (boot.app) boot.app.quit()
    }
}
