// The buttons at the end of a listed folder: explain it, show it in the
// Storage Map, reveal it in the file manager.
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Platform
import Velmora.Design
import Velmora.State
import Velmora.Features.Explain

Row {
    id: buttons
    objectName: "folderRowButtons"
    property string path: ""
    property VelmoraAppState appState
    signal investigate()
    spacing: 2

    ExplainFolderButton {
        objectName: "explainFolder"
        anchors.verticalCenter: parent.verticalCenter
        path: buttons.path
        appState: buttons.appState
    }
    IconButton {
        objectName: "showInStorageMap"
        anchors.verticalCenter: parent.verticalCenter
        symbol: "square.split.bottomrightquarter"
        Accessible.name: qsTr("Show in Storage Map")
        ToolTip.visible: hovering
        ToolTip.text: qsTr("Show in Storage Map")
        ToolTip.delay: 600
        onClicked: buttons.investigate()
    }
    IconButton {
        objectName: "revealFolder"
        anchors.verticalCenter: parent.verticalCenter
        symbol: "folder"
        Accessible.name: RowActionTexts.reveal
        ToolTip.visible: hovering
        ToolTip.text: RowActionTexts.reveal
        ToolTip.delay: 600
        onClicked: FileManagerReveal.reveal(buttons.path)
    }
}
