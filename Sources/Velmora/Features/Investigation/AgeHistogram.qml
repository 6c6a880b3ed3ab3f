// How a folder's bytes spread over the six age buckets of one date field:
// six equal columns 4 apart, each a 38-high bar area (the fullest bucket
// fills it, any non-empty one shows at least 2) over its short label; the
// undated bucket's bar in the "other" colour. `slices`: maps {bucket, bytes}.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.Features.Investigation

// A row of positioned columns, not a Layout: the columns are made afresh
// with every investigation, and a Layout keeps a Repeater's removed ones.
Item {
    id: histogram
    property var slices: []  // untyped: a JavaScript array
    readonly property var columns: InvestigationCharts.columns(histogram.slices)  // untyped: a JavaScript array
    readonly property real spacing: 4
    readonly property real columnWidth: columns.length > 0
        ? Math.max(0, (width - spacing * (columns.length - 1)) / columns.length) : 0
    implicitHeight: bars.implicitHeight
    Accessible.role: Accessible.Graphic
    Accessible.name: InvestigationCharts.accessibleHistogram(histogram.slices)

    Row {
        id: bars
        spacing: histogram.spacing
        Repeater {
            model: histogram.columns
            Column {
                id: columnDelegate
                required property var modelData  // untyped: a row of a JavaScript array model
                objectName: "ageColumn"
                readonly property string help: modelData.tooltip
                readonly property real barHeight: modelData.height
                width: histogram.columnWidth
                spacing: 3
                Accessible.ignored: true
                Item {
                    width: parent.width
                    height: 38  // InvestigationCharts::histogramHeight
                    Rectangle {
                        objectName: "ageBar"
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: columnDelegate.modelData.height
                        visible: columnDelegate.modelData.height > 0
                        radius: 2
                        color: Theme.colors[columnDelegate.modelData.color]
                    }
                    HoverHandler { id: hover }
                    ToolTip.visible: hover.hovered
                    ToolTip.text: columnDelegate.modelData.tooltip
                    ToolTip.delay: 500
                }
                Text {
                    objectName: "ageLabel"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: columnDelegate.modelData.label
                    textFormat: Text.PlainText
                    color: Theme.colors.fg3
                    font.family: Theme.fonts.mono.family
                    font.pixelSize: 9
                }
            }
        }
    }
}
