// The explanation of one path, so far the path and the size its host knows.
// `drill` (a function taking a folder path, or null) is run when the panel
// asks to open a folder in the storage map; `startExpanded` opens its first
// sections, `startInvestigating` opens it on the folder's investigation.
import QtQuick
import Velmora

Column {
    id: panel
    property string path: ""
    property var allocSize: undefined
    property var drill: null
    property bool startExpanded: false
    property bool startInvestigating: false
    signal closeRequested()

    readonly property real preferredWidth: 360
    width: preferredWidth
    spacing: 6

    Text {
        width: parent.width
        text: qsTr("Explain")
        textFormat: Text.PlainText
        color: Theme.colors.fg
        font.family: Theme.fonts.body.family
        font.pixelSize: 13
        font.weight: Font.DemiBold
    }
    Text {
        objectName: "explainedPath"
        width: parent.width
        text: panel.path
        textFormat: Text.PlainText
        wrapMode: Text.WrapAnywhere
        color: Theme.colors.fg2
        font.family: Theme.fonts.mono.family
        font.pixelSize: 11
    }
    Text {
        objectName: "explainedSize"
        visible: panel.allocSize !== undefined && panel.allocSize !== null
        text: visible ? Format.bytes(panel.allocSize) : ""
        textFormat: Text.PlainText
        color: Theme.colors.fg
        font.family: Theme.fonts.body.family
        font.pixelSize: 12
    }
}
