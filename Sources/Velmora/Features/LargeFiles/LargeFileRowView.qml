// One large file in a list: its pick box (an empty space for apps and
// libraries, which are never picked, and a lock for a place that is never
// reclaimed, its sentence as the tooltip), the kind's symbol, the name with its
// folder ("~" for home, cut at the head), a size bar scaled to the list's
// largest, the size, the age (or the caller's override) and the Quick Look,
// reveal and explain buttons. A click, Space or Return calls `toggled`. `row` is a map
// of LargeFileRowFacts.
import QtQuick
import QtQuick.Layouts
import Velmora.Platform
import Velmora.Design
import Velmora.State
import Velmora.Features.QuickLook
import Velmora.Features.Explain
import QtQuick.Controls.Basic

FocusScope {
    id: rowView
    property var row: ({})  // untyped: a JavaScript object
    property VelmoraAppState appState
    readonly property bool isSelected: row.selected === true
    readonly property bool listOnly: row.listOnly === true
    readonly property bool hovering: hover.hovered
    readonly property string ageHelp: row.ageHelp || ""
    signal toggled()

    implicitHeight: layout.implicitHeight + 20
    activeFocusOnTab: true
    Accessible.role: Accessible.ListItem
    Accessible.name: row.name || ""
    Accessible.description: qsTr("Click to select")
    Accessible.selected: isSelected

    function activate() {
        rowView.forceActiveFocus()
        rowView.toggled()
    }
    Keys.onSpacePressed: (event) => { rowView.toggled(); event.accepted = true }
    Keys.onReturnPressed: (event) => { rowView.toggled(); event.accepted = true }

    Rectangle {
        objectName: "rowBackground"
        anchors.fill: parent
        color: rowView.isSelected ? Qt.rgba(Theme.colors.accent.r, Theme.colors.accent.g, Theme.colors.accent.b, 0.07)
            : rowView.hovering ? Theme.colors.rowHover : "transparent"
        border.width: rowView.activeFocus ? 1.5 : 0
        border.color: Qt.rgba(Theme.colors.accent.r, Theme.colors.accent.g, Theme.colors.accent.b, 0.6)
    }
    HoverHandler { id: hover }
    TapHandler { onTapped: rowView.activate() }

    RowLayout {
        id: layout
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 12
        anchors.rightMargin: 8
        spacing: 12

        Item {
            objectName: "pickBox"
            readonly property string help: rowView.listOnly ? (rowView.row.listOnlyHelp || "") : ""
            Layout.preferredWidth: 16
            Layout.preferredHeight: 16
            CheckboxGlyph {
                objectName: "checkbox"
                anchors.centerIn: parent
                visible: !rowView.listOnly
                isOn: rowView.isSelected
            }
            // The box's own tooltip says why.
            ProtectedGlyph {
                objectName: "neverReclaimedMark"
                anchors.centerIn: parent
                visible: rowView.row.neverReclaimed === true
                reason: visible ? (rowView.row.listOnlyHelp || "") : ""
                help: ""
            }
            HoverHandler { id: pickHover }
            ToolTip.visible: rowView.listOnly && pickHover.hovered
            ToolTip.text: help
            ToolTip.delay: 600
        }
        Item {
            Layout.preferredWidth: 18
            Layout.preferredHeight: 16
            Image {
                objectName: "kindSymbol"
                anchors.centerIn: parent
                sourceSize.width: 13
                sourceSize.height: 13
                source: SymbolImage.source(rowView.row.symbol || "doc",
                        Theme.colors[rowView.row.color || "catOther"])
            }
            HoverHandler { id: kindHover }
            ToolTip.visible: kindHover.hovered
            ToolTip.text: rowView.row.kindLabel || ""
            ToolTip.delay: 600
        }
        Column {
            Layout.fillWidth: true
            spacing: 3
            Text {
                objectName: "rowName"
                width: parent.width
                text: rowView.row.name || ""
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideMiddle
                color: Theme.colors.fg
                font.family: Theme.fonts.body.family
                font.pixelSize: 13
                font.weight: Font.Medium
            }
            Text {
                objectName: "rowFolder"
                readonly property string help: rowView.row.folderHelp || ""
                width: parent.width
                text: rowView.row.folder || ""
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideLeft
                color: Theme.colors.fg3
                font.family: Theme.fonts.mono.family
                font.pixelSize: 11
                HoverHandler { id: folderHover }
                ToolTip.visible: folderHover.hovered
                ToolTip.text: help
                ToolTip.delay: 600
            }
        }
        Rectangle {
            objectName: "sizeBar"
            Layout.preferredWidth: 90
            Layout.preferredHeight: 6
            radius: 3
            color: Theme.colors.fill
            Rectangle {
                height: parent.height
                radius: 3
                width: Math.max(0, Math.min(1, rowView.row.fraction || 0)) * parent.width
                color: Theme.colors[rowView.row.color || "catOther"]
            }
        }
        Text {
            objectName: "rowSize"
            Layout.preferredWidth: 76
            horizontalAlignment: Text.AlignRight
            text: rowView.row.sizeText || ""
            textFormat: Text.PlainText
            color: Theme.colors.fg
            font.family: Theme.fonts.mono.family
            font.pixelSize: 12
            font.weight: Font.DemiBold
        }
        Text {
            objectName: "rowAge"
            readonly property string help: rowView.ageHelp
            Layout.preferredWidth: 62
            horizontalAlignment: Text.AlignRight
            text: rowView.row.ageText || ""
            textFormat: Text.PlainText
            color: Theme.colors.fg3
            font.family: Theme.fonts.body.family
            font.pixelSize: 11
            HoverHandler { id: ageHover }
            ToolTip.visible: ageHover.hovered
            ToolTip.text: help
            ToolTip.delay: 600
        }
        Row {
            spacing: 2
            IconButton {
                objectName: "quickLookButton"
                readonly property string help: qsTr("Preview")
                symbol: "eye"
                Accessible.name: rowView.row.quickLookLabel || ""
                ToolTip.visible: hovering
                ToolTip.text: help
                ToolTip.delay: 600
                onClicked: QuickLookController.show(rowView.row.path || "")
            }
            IconButton {
                objectName: "revealButton"
                readonly property string help: rowView.row.revealHelp || ""
                symbol: "folder"
                Accessible.name: rowView.row.revealLabel || ""
                ToolTip.visible: hovering
                ToolTip.text: help
                ToolTip.delay: 600
                onClicked: FileManagerReveal.reveal(rowView.row.path || "")
            }
            ExplainButton {
                objectName: "rowExplain"
                anchors.verticalCenter: parent.verticalCenter
                path: rowView.row.path || ""
                style: "icon"
                allocSize: rowView.row.bytes
                appState: rowView.appState
            }
        }
    }
}
