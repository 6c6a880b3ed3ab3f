// How a folder's bytes spread over the six age buckets of one date field:
// six equal columns 4 apart, each a 38-high bar area (the fullest bucket
// fills it, any non-empty one shows at least 2) over its short label; the
// undated bucket's bar in the "other" colour. `slices`: maps {bucket, bytes}.
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.Features.Investigation

RowLayout {
    id: histogram
    property var slices: []  // untyped: a JavaScript array
    readonly property var columns: InvestigationCharts.columns(histogram.slices)  // untyped: a JavaScript array
    spacing: 4
    Accessible.role: Accessible.Graphic
    Accessible.name: InvestigationCharts.accessibleHistogram(histogram.slices)

    Repeater {
        model: histogram.columns
        ColumnLayout {
            id: columnLayoutDelegate
            required property var modelData  // untyped: a row of a JavaScript array model
            objectName: "ageColumn"
            readonly property string help: modelData.tooltip
            readonly property real barHeight: modelData.height
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignBottom
            spacing: 3
            Accessible.ignored: true
            Item {
                Layout.fillWidth: true
                Layout.preferredHeight: 38  // InvestigationCharts::histogramHeight
                Rectangle {
                    objectName: "ageBar"
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: columnLayoutDelegate.modelData.height
                    visible: columnLayoutDelegate.modelData.height > 0
                    radius: 2
                    color: Theme.colors[columnLayoutDelegate.modelData.color]
                }
                HoverHandler { id: hover }
                ToolTip.visible: hover.hovered
                ToolTip.text: columnLayoutDelegate.modelData.tooltip
                ToolTip.delay: 500
            }
            Text {
                objectName: "ageLabel"
                Layout.alignment: Qt.AlignHCenter
                text: columnLayoutDelegate.modelData.label
                textFormat: Text.PlainText
                color: Theme.colors.fg3
                font.family: Theme.fonts.mono.family
                font.pixelSize: 9
            }
        }
    }
}
