// One reclaim of the History page: its mode pill, the summary of its sources
// with what has come back since, the date and counts, for a run that was
// interrupted its "interrupted" pill and the line of what had moved (the paths
// in its tooltip), its bytes and measured
// gain, and the buttons "Copy re-create" (only with re-create commands) and
// "Show" (its items still in the Trash). The row tints under the pointer.
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.Features.Reclaim

Item {
    id: row
    // A row of HistoryModel's content.
    property var run: ({})  // untyped: a JavaScript object
    property bool first: false
    signal show()
    signal copyRecreate()

    implicitHeight: line.implicitHeight + 20 + (first ? 0 : 1)

    Hairline { visible: !row.first; width: parent.width; anchors.top: parent.top }
    HoverTint {
        objectName: "hoverTint"
        anchors.fill: parent
        anchors.topMargin: row.first ? 0 : 1
        radius: 6
    }

    Item {
        id: line
        x: 4
        y: (row.first ? 0 : 1) + 10
        width: row.width - 8
        implicitHeight: Math.max(texts.implicitHeight, figures.implicitHeight, 30)
        height: implicitHeight

        Pill {
            id: mode
            objectName: "modePill"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            text: row.run.modeText || ""
            tone: row.run.modeTone || "blue"
        }
        Column {
            id: texts
            anchors.left: mode.right
            anchors.leftMargin: 12
            anchors.right: figures.left
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            Row {
                width: parent.width
                spacing: 6
                Text {
                    objectName: "summary"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, parent.width - (regrowth.visible ? regrowth.width + 6 : 0)
                                                     - (interruptedPill.visible ? interruptedPill.width + 6 : 0))
                    text: row.run.summary || ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: Theme.colors.fg
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 13
                    font.weight: Font.Medium
                }
                RegrowthPill {
                    id: regrowth
                    objectName: "regrowth"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: row.run.hasRegrowth === true
                    cameBackBytes: row.run.cameBackBytes || 0
                    since: row.run.cleanedAtMs || 0
                    compact: false
                }
                Pill {
                    id: interruptedPill
                    objectName: "interruptedPill"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: row.run.interrupted === true
                    text: qsTr("interrupted")
                    tone: "warn"
                }
            }
            Text {
                objectName: "detail"
                width: parent.width
                text: row.run.detail || ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: row.run.detailWarns ? Theme.colors.warnText : Theme.colors.fg3
                font.family: Theme.fonts.mono.family
                font.pixelSize: 11
            }
            Text {
                objectName: "interruptedLine"
                width: parent.width
                visible: row.run.interrupted === true
                text: row.run.interruptedText || ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: Theme.colors.warnText
                font.family: Theme.fonts.mono.family
                font.pixelSize: 11
                HoverHandler { id: interruptedHover }
                ToolTip.visible: interruptedHover.hovered && (row.run.interruptedHelp || "") !== ""
                ToolTip.delay: 600
                ToolTip.text: row.run.interruptedHelp || ""
            }
        }
        Column {
            id: figures
            anchors.right: buttons.left
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(74, implicitWidth)
            spacing: 2
            Text {
                objectName: "runBytes"
                anchors.right: parent.right
                text: row.run.bytesText || ""
                textFormat: Text.PlainText
                color: Theme.colors.fg
                font.family: Theme.fonts.mono.family
                font.pixelSize: 12
                font.weight: Font.DemiBold
            }
            Text {
                objectName: "measured"
                anchors.right: parent.right
                visible: text !== ""
                text: row.run.measuredText || ""
                textFormat: Text.PlainText
                color: row.run.measuredShort ? Theme.colors.warnText : Theme.colors.fg3
                font.family: Theme.fonts.mono.family
                font.pixelSize: 11
                HoverHandler { id: measuredHover }
                ToolTip.visible: measuredHover.hovered && (row.run.measuredHelp || "") !== ""
                ToolTip.delay: 600
                ToolTip.text: row.run.measuredHelp || ""
            }
        }
        Row {
            id: buttons
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            SecondaryButton {
                objectName: "copyRecreate"
                visible: row.run.canRecreate === true
                text: qsTr("Copy re-create")
                ToolTip.visible: hovering
                ToolTip.delay: 600
                ToolTip.text: row.run.recreateText || ""
                onClicked: row.copyRecreate()
            }
            SecondaryButton {
                objectName: "showButton"
                enabled: row.run.canShow === true
                text: qsTr("Show")
                // The tooltip also explains the disabled button.
                HoverHandler { id: showHover; enabled: true }
                ToolTip.visible: showHover.hovered
                ToolTip.delay: 600
                ToolTip.text: row.run.showHelp || ""
                onClicked: row.show()
            }
        }
    }
}
