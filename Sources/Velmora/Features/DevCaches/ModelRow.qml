// One local model of the library: its tick (or the lock when protection
// forbids it), name with the MLX and protection pills over the tool's name,
// the duplicate badge when other tools store the same weights, the date
// (96 wide), the size (76 wide), the tier pill, and the info, explain and
// reveal buttons. A click anywhere else on the row toggles the tick; a
// locked row changes nothing.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmora.Design
import Velmora.State
import Velmora.Features.Explain
import Velmora.Features.DevCaches

HoverTint {
    id: row
    // The entry's facts from the page model's library.
    property var entry: ({})  // untyped: a JavaScript object
    property DevCachesModel pageModel
    property VelmoraAppState appState
    readonly property bool locked: entry.locked === true
    readonly property bool ticked: !locked && pageModel !== null && pageModel.selection.indexOf(entry.path) >= 0
    objectName: "modelRow"
    implicitHeight: line.implicitHeight + 14
    height: implicitHeight

    readonly property string revealHelp: entry.revealTitle || ""

    // Under the row's items: a click that no button takes toggles the tick.
    MouseArea {
        objectName: "modelRowArea"
        anchors.fill: parent
        onClicked: if (!row.locked && row.pageModel) row.pageModel.toggle(row.entry.path)
    }

    RowLayout {
        id: line
        x: 4
        y: 7
        width: parent.width - 8
        spacing: 10

        Item {
            Layout.alignment: Qt.AlignVCenter
            implicitWidth: 16
            implicitHeight: 16
            AbstractButton {
                objectName: "modelTick"
                anchors.fill: parent
                visible: !row.locked
                padding: 0
                Accessible.name: row.entry.selectLabel || ""
                Accessible.checkable: true
                Accessible.checked: row.ticked
                onClicked: row.pageModel.toggle(row.entry.path)
                contentItem: CheckboxGlyph { isOn: row.ticked }
                background: null
            }
            ProtectedGlyph {
                objectName: "modelLock"
                anchors.fill: parent
                visible: row.locked
                reason: row.entry.lockReason || ""
            }
        }
        Column {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 2
            Row {
                width: parent.width
                spacing: 6
                Text {
                    id: name
                    objectName: "modelName"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, parent.width - (mlx.visible ? mlx.width + 6 : 0)
                                    - (protectionPill.visible ? protectionPill.width + 6 : 0))
                    text: row.entry.name || ""
                    textFormat: Text.PlainText
                    elide: Text.ElideMiddle
                    maximumLineCount: 1
                    color: Theme.colors.fg
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 13
                    font.weight: Font.Medium
                }
                Pill {
                    id: mlx
                    objectName: "modelMLX"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: row.entry.isMLX === true
                    tone: "purple"
                    text: "MLX"
                }
                ProtectionPill {
                    id: protectionPill
                    anchors.verticalCenter: parent.verticalCenter
                    rowState: row.entry.protection || null
                }
            }
            Text {
                objectName: "modelTool"
                text: row.entry.toolName || ""
                textFormat: Text.PlainText
                color: Theme.colors.fg3
                font.family: Theme.fonts.body.family
                font.pixelSize: 11
            }
        }
        DuplicateBadge {
            Layout.alignment: Qt.AlignVCenter
            visible: row.entry.hasBadge === true
            entry: row.entry
            pageModel: row.pageModel
        }
        Text {
            objectName: "modelDate"
            Layout.alignment: Qt.AlignVCenter
            Layout.preferredWidth: 96
            horizontalAlignment: Text.AlignRight
            text: row.entry.dateText || "-"
            textFormat: Text.PlainText
            color: Theme.colors.fg3
            font.family: Theme.fonts.mono.family
            font.pixelSize: 11
            HoverHandler { id: dateHover }
            ToolTip.visible: dateHover.hovered
            ToolTip.text: qsTr("Modified: when the files were written. Not when the model was last used.")
            ToolTip.delay: 600
        }
        Text {
            objectName: "modelSize"
            Layout.alignment: Qt.AlignVCenter
            Layout.preferredWidth: 76
            horizontalAlignment: Text.AlignRight
            text: row.entry.sizeText || ""
            textFormat: Text.PlainText
            color: Theme.colors.fg
            font.family: Theme.fonts.mono.family
            font.pixelSize: 12
            font.weight: Font.DemiBold
        }
        Pill {
            objectName: "modelTier"
            Layout.alignment: Qt.AlignVCenter
            tone: row.entry.tierTone || "warn"
            text: row.entry.tier || "confirm"
        }
        RowInfoButton {
            Layout.alignment: Qt.AlignVCenter
            facts: row.entry
        }
        ExplainButton {
            Layout.alignment: Qt.AlignVCenter
            path: row.entry.path || ""
            style: "icon"
            allocSize: row.entry.bytes || 0
            appState: row.appState
        }
        IconButton {
            objectName: "modelReveal"
            Layout.alignment: Qt.AlignVCenter
            symbol: "folder"
            Accessible.name: row.revealHelp
            ToolTip.visible: hovering
            ToolTip.text: row.revealHelp
            ToolTip.delay: 600
            onClicked: row.pageModel.reveal(row.entry.path)
        }
    }
}
