// A duplicate group's action menu: a compact label (the mode's symbol and
// word, then the up-down chevron) that opens "Replace with clones" (only when
// clones are allowed) and "Move copies to Trash", the current one ticked.
// `group` is one row's values of a DuplicateGroupListModel.
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design

AbstractButton {
    id: control
    objectName: "duplicateModeMenu"
    property var group: ({})  // untyped: a JavaScript object
    signal chosen(string mode)
    readonly property alias menu: menu
    readonly property string help: group.modeHelp || ""

    implicitWidth: label.implicitWidth + 16
    implicitHeight: 24
    hoverEnabled: true
    focusPolicy: Qt.NoFocus
    Accessible.role: Accessible.ButtonMenu
    Accessible.name: group.modeAccessibility || ""
    ToolTip.visible: hovered && !menu.visible
    ToolTip.text: help
    ToolTip.delay: 600

    background: Rectangle {
        radius: 6
        color: control.hovered ? Theme.colors.elevatedHover : Theme.colors.elevated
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
            spacing: 5
            Image {
                objectName: "modeSymbol"
                anchors.verticalCenter: parent.verticalCenter
                sourceSize.width: 12
                sourceSize.height: 12
                source: SymbolImage.source(control.group.modeSymbol || "trash",
                        control.group.isClone ? Theme.colors.brandLight : Theme.colors.fg2)
            }
            Text {
                objectName: "modeWord"
                anchors.verticalCenter: parent.verticalCenter
                text: control.group.modeWord || ""
                textFormat: Text.PlainText
                color: Theme.colors.fg
                font.family: Theme.fonts.body.family
                font.pixelSize: 12
            }
            Image {
                anchors.verticalCenter: parent.verticalCenter
                sourceSize.width: 8
                sourceSize.height: 8
                source: SymbolImage.source("chevron.up.chevron.down", Theme.colors.fg3)
            }
        }
    }
    onClicked: menu.popup(control, 0, control.height + 2)

    PointerMenu {
        id: menu
        objectName: "modeMenu"
        ClosureMenuItem {
            objectName: "cloneItem"
            text: qsTr("Replace with clones")
            symbol: control.group.isClone ? "checkmark" : ""
            enabled: control.group.cloneAllowed === true
            handler: function() { control.chosen("clone") }
        }
        ClosureMenuItem {
            objectName: "trashItem"
            text: qsTr("Move copies to Trash")
            symbol: control.group.isTrash ? "checkmark" : ""
            handler: function() { control.chosen("trash") }
        }
    }
}
