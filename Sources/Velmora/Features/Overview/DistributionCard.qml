// "Storage distribution": the scan's bytes by category, once as one stacked
// bar (categories with bytes, 2 points apart, never under 2 points wide) and
// once as a row per category with its share, item count and size. A segment
// or a row opens the category's sheet; the hovered segment keeps its colour
// and the others fade to 0.55.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmora

Card {
    id: card
    property var cards: null
    readonly property var figures: cards ? cards.distribution : ({})
    // The category whose segment the pointer is over, or "".
    property string hoveredSegment: ""

    CardHeader {
        title: qsTr("Storage distribution")
        subtitle: qsTr("By category")
        info: qsTr("Allocation by category. Click a row to see what is inside.")
    }

    Text {
        objectName: "distributionEmpty"
        visible: card.figures.showsEmpty === true
        text: qsTr("No categorized bytes in this scan.")
        textFormat: Text.PlainText
        color: Theme.colors.fg3
        font.family: Theme.fonts.mono.family
        font.pixelSize: 11
    }

    Column {
        objectName: "distributionSkeleton"
        visible: card.figures.showsSkeleton === true
        width: parent.width
        spacing: 14
        ShimmerBlock { width: parent.width; height: 14; cornerRadius: 7 }
        Repeater {
            model: 4
            RowLayout {
                width: parent.width
                spacing: 12
                ShimmerBlock { Layout.preferredWidth: 10; Layout.preferredHeight: 10; cornerRadius: 3 }
                ShimmerBlock { Layout.preferredWidth: 140 - 18 * index; Layout.preferredHeight: 11; cornerRadius: 5 }
                Item { Layout.fillWidth: true }
                ShimmerBlock { Layout.preferredWidth: 70; Layout.preferredHeight: 11; cornerRadius: 5 }
            }
        }
    }

    Item {
        id: stackBar
        objectName: "stackBar"
        visible: (card.figures.rows || []).length > 0
        width: parent.width
        height: visible ? 14 : 0
        readonly property var widths: card.cards ? card.cards.segmentWidths(width) : []
        Rectangle {
            anchors.fill: parent
            radius: 7
            color: Theme.colors.fill
        }
        Item {
            anchors.fill: parent
            clip: true
            Row {
                spacing: 2
                Repeater {
                    id: segments
                    objectName: "segments"
                    model: card.figures.segments || []
                    Rectangle {
                        id: segment
                        objectName: "segment_" + modelData.category
                        readonly property bool hovered: card.hoveredSegment === modelData.category
                        width: stackBar.widths[index] || 0
                        height: 14
                        color: hovered ? Qt.lighter(modelData.color, 1.08) : modelData.color
                        opacity: card.hoveredSegment === "" || hovered ? 1 : 0.55
                        Accessible.role: Accessible.Button
                        Accessible.name: modelData.accessible
                        HoverHandler {
                            onHoveredChanged: {
                                if (hovered) card.hoveredSegment = modelData.category
                                else if (card.hoveredSegment === modelData.category) card.hoveredSegment = ""
                            }
                        }
                        TapHandler { onTapped: if (card.cards) card.cards.openCategory(modelData.category) }
                        ToolTip.visible: hovered
                        ToolTip.delay: 600
                        ToolTip.text: modelData.tooltip
                    }
                }
            }
        }
        // The rounded ends cut in the card colour over the segments.
        CornerCover {
            anchors.fill: parent
            radius: 7
            backdrop: Theme.colors.card
            border: "transparent"
            lineWidth: 0
        }
    }

    Item { width: 1; height: (card.figures.rows || []).length > 0 ? 12 : 0 }

    Column {
        objectName: "distributionRows"
        width: parent.width
        spacing: 0
        Repeater {
            id: rows
            model: card.figures.rows || []
            Column {
                width: parent.width
                Hairline { width: parent.width; visible: index > 0 }
                RowButton {
                    objectName: "row_" + modelData.category
                    width: parent.width
                    implicitHeight: rowContent.implicitHeight + 18
                    Accessible.name: modelData.accessible
                    onClicked: if (card.cards) card.cards.openCategory(modelData.category)
                    RowLayout {
                        id: rowContent
                        x: 6
                        y: 9
                        width: parent.width - 12
                        spacing: 12
                        Item {
                            Layout.preferredWidth: 14
                            Layout.preferredHeight: 10
                            Swatch { anchors.centerIn: parent; size: 10; color: modelData.color }
                        }
                        Column {
                            Layout.fillWidth: true
                            spacing: 5
                            Row {
                                spacing: 6
                                Text {
                                    anchors.baseline: shareText.baseline
                                    text: modelData.name
                                    textFormat: Text.PlainText
                                    color: Theme.colors.fg
                                    font.family: Theme.fonts.body.family
                                    font.pixelSize: 13
                                    font.weight: Font.Medium
                                }
                                Text {
                                    id: shareText
                                    objectName: "share"
                                    text: modelData.shareText
                                    textFormat: Text.PlainText
                                    color: Theme.colors.fg3
                                    font.family: Theme.fonts.mono.family
                                    font.pixelSize: 11
                                }
                            }
                            Rectangle {
                                id: track
                                width: parent.width
                                height: 4
                                radius: 2
                                color: Theme.colors.fill
                                Rectangle {
                                    objectName: "rowBar"
                                    height: 4
                                    radius: 2
                                    width: card.cards ? card.cards.rowBarWidth(modelData.barFraction, track.width) : 0
                                    color: modelData.color
                                }
                            }
                        }
                        Text {
                            Layout.preferredWidth: 128
                            horizontalAlignment: Text.AlignRight
                            text: modelData.countText
                            textFormat: Text.PlainText
                            color: Theme.colors.fg3
                            font.family: Theme.fonts.mono.family
                            font.pixelSize: 11
                            maximumLineCount: 1
                            elide: Text.ElideLeft
                        }
                        Text {
                            Layout.preferredWidth: 92
                            horizontalAlignment: Text.AlignRight
                            text: modelData.bytesText
                            textFormat: Text.PlainText
                            color: Theme.colors.fg
                            font.family: Theme.fonts.mono.family
                            font.pixelSize: 13
                            font.weight: Font.DemiBold
                        }
                        Image {
                            Layout.preferredWidth: 14
                            fillMode: Image.Pad
                            source: "image://symbol/chevron.right?color=" + Theme.colors.fg3
                            sourceSize.width: 10; sourceSize.height: 10
                        }
                    }
                }
            }
        }
    }
}
