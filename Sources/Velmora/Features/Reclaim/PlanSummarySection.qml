// The on-device summary card of the plan under review. It shows only where
// the on-device model answers, and starts open. Its body shows the error
// sentence, else the text so far, else two shimmering bars; the header's
// loader shows while it streams, also collapsed. The text, streaming and
// error come from the sheet's PlanSummaryModel.
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design

Rectangle {
    id: card
    property string planId: ""
    property bool available: false
    property string label: ""
    property bool expanded: true
    property string text: ""
    property bool streaming: false
    property string errorText: ""
    property bool started: false

    visible: available
    implicitHeight: available ? content.implicitHeight + 24 : 0
    radius: 10
    color: Theme.colors.card
    border.width: 1
    border.color: Theme.colors.line

    Column {
        id: content
        x: 12
        y: 12
        width: card.width - 24
        spacing: 8

        AbstractButton {
            objectName: "summaryHeader"
            width: parent.width
            height: implicitBackgroundHeight
            Accessible.name: card.expanded ? qsTr("Hide AI summary") : qsTr("Show AI summary")
            onClicked: card.expanded = !card.expanded
            contentItem: Item {}
            background: Row {
                spacing: 6
                Image {
                    anchors.verticalCenter: parent.verticalCenter
                    rotation: card.expanded ? 90 : 0
                    sourceSize.width: 11
                    sourceSize.height: 11
                    source: SymbolImage.source("chevron.right", Theme.colors.fg3)
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Summary")
                    textFormat: Text.PlainText
                    color: Theme.colors.fg
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                }
                AIBadge { anchors.verticalCenter: parent.verticalCenter }
            }
            LedgerLoader {
                objectName: "summaryLoader"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: card.streaming
                size: "inline"
                label: qsTr("Summarizing")
            }
        }

        Column {
            objectName: "summaryBody"
            visible: card.expanded
            x: 17
            width: parent.width - 17
            spacing: 8
            Text {
                objectName: "summaryError"
                visible: card.errorText !== ""
                width: parent.width
                text: card.errorText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.colors.warnText
                font.family: Theme.fonts.body.family
                font.pixelSize: 12
            }
            TextEdit {
                objectName: "summaryText"
                visible: card.errorText === "" && card.text !== ""
                width: parent.width
                text: card.text
                textFormat: TextEdit.PlainText
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.Wrap
                color: Theme.colors.fg
                font.family: Theme.fonts.body.family
                font.pixelSize: 12
            }
            Column {
                objectName: "summaryPlaceholder"
                visible: card.errorText === "" && card.text === ""
                width: parent.width
                spacing: 6
                ShimmerBlock { width: parent.width; height: 10 }
                ShimmerBlock { width: Math.min(parent.width, 260); height: 10 }
            }
            AILabel { width: parent.width; text: card.label }
        }
    }
}
