// One labelled bar of the Overview's bar cards, drawn as a row button: the
// label (an optional app tile and the name) 112 wide, the stacked track, and
// the value 74 wide, brighter while the pointer is over the row.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmora.Design

RowButton {
    id: row
    property var bar: ({})  // untyped: a JavaScript object
    property real scale: 1
    property bool showsAppTile: false
    property string tooltip: ""

    cornerRadius: 5
    implicitHeight: 20
    Accessible.name: (bar.name || "") + ", " + (bar.valueText || "")
    ToolTip.visible: rowHovered && tooltip !== ""
    ToolTip.delay: 600
    ToolTip.text: tooltip

    RowLayout {
        anchors.fill: parent
        anchors.topMargin: 2
        anchors.bottomMargin: 2
        spacing: 10
        Row {
            Layout.preferredWidth: 112
            Layout.maximumWidth: 112
            spacing: 7
            clip: true
            AppIcon {
                visible: row.showsAppTile
                anchors.verticalCenter: parent.verticalCenter
                name: row.bar.name || ""
                seed: row.bar.seed || ""
                size: 16
            }
            Text {
                objectName: "barName"
                anchors.verticalCenter: parent.verticalCenter
                width: 112 - (row.showsAppTile ? 23 : 0)
                text: row.bar.name || ""
                textFormat: Text.PlainText
                color: Theme.colors.fg
                font.family: Theme.fonts.body.family
                font.pixelSize: 13
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
        StackedTrack {
            objectName: "barTrack"
            Layout.fillWidth: true
            Layout.preferredHeight: 16
            segments: row.bar.segments || []
            scale: row.scale
            cornerRadius: 5
            gap: 0
            trackColor: Qt.rgba(1, 1, 1, 0.03)
            brighten: row.rowHovered
        }
        Text {
            objectName: "barValue"
            Layout.preferredWidth: 74
            horizontalAlignment: Text.AlignRight
            text: row.bar.valueText || ""
            textFormat: Text.PlainText
            color: row.rowHovered ? Theme.colors.fg : Theme.colors.fg2
            font.family: Theme.fonts.mono.family
            font.pixelSize: 12
        }
    }
}
