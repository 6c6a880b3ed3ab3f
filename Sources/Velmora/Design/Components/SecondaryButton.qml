// The bordered neutral button beside a primary one: a raised plate that
// lightens under the pointer, 1 pt down while pressed, half opacity disabled.
// The label is the text with an optional symbol beside it.
import QtQuick
import Velmora.Design
import QtQuick.Controls.Basic

AbstractButton {
    id: control
    property real buttonHeight: 30
    property real sidePadding: 12
    // A symbol beside the text; trailing for a label that points on.
    property string symbol: ""
    property bool symbolTrailing: false
    // The inline loading mark before the text while a step it started runs.
    property bool loading: false
    readonly property bool hovering: hover.hovered
    property real hoverLevel: hovering && enabled ? 1 : 0
    Behavior on hoverLevel {
        objectName: "hoverBehavior"
        enabled: !Motion.reduceMotion
        NumberAnimation { duration: 150; easing.type: Easing.OutCubic }
    }

    implicitHeight: buttonHeight
    implicitWidth: contentItem.implicitWidth + 2 * sidePadding
    hoverEnabled: true
    opacity: enabled ? 1 : 0.5
    transform: Translate { objectName: "pressOffset"; y: control.pressed && control.enabled ? 1 : 0 }

    HoverHandler { id: hover }
    FocusRing { shown: control.visualFocus; controlRadius: 9 }

    background: Rectangle {
        objectName: "plate"
        radius: 9
        color: Qt.tint(Theme.colors.elevated, Qt.rgba(Theme.colors.elevatedHover.r, Theme.colors.elevatedHover.g,
                                                       Theme.colors.elevatedHover.b, control.hoverLevel))
        border.width: 1
        border.color: Theme.colors.lineStrong
    }

    contentItem: ButtonLabel {
        text: control.text
        symbol: control.symbol
        symbolTrailing: control.symbolTrailing
        loading: control.loading
        color: Theme.colors.fg
        font.family: Theme.fonts.body.family
        font.pixelSize: 13
    }
    leftPadding: sidePadding
    rightPadding: sidePadding
    topPadding: 0
    bottomPadding: 0
}
