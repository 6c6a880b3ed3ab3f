// The small square icon-only button: 24 x 24, a fill and a brighter symbol
// under the pointer, switching at once.
import QtQuick
import Velmora.Design
import QtQuick.Controls.Basic

AbstractButton {
    id: control
    property string symbol: ""
    readonly property bool hovering: hover.hovered
    implicitWidth: 24
    implicitHeight: 24
    hoverEnabled: true
    padding: 0

    HoverHandler { id: hover }
    FocusRing { shown: control.visualFocus; controlRadius: 6 }

    background: Rectangle {
        objectName: "iconFill"
        radius: 6
        color: control.hovering ? Theme.colors.fill : "transparent"
    }
    contentItem: Item {
        Image {
            objectName: "symbolImage"
            anchors.centerIn: parent
            sourceSize.width: 14; sourceSize.height: 14
            source: control.symbol === "" ? ""
                : SymbolImage.source(control.symbol, control.hovering ? Theme.colors.fg : Theme.colors.fg3)
        }
    }
}
