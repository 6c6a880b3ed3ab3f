// The whole of Docker's disk image while its engine cannot be looked into:
// one full prune, its tier, the image's size and what the prune loses. Its
// columns line up with DockerPartRow's (no track here).
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.Features.DevCaches

HoverTint {
    id: row
    // {sizeBytes, safety, note}
    property var record: ({})  // untyped: a JavaScript object
    // Why the prune cannot run now (Docker Desktop is not running, or no
    // docker command starts): the review button is disabled and says so;
    // empty while it can.
    property string refusal: ""
    readonly property var figures: DockerRowTexts.wholeImageRow(record)  // untyped: a JavaScript object
    signal review(var record)

    objectName: "wholeImageRow"
    implicitHeight: Math.max(titles.implicitHeight, sizes.implicitHeight, 30) + 16

    Row {
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        spacing: 12

        Column {
            id: titles
            anchors.verticalCenter: parent.verticalCenter
            // The part rows' track column stays empty here, so the columns line up.
            width: parent.width - 72 - 84 - sizes.width - info.width - 150 - 5 * parent.spacing
            spacing: 2
            Text {
                objectName: "wholeTitle"
                width: parent.width
                text: row.figures.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: Theme.colors.fg
                font.family: Theme.fonts.body.family
                font.pixelSize: 13
                font.weight: Font.Medium
            }
            Text {
                objectName: "wholeCommand"
                width: parent.width
                text: row.figures.command
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: Theme.colors.fg3
                font.family: Theme.fonts.mono.family
                font.pixelSize: 11
            }
        }
        Item { width: 72; height: 1 }
        Item {
            anchors.verticalCenter: parent.verticalCenter
            width: 84
            height: pill.implicitHeight
            Pill {
                id: pill
                objectName: "wholePill"
                anchors.right: parent.right
                text: row.figures.pill.text
                tone: row.figures.pill.tone
            }
        }
        Column {
            id: sizes
            objectName: "wholeSizes"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(74, sizeText.implicitWidth, caption.implicitWidth)
            spacing: 1
            HoverHandler { id: sizeHover }
            ToolTip.visible: sizeHover.hovered
            ToolTip.text: row.figures.sizeHelp
            ToolTip.delay: 600
            Text {
                id: sizeText
                objectName: "wholeSize"
                anchors.right: parent.right
                text: row.figures.sizeText
                textFormat: Text.PlainText
                color: Theme.colors.fg
                font.family: "Velmora Tabular"
                font.pixelSize: 13
                font.weight: Font.DemiBold
            }
            Text {
                id: caption
                anchors.right: parent.right
                text: row.figures.sizeCaption
                textFormat: Text.PlainText
                color: Theme.colors.fg3
                font.family: Theme.fonts.mono.family
                font.pixelSize: 10
            }
        }
        InfoButton {
            id: info
            objectName: "wholeInfo"
            anchors.verticalCenter: parent.verticalCenter
            help: qsTr("Details")
            title: row.figures.infoTitle
            paragraphs: row.figures.infoParagraphs
        }
        Item {
            anchors.verticalCenter: parent.verticalCenter
            width: 150
            height: 30
            ReviewButton {
                objectName: "wholeReview"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                enabled: row.refusal === ""
                onClicked: row.review(row.record)
            }
            HoverHandler { id: reviewHover }
            ToolTip.visible: reviewHover.hovered && row.refusal !== ""
            ToolTip.text: row.refusal
            ToolTip.delay: 300
        }
    }
}
