// One entry of an Unused item list: the selection mark (the lock for a
// protected entry), the title, the path line, the pills, the age of the last
// sign of use, the size, the caller's actions, the explain button and the
// details arrow; the details under the line while expanded. The row owns no
// selection: a click on the line (after taking the focus), Space or Return
// calls `toggle`, the arrow calls `expand`. `row` is one row of an
// UnusedRowListModel.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmora.Design
import Velmora.State
import Velmora.Features.Explain

Item {
    id: entryRow
    objectName: "unusedEntryRow"
    property var row: ({})  // untyped: a JavaScript object
    property bool isSelected: false
    property bool isExpanded: false
    // The caller's trailing actions and the details shown while expanded.
    property Component actions: null
    property Component details: null
    property VelmoraAppState appState
    signal toggle()
    signal expand()

    readonly property bool selectable: row.selectable === true
    readonly property bool hovering: hover.hovered
    readonly property alias line: line

    width: parent ? parent.width : 600
    implicitHeight: line.height + (detailsHolder.visible ? detailsHolder.height + 12 : 0)
    height: implicitHeight
    activeFocusOnTab: true

    Accessible.role: Accessible.ListItem
    Accessible.name: row.title || ""
    Accessible.selected: isSelected
    Accessible.description: row.hint || ""

    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            entryRow.toggle()
            event.accepted = true
        }
    }

    Rectangle {
        objectName: "rowBackground"
        anchors.fill: parent
        color: entryRow.isSelected ? Qt.rgba(Theme.colors.accent.r, Theme.colors.accent.g, Theme.colors.accent.b, 0.07)
             : entryRow.hovering ? Theme.colors.rowHover : "transparent"
    }
    HoverHandler { id: hover }

    Item {
        id: line
        objectName: "rowLine"
        width: parent.width
        height: content.implicitHeight + 20

        MouseArea {
            objectName: "lineTarget"
            anchors.fill: parent
            onClicked: {
                entryRow.forceActiveFocus(Qt.MouseFocusReason)
                entryRow.toggle()
            }
        }
        RowLayout {
            id: content
            x: 12
            y: 10
            width: line.width - 20
            spacing: 12

            Item {
                objectName: "selectionMark"
                implicitWidth: 16
                implicitHeight: 16
                readonly property string help: entryRow.row.markHelp || ""
                readonly property bool locked: entryRow.row.protected === true || entryRow.row.neverReclaimed === true
                CheckboxGlyph {
                    objectName: "checkbox"
                    visible: !parent.locked
                    isOn: entryRow.isSelected
                    opacity: entryRow.selectable ? 1 : 0.3
                }
                ProtectedGlyph {
                    objectName: "lock"
                    visible: parent.locked
                    reason: entryRow.row.protectionReason || entryRow.row.neverReclaimedHelp || ""
                }
                HoverHandler { id: markHover; enabled: !parent.locked }
                ToolTip.visible: markHover.hovered
                ToolTip.text: help
                ToolTip.delay: 600
            }
            Column {
                Layout.fillWidth: true
                spacing: 3
                Text {
                    objectName: "rowTitle"
                    width: parent.width
                    text: entryRow.row.title || ""
                    textFormat: Text.PlainText
                    elide: Text.ElideMiddle
                    maximumLineCount: 1
                    color: entryRow.selectable ? Theme.colors.fg : Theme.colors.fg2
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 13
                    font.weight: Font.Medium
                }
                Text {
                    id: subtitle
                    objectName: "rowSubtitle"
                    width: parent.width
                    text: entryRow.row.subtitle || ""
                    textFormat: Text.PlainText
                    elide: Text.ElideMiddle
                    maximumLineCount: 1
                    color: Theme.colors.fg3
                    font.family: Theme.fonts.mono.family
                    font.pixelSize: 11
                    HoverHandler { id: subtitleHover }
                    ToolTip.visible: subtitleHover.hovered
                    ToolTip.text: entryRow.row.subtitleHelp || ""
                    ToolTip.delay: 600
                }
                Item {
                    width: parent.width
                    height: pills.implicitHeight > 0 ? pills.implicitHeight + 3 : 0
                    UnusedRowPills {
                        id: pills
                        objectName: "rowPills"
                        y: 3
                        width: parent.width
                        height: implicitHeight
                        shown: entryRow.row.pills || []
                    }
                }
            }
            Text {
                objectName: "rowAge"
                visible: (entryRow.row.age || "") !== ""
                text: entryRow.row.age || ""
                textFormat: Text.PlainText
                color: Theme.colors.fg3
                // The face with digits of equal width.
                font.family: Theme.fonts.kpi.family
                font.pixelSize: 12  // 11.5 points, rounded as the theme rounds them
                HoverHandler { id: ageHover }
                ToolTip.visible: ageHover.hovered
                ToolTip.text: entryRow.row.ageHelp || ""
                ToolTip.delay: 600
            }
            Text {
                objectName: "rowSize"
                Layout.minimumWidth: 70
                horizontalAlignment: Text.AlignRight
                text: entryRow.row.size || ""
                textFormat: Text.PlainText
                color: entryRow.selectable ? Theme.colors.fg : Theme.colors.fg2
                font.family: Theme.fonts.mono.family
                font.pixelSize: 13  // 12.5 points, rounded as the theme rounds them
                font.weight: Font.DemiBold
            }
            // Hosts rather than Loaders: they can make components bound to
            // the caller's file, which read its ids.
            ComponentHost {
                objectName: "rowActions"
                visible: item !== null
                fillsWidth: false
                fillsHeight: false
                sourceComponent: entryRow.actions
            }
            ExplainButton {
                objectName: "rowExplain"
                visible: entryRow.row.explainable === true
                path: visible ? entryRow.row.path : ""
                style: "icon"
                allocSize: entryRow.row.bytes
                appState: entryRow.appState
            }
            Item {
                objectName: "explainSpacer"
                visible: entryRow.row.explainable !== true
                implicitWidth: 24
                implicitHeight: 24
            }
            DetailsArrow {
                isExpanded: entryRow.isExpanded
                onClicked: entryRow.expand()
            }
        }
    }
    ComponentHost {
        id: detailsHolder
        objectName: "rowDetails"
        // Made when the row expands and dropped once faded out after it closes.
        readonly property bool active: entryRow.details !== null && (entryRow.isExpanded || opacity > 0)
        x: 40
        y: line.height
        width: entryRow.width - 52
        fillsHeight: false
        visible: active
        sourceComponent: active ? entryRow.details : null
        opacity: entryRow.isExpanded ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 150; easing.type: Easing.OutCubic } }
    }
    Rectangle {
        objectName: "rowFocusRing"
        anchors.fill: parent
        color: "transparent"
        border.width: 1.5
        border.color: Theme.colors.accent
        opacity: entryRow.activeFocus ? 0.6 : 0
    }
}
