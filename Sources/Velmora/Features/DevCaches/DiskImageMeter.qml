// The top of the Docker panel: how much of Docker Desktop's sparse disk image
// is on the disk against its file size, the allocated part split into what
// Docker uses and what it could prune, and after a cleanup how much came back
// while the panel's model follows the image. A pure view of its three inputs.
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.Features.DevCaches

Column {
    id: meter
    // {apparentBytes, allocatedBytes}
    property var image: ({})  // untyped: a JavaScript object
    // The sum of the panel's prune-part rows.
    property real prunable: 0
    // {baseline, current, measuring}, or null without a follow-up.
    property var followUp: null  // untyped: a JavaScript object, or null
    readonly property var figures: DockerRowTexts.meter(image, prunable, followUp)  // untyped: a JavaScript object

    objectName: "diskImageMeter"
    spacing: 8

    component Legend: Row {
        property alias color: swatch.color
        property alias swatchOpacity: swatch.opacity
        property alias text: label.text
        spacing: 6
        Swatch { id: swatch; size: 8; anchors.verticalCenter: parent.verticalCenter }
        Text {
            id: label
            textFormat: Text.PlainText
            color: Theme.colors.fg2
            font.family: Theme.fonts.body.family
            font.pixelSize: 12
        }
    }

    Item {
        width: meter.width
        height: onDisk.implicitHeight
        Row {
            id: headline
            baselineOffset: onDisk.baselineOffset
            spacing: 6
            Text {
                id: onDisk
                objectName: "meterOnDisk"
                text: meter.figures.onDiskText
                textFormat: Text.PlainText
                color: Theme.colors.fg
                font.family: "Velmora Tabular"
                font.pixelSize: 22
                font.weight: Font.DemiBold
            }
            Text {
                anchors.baseline: onDisk.baseline
                text: qsTr("on disk")
                color: Theme.colors.fg2
                font: Theme.fonts.body
            }
        }
        Text {
            objectName: "meterFileSize"
            anchors.right: parent.right
            anchors.baseline: headline.baseline
            text: meter.figures.fileSizeText
            textFormat: Text.PlainText
            color: Theme.colors.fg3
            font: Theme.fonts.mono
            HoverHandler { id: fileSizeHover }
            ToolTip.visible: fileSizeHover.hovered
            ToolTip.text: meter.figures.fileSizeHelp
            ToolTip.delay: 600
        }
    }
    StackedTrack {
        objectName: "meterTrack"
        width: meter.width
        height: 10
        cornerRadius: 4
        gap: 0
        brighten: false
        trackColor: Qt.rgba(Theme.colors.fill.r, Theme.colors.fill.g, Theme.colors.fill.b, Theme.colors.fill.a * 0.5)
        scale: meter.figures.scale
        segments: [
            { id: "used", value: meter.figures.inUse, color: Theme.colors.catDev, opacity: 1 },
            { id: "prune", value: meter.figures.prunePart, color: Theme.colors.catDev, opacity: 0.4 }
        ]
    }
    Row {
        objectName: "meterLegend"
        spacing: 16
        Legend { objectName: "legendInUse"; color: Theme.colors.catDev; text: meter.figures.inUseText }
        Legend {
            objectName: "legendPrune"
            visible: meter.figures.showsPrune
            color: Theme.colors.catDev
            swatchOpacity: 0.4
            text: meter.figures.pruneText
        }
        Legend { objectName: "legendNeverWritten"; color: Theme.colors.fill; text: meter.figures.neverWrittenText }
    }
    Row {
        objectName: "meterFollowUp"
        visible: meter.figures.hasFollowUp
        spacing: 8
        Pill {
            objectName: "followUpPill"
            anchors.verticalCenter: parent.verticalCenter
            text: meter.figures.pillText || ""
            tone: meter.figures.pillTone || "grey"
            systemImage: meter.figures.pillSymbol || ""
        }
        Text {
            objectName: "followUpText"
            anchors.verticalCenter: parent.verticalCenter
            text: meter.figures.followUpText || ""
            textFormat: Text.PlainText
            color: Theme.colors[meter.figures.followUpColor || "fg2"]
            font.family: Theme.fonts.body.family
            font.pixelSize: 12
            font.weight: Font.Medium
        }
        InfoButton {
            anchors.verticalCenter: parent.verticalCenter
            help: qsTr("How this is measured")
            title: meter.figures.infoTitle
            paragraphs: meter.figures.infoParagraphs
        }
    }
}
