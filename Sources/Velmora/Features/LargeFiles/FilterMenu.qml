// One of the Large Files page's filter menus: a plain button showing the
// title, the current value and an up-down chevron on the raised plate (the
// brighter one under the pointer); a click opens `menu`, which the caller
// fills with ClosureMenuItems.
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design

AbstractButton {
    id: control
    property string title: ""
    property string value: ""
    default property alias items: menu.contentData
    readonly property alias menu: menu
    readonly property bool hovering: hover.hovered
    // Run before the menu opens (a menu whose items are built afresh).
    signal opening()

    implicitWidth: label.implicitWidth + 20
    implicitHeight: 30
    hoverEnabled: true
    padding: 0
    Accessible.role: Accessible.ButtonMenu
    Accessible.name: title + ": " + value

    HoverHandler { id: hover }
    onClicked: {
        control.opening()
        menu.popup(control, 0, control.height + 4)
    }

    background: Rectangle {
        radius: 9
        color: control.hovering ? Theme.colors.elevatedHover : Theme.colors.elevated
        border.width: 1
        border.color: Theme.colors.line
    }
    contentItem: labelHolder
    // Declared outside contentItem, so that the label keeps its id.
    Item {
        id: labelHolder
        Row {
            id: label
            anchors.centerIn: parent
            spacing: 6
            Text {
                objectName: "menuTitle"
                anchors.verticalCenter: parent.verticalCenter
                text: control.title
                textFormat: Text.PlainText
                color: Theme.colors.fg3
                font.family: Theme.fonts.body.family
                font.pixelSize: 11
            }
            Text {
                objectName: "menuValue"
                anchors.verticalCenter: parent.verticalCenter
                text: control.value
                textFormat: Text.PlainText
                maximumLineCount: 1
                color: Theme.colors.fg
                font.family: Theme.fonts.body.family
                font.pixelSize: 12
                font.weight: Font.Medium
            }
            Image {
                anchors.verticalCenter: parent.verticalCenter
                sourceSize.width: 9
                sourceSize.height: 9
                source: SymbolImage.source("chevron.up.chevron.down", Theme.colors.fg3)
            }
        }
    }

    PointerMenu { id: menu; objectName: "filterMenu" }
}
