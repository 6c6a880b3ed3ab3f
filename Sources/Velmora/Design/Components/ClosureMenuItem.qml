// One entry of a PointerMenu: its title with an optional symbol before it,
// an optional tooltip, and the handler it runs when chosen. A destructive
// entry reads in the danger colour; a disabled one is faint and runs nothing.
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design

MenuItem {
    id: item
    // Run when the entry is chosen.
    property var handler: null  // untyped: a JavaScript function, or null for none
    property string tooltip: ""
    property bool destructive: false
    property string symbol: ""
    readonly property color textColor: destructive ? Theme.colors.danger : Theme.colors.fg

    implicitWidth: Math.max(200, contentItem.implicitWidth + leftPadding + rightPadding)
    implicitHeight: 28
    leftPadding: 10
    rightPadding: 10
    opacity: enabled ? 1 : 0.45
    onTriggered: if (handler) handler.call(item)
    ToolTip.visible: hovered && tooltip !== ""
    ToolTip.text: tooltip
    ToolTip.delay: 600

    contentItem: Text {
        leftPadding: item.symbol !== "" ? 20 : 0
        text: item.text
        textFormat: Text.PlainText
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        color: item.textColor
        font.family: Theme.fonts.body.family
        font.pixelSize: 13
        Image {
            objectName: "menuSymbol"
            visible: item.symbol !== ""
            anchors.verticalCenter: parent.verticalCenter
            sourceSize.width: 13; sourceSize.height: 13
            source: item.symbol === "" ? ""
                : SymbolImage.source(item.symbol, item.textColor)
        }
    }
    background: Rectangle {
        implicitHeight: 28
        radius: 6
        color: item.highlighted && item.enabled ? Theme.colors.fill : "transparent"
    }
}
