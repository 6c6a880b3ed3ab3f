// "Storage trend": the bytes indexed by each scan of the current scan's roots
// against the bytes reclaimed so far, over 30 days, 90 days or all time, with
// three headline figures, a legend and a hover rule, dots and tooltip that
// follow the pointer to the nearest point. Fewer than two points in the range
// give an empty state. The plot is painted once per change of the points;
// the hover marks are items over it on the same scale.
import QtQuick
import QtQuick.Layouts
import Velmora.Design
import Velmora.State
import Velmora.Features.Reclaim
import Velmora.Features.Overview

Card {
    id: card
    objectName: "storageTrendCard"
    property VelmoraAppState appState
    readonly property alias trend: trendModel

    // The ledger's put-back marks keep undone runs out of the reclaimed total.
    LedgerRefresh { appState: card.appState }

    StorageTrendModel {
        id: trendModel
        appState: card.appState
        chartWidth: plot.width
        chartHeight: plot.height
    }

    CardHeader {
        title: qsTr("Storage trend")
        subtitle: qsTr("Indexed vs. reclaimed")
        info: qsTr("Bytes indexed per scan against cumulative bytes reclaimed. Only scans of the same roots are compared, so a folder scan never mixes with quick scans.")
        SegmentedControl {
            objectName: "trendRange"
            options: [{ value: "days30", label: qsTr("30D") },
                      { value: "days90", label: qsTr("90D") },
                      { value: "all", label: qsTr("All") }]
            selection: trendModel.range
            onActivated: value => trendModel.range = value
        }
    }

    Item {
        width: parent.width
        height: statsRow.implicitHeight + 10
        visible: trendModel.showsChart
        Row {
            id: statsRow
            objectName: "trendStats"
            spacing: 22
            Repeater {
                model: trendModel.stats
                Column {
                    id: columnDelegate
                    required property var modelData  // untyped: a row of a JavaScript array model
                    objectName: "trendStat_" + modelData.key
                    spacing: 2
                    Text {
                        objectName: "label"
                        text: columnDelegate.modelData.label
                        textFormat: Text.PlainText
                        color: Theme.colors.fg2
                        font.family: Theme.fonts.body.family
                        font.pixelSize: 11
                    }
                    Text {
                        objectName: "value"
                        text: columnDelegate.modelData.value
                        textFormat: Text.PlainText
                        color: columnDelegate.modelData.color
                        font.family: Theme.fonts.mono.family
                        font.pixelSize: 18
                        font.weight: Font.DemiBold
                    }
                }
            }
        }
    }

    // Bytes Velmora's own reclaim moved into the Trash, left out of the growth.
    Text {
        objectName: "trendReclaimNote"
        visible: trendModel.showsChart && text.length > 0
        width: parent.width
        height: visible ? implicitHeight : 0
        bottomPadding: visible ? 8 : 0
        wrapMode: Text.WordWrap
        text: trendModel.reclaimNote
        textFormat: Text.PlainText
        color: Theme.colors.fg3
        font.family: Theme.fonts.body.family
        font.pixelSize: 11
    }

    Item {
        id: chart
        objectName: "trendChart"
        visible: trendModel.showsChart
        width: parent.width
        height: visible ? 220 : 0

        StorageTrendPlot {
            id: plot
            objectName: "trendPlot"
            anchors.fill: parent
            model: trendModel
            Accessible.role: Accessible.Chart
            Accessible.name: qsTr("Indexed and reclaimed bytes per scan")
            Accessible.description: trendModel.selectedValues
        }

        // The dashed rule at the hovered point, 3 on and 3 off.
        Column {
            objectName: "trendRule"
            visible: trendModel.hovering
            x: Math.round(trendModel.ruleX)
            y: trendModel.plotRect.y
            spacing: 3
            Repeater {
                model: Math.max(0, Math.floor((trendModel.plotRect.height + 3) / 6))
                Rectangle { width: 1; height: 3; color: Qt.rgba(1, 1, 1, 0.25) }
            }
        }

        component Dot: Rectangle {
            width: 12
            height: 12
            radius: 6
            border.width: 2
            border.color: Theme.colors.page
        }
        Dot {
            objectName: "indexedDot"
            visible: trendModel.hasIndexedDot
            x: trendModel.indexedDot.x - width / 2
            y: trendModel.indexedDot.y - height / 2
            color: Theme.colors.accentB
        }
        Dot {
            objectName: "reclaimedDot"
            visible: trendModel.hasReclaimedDot
            x: trendModel.reclaimedDot.x - width / 2
            y: trendModel.reclaimedDot.y - height / 2
            color: Theme.colors.brand
        }

        MouseArea {
            objectName: "trendHover"
            anchors.fill: parent
            hoverEnabled: true
            acceptedButtons: Qt.NoButton
            onPositionChanged: mouse => trendModel.hoverAt(mouse.x)
            onExited: trendModel.endHover()
        }

        ChartTooltip {
            id: tooltip
            objectName: "trendTooltip"
            visible: trendModel.hovering
            centre: trendModel.tooltipCentre
            minimumWidth: 130
            Text {
                objectName: "tooltipTitle"
                text: trendModel.tooltipTitle
                textFormat: Text.PlainText
                color: Theme.colors.fg3
                font.family: Theme.fonts.mono.family
                font.pixelSize: 10
            }
            ChartTooltipRow {
                objectName: "tooltipIndexed"
                width: tooltip.contentWidth
                swatch: Theme.colors.accent
                label: qsTr("Indexed")
                value: trendModel.tooltipIndexed
            }
            ChartTooltipRow {
                objectName: "tooltipReclaimed"
                width: tooltip.contentWidth
                swatch: Theme.colors.brand
                label: qsTr("Reclaimed")
                value: trendModel.tooltipReclaimed
            }
        }
    }

    Item {
        visible: trendModel.showsChart
        width: parent.width
        height: visible ? legend.implicitHeight + 8 : 0
        ChartLegend {
            id: legend
            y: 8
            items: [{ label: qsTr("Indexed bytes"), color: Theme.colors.accent },
                    { label: qsTr("Reclaimed (cumulative)"), color: Theme.colors.brand }]
        }
    }

    Item {
        objectName: "trendEmpty"
        visible: !trendModel.showsChart
        width: parent.width
        height: visible ? 160 : 0
        GradientStroke {
            anchors.fill: parent
            radius: 10
            lineWidth: 1
            dashes: [4, 4]
            positions: [0, 1]
            colors: [Theme.colors.line, Theme.colors.line]
        }
        Column {
            anchors.centerIn: parent
            spacing: 6
            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                source: SymbolImage.source("chart.xyaxis.line", Theme.colors.fg3)
                sourceSize.width: 18
                sourceSize.height: 18
            }
            Text {
                objectName: "emptyTitle"
                anchors.horizontalCenter: parent.horizontalCenter
                text: trendModel.emptyTitle
                textFormat: Text.PlainText
                color: Theme.colors.fg2
                font.family: Theme.fonts.body.family
                font.pixelSize: 13
                font.weight: Font.Medium
            }
            Text {
                objectName: "emptyDetail"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: text !== ""
                text: trendModel.emptyDetail
                textFormat: Text.PlainText
                color: Theme.colors.fg3
                font.family: Theme.fonts.body.family
                font.pixelSize: 12
            }
        }
    }
}
