// An item a reclaim moved to the Trash: its name with the source pill, where
// it came from, when, its size, and Restore.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmora.Design

HoverTint {
    id: row
    // {path, name, sourcePill, formerPath, fullPath, dateText, sizeText, canRestore, restoreTooltip, velmoraIndex}
    property var entry: ({})  // untyped: a JavaScript object
    signal restoreRequested(int velmoraIndex)

    implicitHeight: layout.implicitHeight + 18
    width: parent ? parent.width : implicitWidth

    RowLayout {
        id: layout
        x: 4
        width: row.width - 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12

        Column {
            Layout.fillWidth: true
            spacing: 2
            Row {
                id: nameRow
                width: parent.width
                spacing: 6
                Text {
                    objectName: "velmoraName"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, nameRow.width - pillsWidth)
                    readonly property real pillsWidth: (sourcePill.visible ? sourcePill.width + 6 : 0)
                    text: row.entry.name || ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: Theme.colors.fg
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 13
                    font.weight: Font.Medium
                }
                Pill {
                    id: sourcePill
                    objectName: "sourcePill"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: (row.entry.sourcePill || "") !== ""
                    text: row.entry.sourcePill || ""
                    tone: "grey"
                }
            }
            Text {
                objectName: "formerPath"
                width: parent.width
                text: row.entry.formerPath || ""
                textFormat: Text.PlainText
                elide: Text.ElideMiddle
                maximumLineCount: 1
                color: Theme.colors.fg3
                font.family: Theme.fonts.mono.family
                font.pixelSize: 11
                HoverHandler { id: pathHover }
                ToolTip.visible: pathHover.hovered
                ToolTip.text: row.entry.fullPath || ""
            }
        }
        Text {
            objectName: "velmoraDate"
            text: row.entry.dateText || ""
            textFormat: Text.PlainText
            color: Theme.colors.fg3
            font.family: Theme.fonts.mono.family
            font.pixelSize: 11
        }
        Text {
            objectName: "velmoraSize"
            Layout.minimumWidth: 74
            horizontalAlignment: Text.AlignRight
            text: row.entry.sizeText || ""
            textFormat: Text.PlainText
            color: Theme.colors.fg
            font.family: Theme.fonts.mono.family
            font.pixelSize: 13
            font.weight: Font.DemiBold
        }
        SecondaryButton {
            objectName: "restoreButton"
            text: qsTr("Restore")
            buttonHeight: 26
            sidePadding: 10
            enabled: row.entry.canRestore === true
            ToolTip.text: row.entry.restoreTooltip || ""
            ToolTip.visible: hovering && ToolTip.text !== ""
            onClicked: row.restoreRequested(row.entry.velmoraIndex)
        }
    }
}
