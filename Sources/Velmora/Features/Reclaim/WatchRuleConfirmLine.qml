// The line under a plan that a watch rule opened: what of the rule's source
// is left to confirm in Dev Caches; clicking shows those rows.
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design

AbstractButton {
    id: line
    property string source: ""
    property real bytes: 0
    // "+4.2 GB to confirm in Dev Caches".
    property string lineText: ""

    implicitWidth: implicitBackgroundWidth
    implicitHeight: implicitBackgroundHeight
    hoverEnabled: true
    ToolTip.visible: hovered
    ToolTip.text: qsTr("Rows that need your confirmation stay in Dev Caches")
    ToolTip.delay: 600

    contentItem: Item {}
    background: Row {
        spacing: 6
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: line.lineText
            textFormat: Text.PlainText
            color: Theme.colors.fg2
            font.family: Theme.fonts.body.family
            font.pixelSize: 12
        }
        Image {
            anchors.verticalCenter: parent.verticalCenter
            sourceSize.width: 9
            sourceSize.height: 9
            source: SymbolImage.source("chevron.right", Theme.colors.fg2)
        }
    }
}
