// One prunable part of Docker's disk image while the engine runs: how much
// of it can go, its tier, its details and the way into its plan ("Scan first"
// or "Nothing to remove" without a row to review). Its columns line up with
// WholeImageRow's: the title takes the free width, then a 72 pt track, an
// 84 pt pill, a size column of at least 74 pt, the details and a 150 pt
// review column.
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.Features.DevCaches

HoverTint {
    id: row
    // The part's raw name: "images", "containers", "volumes" or "build-cache".
    property string kind: "images"
    // {totalCount, active, sizeBytes, reclaimableBytes}
    property var entry: ({})  // untyped: a JavaScript object
    // The part's developer-cache row; null when the panel has none.
    property var record: null  // untyped: a JavaScript object, or null
    property bool hasScan: false
    readonly property var figures: DockerRowTexts.partRow(kind, entry, record !== null, hasScan)  // untyped: a JavaScript object
    // Asks the panel to review the record as a plan.
    signal review(var record)

    objectName: "dockerPartRow"
    implicitHeight: Math.max(titles.implicitHeight, sizes.implicitHeight, 30) + 16

    Row {
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        spacing: 12

        Column {
            id: titles
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 72 - 84 - sizes.width - info.width - 150 - 5 * parent.spacing
            spacing: 2
            Text {
                objectName: "partTitle"
                width: parent.width
                text: row.figures.title || ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: Theme.colors.fg
                font.family: Theme.fonts.body.family
                font.pixelSize: 13
                font.weight: Font.Medium
            }
            Text {
                objectName: "partDetail"
                width: parent.width
                text: row.figures.detail || ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: Theme.colors[row.figures.detailColor || "fg3"]
                font.family: Theme.fonts.body.family
                font.pixelSize: 11
            }
        }
        StackedTrack {
            objectName: "partTrack"
            anchors.verticalCenter: parent.verticalCenter
            width: 72
            height: 6
            cornerRadius: 3
            gap: 0
            brighten: false
            trackColor: Qt.rgba(Theme.colors.fill.r, Theme.colors.fill.g, Theme.colors.fill.b, 0.6)
            scale: row.figures.trackScale || 1
            segments: [{ id: "prune", value: row.figures.trackValue || 0, color: Theme.colors.catDev, opacity: 1 }]
            HoverHandler { id: trackHover }
            ToolTip.visible: trackHover.hovered
            ToolTip.text: row.figures.trackHelp || ""
            ToolTip.delay: 600
        }
        Item {
            anchors.verticalCenter: parent.verticalCenter
            width: 84
            height: pill.implicitHeight
            Pill {
                id: pill
                objectName: "partPill"
                anchors.right: parent.right
                text: row.figures.pill ? row.figures.pill.text : ""
                tone: row.figures.pill ? row.figures.pill.tone : "grey"
            }
        }
        Column {
            id: sizes
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(74, sizeText.implicitWidth, ofText.implicitWidth)
            spacing: 1
            Text {
                id: sizeText
                objectName: "partSize"
                anchors.right: parent.right
                text: row.figures.sizeText || ""
                textFormat: Text.PlainText
                color: Theme.colors[row.figures.sizeColor || "fg3"]
                font.family: "Velmora Tabular"
                font.pixelSize: 13
                font.weight: Font.DemiBold
            }
            Text {
                id: ofText
                objectName: "partOf"
                anchors.right: parent.right
                text: row.figures.ofText || ""
                textFormat: Text.PlainText
                color: Theme.colors.fg3
                font.family: Theme.fonts.mono.family
                font.pixelSize: 10
            }
        }
        InfoButton {
            id: info
            anchors.verticalCenter: parent.verticalCenter
            help: qsTr("Details")
            title: row.figures.infoTitle || ""
            paragraphs: row.figures.infoParagraphs || []
        }
        Item {
            anchors.verticalCenter: parent.verticalCenter
            width: 150
            height: 30
            ReviewButton {
                objectName: "partReview"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: row.figures.review === "button"
                onClicked: row.review(row.record)
            }
            Text {
                objectName: "partReviewText"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                readonly property string help: row.figures.reviewHelp || ""
                visible: row.figures.review !== "button"
                text: row.figures.reviewText || ""
                textFormat: Text.PlainText
                color: Theme.colors.fg3
                font.family: Theme.fonts.body.family
                font.pixelSize: 11
                HoverHandler { id: reviewHover }
                ToolTip.visible: reviewHover.hovered && help !== ""
                ToolTip.text: help
                ToolTip.delay: 600
            }
        }
    }
}
