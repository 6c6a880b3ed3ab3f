// Explains one folder in a popover: the sparkles button ("Explain with AI",
// read out as "Explain Movies with AI", "/" by itself) opens the folder's
// explanation panel; the panel's close ends it, and opening a child folder
// closes it first and then shows that folder in the Storage Map.
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.State

IconButton {
    id: button
    objectName: "explainFolderButton"
    property string path: ""
    property VelmoraAppState appState
    readonly property bool presented: popover.visible
    readonly property alias popover: popover
    Accessible.name: RowActionTexts.explainLabel(path)
    ToolTip.visible: hovering
    ToolTip.text: qsTr("Explain with AI")
    ToolTip.delay: 600
    onClicked: popover.open()
    contentItem: Item {
        AISparkleIcon { anchors.centerIn: parent }
    }

    ExplainPopover {
        id: popover
        objectName: "explainFolderPopover"
        arrowX: button.width / 2 - popover.x
        path: button.path
        appState: button.appState
        drill: (folder) => { if (button.appState) button.appState.investigateInStorageMap(folder) }
    }
}
