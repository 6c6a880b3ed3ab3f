// "Storage distribution": the scan's bytes by category, once as one stacked
// bar (categories with bytes, 2 points apart, never under 2 points wide) and
// once as a row per category with its share, item count and size. A segment
// or a row opens the category's sheet; the hovered segment keeps its colour
// and the others fade to 0.55.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmora.Design
import Velmora.Features.Overview

Card {
    id: card
    property OverviewCardsModel cards
    readonly property var figures: cards ? cards.distribution : ({})  // untyped: a JavaScript object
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
                id: rowLayoutDelegate
                required property int index
                width: parent.width
                spacing: 12
                ShimmerBlock { Layout.preferredWidth: 10; Layout.preferredHeight: 10; cornerRadius: 3 }
                ShimmerBlock { Layout.preferredWidth: 140 - 18 * rowLayoutDelegate.index; Layout.preferredHeight: 11; cornerRadius: 5 }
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
        // Worked out again when the figures change as well as the width: the
        // categories may arrive after the card was made.
        readonly property var widths: card.cards && card.figures.segments ? card.cards.segmentWidths(width) : []  // untyped: a JavaScript array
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
                        required property var modelData  // untyped: a row of a JavaScript array model
                        required property int index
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
                                if (hovered) card.hoveredSegment = segment.modelData.category
                                else if (card.hoveredSegment === modelData.category) card.hoveredSegment = ""
                            }
                        }
                        TapHandler { onTapped: if (card.cards) card.cards.openCategory(segment.modelData.category) }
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
                id: columnDelegate
                required property var modelData  // untyped: a row of a JavaScript array model
                required property int index
                width: parent.width
                Hairline { width: parent.width; visible: columnDelegate.index > 0 }
                RowButton {
                    objectName: "row_" + columnDelegate.modelData.category
                    width: parent.width
                    implicitHeight: rowContent.implicitHeight + 18
                    Accessible.name: columnDelegate.modelData.accessible
                    onClicked: if (card.cards) card.cards.openCategory(columnDelegate.modelData.category)
                    RowLayout {
                        id: rowContent
                        x: 6
                        y: 9
                        width: parent.width - 12
                        spacing: 12
                        Item {
                            Layout.preferredWidth: 14
                            Layout.preferredHeight: 10
                            Swatch { anchors.centerIn: parent; size: 10; color: columnDelegate.modelData.color }
                        }
                        Column {
                            Layout.fillWidth: true
                            spacing: 5
                            Row {
                                spacing: 6
                                Text {
                                    anchors.baseline: shareText.baseline
                                    text: columnDelegate.modelData.name
                                    textFormat: Text.PlainText
                                    color: Theme.colors.fg
                                    font.family: Theme.fonts.body.family
                                    font.pixelSize: 13
                                    font.weight: Font.Medium
                                }
                                Text {
                                    id: shareText
                                    objectName: "share"
                                    text: columnDelegate.modelData.shareText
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
                                    width: card.cards ? card.cards.rowBarWidth(columnDelegate.modelData.barFraction, track.width) : 0
                                    color: columnDelegate.modelData.color
                                }
                            }
                        }
                        Text {
                            Layout.preferredWidth: 128
                            horizontalAlignment: Text.AlignRight
                            text: columnDelegate.modelData.countText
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
                            text: columnDelegate.modelData.bytesText
                            textFormat: Text.PlainText
                            color: Theme.colors.fg
                            font.family: Theme.fonts.mono.family
                            font.pixelSize: 13
                            font.weight: Font.DemiBold
                        }
                        Image {
                            Layout.preferredWidth: 14
                            fillMode: Image.Pad
                            source: SymbolImage.source("chevron.right", Theme.colors.fg3)
                            sourceSize.width: 10
                            sourceSize.height: 10
                        }
                    }
                }
            }
        }
    }
}
