// One line in a page header saying that the scan shown left folders out:
// "eye.slash", "<n> folders skipped" ("1 folder skipped") and an info button whose popover lists
// them. With no paths it draws nothing and takes no space.
import QtQuick
import Velmora.Design

Row {
    id: note
    property var paths: []  // untyped: a JavaScript array
    readonly property int count: paths ? paths.length : 0

    visible: count > 0
    width: visible ? implicitWidth : 0
    height: visible ? implicitHeight : 0
    spacing: 4

    Image {
        anchors.verticalCenter: parent.verticalCenter
        sourceSize.width: 10; sourceSize.height: 10
        source: SymbolImage.source("eye.slash", Theme.colors.fg3)
    }
    Text {
        objectName: "skippedCount"
        anchors.verticalCenter: parent.verticalCenter
        text: note.count === 1 ? qsTr("1 folder skipped") : qsTr("%1 folders skipped").arg(note.count)
        textFormat: Text.PlainText
        color: Theme.colors.fg3
        font.family: Theme.fonts.body.family
        font.pixelSize: 11
    }
    InfoButton {
        objectName: "skippedInfo"
        anchors.verticalCenter: parent.verticalCenter
        help: qsTr("Folders this scan skipped")
        title: qsTr("Skipped folders")
        paragraphs: [qsTr("Not scanned, so not counted:"),
                     ...(note.paths || []).map(function (p) { return Format.path(p) }),
                     qsTr("Edit the list in Settings, Protected.")]
    }
}
