// One clickable line of the tray panel's today section: a symbol, one line
// of text cut at its end and a chevron, padded 8 by 5 on a tinted rounded
// fill that is the whole click target.
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design

AbstractButton {
    id: control
    property string symbol: ""
    property color ink: Theme.colors.fg2
    property color fill: Theme.colors.fill
    property real fillOpacity: 0.5
    property string tip: ""

    hoverEnabled: true
    padding: 0
    leftPadding: 8
    rightPadding: 8
    topPadding: 5
    bottomPadding: 5
    implicitHeight: label.implicitHeight + topPadding + bottomPadding
    opacity: pressed ? 0.85 : 1
    Accessible.name: text
    Accessible.description: tip
    ToolTip.visible: hovered && !Motion.frozen
    ToolTip.text: tip
    ToolTip.delay: 600

    background: Rectangle {
        objectName: "rowFill"
        radius: 7
        color: Qt.rgba(control.fill.r, control.fill.g, control.fill.b, control.fillOpacity)
    }
    contentItem: rowContent
    Item {
        id: rowContent
        implicitHeight: label.implicitHeight
        Image {
            id: icon
            objectName: "rowIcon"
            anchors.verticalCenter: parent.verticalCenter
            sourceSize.width: 10; sourceSize.height: 10
            readonly property string symbol: control.symbol
            source: SymbolImage.source(control.symbol, control.ink)
        }
        Text {
            id: label
            objectName: "rowText"
            anchors.left: icon.right
            anchors.leftMargin: 6
            anchors.right: chevron.left
            anchors.rightMargin: 6
            anchors.verticalCenter: parent.verticalCenter
            text: control.text
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: control.ink
            font.family: Theme.fonts.body.family
            font.pixelSize: 12
        }
        Image {
            id: chevron
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            sourceSize.width: 9; sourceSize.height: 9
            source: SymbolImage.source("chevron.right", Theme.colors.fg3)
        }
    }
}
