// One duplicate group: the header (checkbox, the group's symbol, name and
// facts with the clone pill, the mode menu, what the choice frees in a 92-wide
// column, the copies arrow) and, while opened, its copies indented under the
// name. A click on the header takes the focus, then toggles the selection;
// Space and Return toggle it too and never open the copies. Selection,
// opening and the kept copy live in the list model, so a recycled delegate
// shows the same. `list` is the DuplicateGroupListModel, `index` the row.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmora.Design
import Velmora.State
import Velmora.Features.Duplicates

Item {
    id: row
    objectName: "duplicateGroupRow"
    property DuplicateGroupListModel list: null
    property int index: -1
    property var group: ({})  // untyped: a JavaScript object
    property var copies: ({})  // untyped: a JavaScript object
    property bool isSelected: false
    property bool isExpanded: false
    property bool first: index === 0
    property VelmoraAppState appState
    readonly property bool hovering: hover.hovered
    readonly property alias header: header
    readonly property alias menu: modeMenu
    readonly property alias arrow: arrow

    width: parent ? parent.width : 700
    implicitHeight: header.height + (copiesHolder.visible ? copiesHolder.height + 12 : 0)
    height: implicitHeight
    activeFocusOnTab: true

    Accessible.role: Accessible.ListItem
    Accessible.name: group.name || ""
    Accessible.description: qsTr("Click to select")
    Accessible.selected: isSelected

    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            if (row.list) row.list.toggle(row.index)
            event.accepted = true
        }
    }

    Rectangle {
        objectName: "rowBackground"
        anchors.fill: parent
        color: row.isSelected ? Qt.rgba(Theme.colors.accent.r, Theme.colors.accent.g, Theme.colors.accent.b, 0.07)
             : row.hovering ? Theme.colors.rowHover : "transparent"
    }
    HoverHandler { id: hover }
    Hairline {
        objectName: "rowHairline"
        visible: !row.first
        width: parent.width
    }

    Item {
        id: header
        objectName: "rowHeader"
        width: parent.width
        height: content.implicitHeight + 20

        MouseArea {
            objectName: "headerTarget"
            anchors.fill: parent
            onClicked: {
                row.forceActiveFocus(Qt.MouseFocusReason)
                if (row.list) row.list.toggle(row.index)
            }
        }
        RowLayout {
            id: content
            x: 12
            y: 10
            width: header.width - 20
            spacing: 12

            CheckboxGlyph {
                objectName: "checkbox"
                isOn: row.isSelected
            }
            Item {
                implicitWidth: 18
                implicitHeight: 18
                Image {
                    anchors.centerIn: parent
                    sourceSize.width: 14
                    sourceSize.height: 14
                    source: SymbolImage.source("doc.on.doc", Theme.colors.accentText)
                }
            }
            Column {
                objectName: "nameColumn"
                Layout.fillWidth: true
                spacing: 3
                Text {
                    objectName: "groupName"
                    width: parent.width
                    text: row.group.name || ""
                    textFormat: Text.PlainText
                    elide: Text.ElideMiddle
                    maximumLineCount: 1
                    color: Theme.colors.fg
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 13
                    font.weight: Font.Medium
                }
                Row {
                    spacing: 8
                    Text {
                        objectName: "groupFacts"
                        anchors.verticalCenter: parent.verticalCenter
                        text: row.group.facts || ""
                        textFormat: Text.PlainText
                        color: Theme.colors.fg3
                        font.family: Theme.fonts.kpi.family
                        font.pixelSize: 11
                    }
                    Pill {
                        objectName: "clonePill"
                        visible: (row.group.clonePill || "") !== ""
                        text: row.group.clonePill || ""
                        tone: "ok"
                        systemImage: "link"
                        readonly property string help: row.group.clonePillHelp || ""
                        HoverHandler { id: pillHover }
                        ToolTip.visible: pillHover.hovered
                        ToolTip.text: help
                        ToolTip.delay: 600
                    }
                }
            }
            DuplicateModeMenu {
                id: modeMenu
                group: row.group
                onChosen: (mode) => { if (row.list) row.list.setMode(row.index, mode) }
            }
            Column {
                objectName: "bytesColumn"
                Layout.preferredWidth: 92
                Layout.minimumWidth: 92
                Layout.maximumWidth: 92
                readonly property string help: row.group.freesHelp || ""
                Text {
                    objectName: "groupBytes"
                    width: parent.width
                    horizontalAlignment: Text.AlignRight
                    text: row.group.bytesText || ""
                    textFormat: Text.PlainText
                    color: row.group.bytesDim ? Theme.colors.fg3 : Theme.colors.fg
                    font.family: Theme.fonts.mono.family
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                }
                Text {
                    objectName: "groupBytesLine"
                    width: parent.width
                    horizontalAlignment: Text.AlignRight
                    text: row.group.bytesLine || ""
                    textFormat: Text.PlainText
                    color: Theme.colors.fg3
                    font.family: Theme.fonts.kpi.family
                    font.pixelSize: 10
                }
                HoverHandler { id: bytesHover }
                ToolTip.visible: bytesHover.hovered
                ToolTip.text: help
                ToolTip.delay: 600
            }
            DetailsArrow {
                id: arrow
                objectName: "duplicateDetailsArrow"
                label: qsTr("Copies")
                hideLabel: qsTr("Hide copies")
                isExpanded: row.isExpanded
                onClicked: if (row.list) row.list.toggleExpanded(row.index)
            }
        }
    }
    Loader {
        id: copiesHolder
        objectName: "rowCopies"
        x: 42
        y: header.height
        width: row.width - 54
        // Made when the group opens and dropped once faded out after it closes.
        active: row.isExpanded || opacity > 0
        visible: active
        opacity: row.isExpanded ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 150; easing.type: Easing.OutCubic } }
        sourceComponent: DuplicateCopies {
            id: copiesPanel
            // The group row, the loader's parent (none once unloaded): the
            // copies are made apart from its ids.
            readonly property DuplicateGroupRow groupRow: parent ? parent.parent as DuplicateGroupRow : null
            copies: groupRow ? groupRow.copies : ({})
            appState: groupRow ? groupRow.appState : null
            onKeep: (copyId) => { if (copiesPanel.groupRow && copiesPanel.groupRow.list) copiesPanel.groupRow.list.setKeep(copiesPanel.groupRow.index, copyId) }
        }
    }
    Rectangle {
        objectName: "rowFocusRing"
        anchors.fill: parent
        color: "transparent"
        border.width: 1.5
        border.color: Theme.colors.accent
        opacity: row.activeFocus ? 0.6 : 0
    }
}
