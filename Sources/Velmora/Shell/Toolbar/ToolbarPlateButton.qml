// The toolbar's bordered neutral button with content of its own (a status
// dot, a mark and a label): the secondary button's raised plate, lighter
// under the pointer, 1 pt down while pressed, half opacity disabled.
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design

AbstractButton {
    id: control
    property real buttonHeight: 30
    property real sidePadding: 12
    default property alias content: holder.data
    readonly property bool hovering: hover.hovered
    property real hoverLevel: hovering && enabled ? 1 : 0
    Behavior on hoverLevel {
        enabled: !Motion.reduceMotion
        NumberAnimation { duration: 150; easing.type: Easing.OutCubic }
    }

    implicitHeight: buttonHeight
    implicitWidth: holder.childrenRect.width + 2 * sidePadding
    hoverEnabled: true
    opacity: enabled ? 1 : 0.5
    padding: 0
    transform: Translate { y: control.pressed && control.enabled ? 1 : 0 }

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
    contentItem: plateContent
    Item {
        id: plateContent
        Item {
            id: holder
            x: control.sidePadding
            width: childrenRect.width
            height: parent.height
        }
    }
}
