// A folder's largest children as one 16-high stacked bar over its total:
// the segments 1.5 apart in the children's order, then "Other", on a faint
// track with rounded ends. Hovering a segment writes its path to `hovered`
// (which the caller owns and may set too) and dims the others; leaving
// clears it only while it still names that segment. A click on a child
// emits `select(child)`; "Other" takes no click or hover.
// `folderChildren` (QML items already have `children`): maps {path, name,
// bytes, category}. The ends are rounded by covering the corners in
// `backdrop`, the colour the bar sits on (a layer would draw the faint track
// opaque under the software renderer).
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.Features.Investigation

Item {
    id: bar
    property var folderChildren: []  // untyped: a JavaScript array
    property real otherBytes: 0
    property real total: 0
    property var hovered: undefined  // untyped: a child's path, or undefined for none
    property color backdrop: Theme.colors.card
    signal select(var child)
    readonly property var segments: InvestigationCharts.segments(bar.folderChildren, bar.otherBytes, bar.total, bar.width)  // untyped: a JavaScript array

    implicitHeight: 16
    Accessible.role: Accessible.Graphic
    Accessible.name: InvestigationCharts.accessibleBar(bar.folderChildren)

    Rectangle {
        id: track
        anchors.fill: parent
        radius: 5
        color: Qt.rgba(1, 1, 1, 0.03)
        clip: true

        Row {
            height: parent.height
            spacing: 1.5  // InvestigationCharts::segmentGap
            Repeater {
                model: bar.segments
                Rectangle {
                    id: rectangleDelegate
                    required property var modelData  // untyped: a row of a JavaScript array model
                    objectName: modelData.other ? "otherSegment" : "childSegment"
                    readonly property string path: modelData.path
                    readonly property string help: modelData.tooltip
                    readonly property real dim: modelData.other ? 1 : InvestigationCharts.opacity(bar.hovered, modelData.path)
                    width: modelData.width
                    height: parent.height
                    color: modelData.other ? Theme.colors.fill
                         : (modelData.category !== "" ? Theme.categoryColor(modelData.category) : Theme.colors.catOther)
                    opacity: modelData.fillOpacity * dim
                    Accessible.ignored: true
                    HoverHandler {
                        id: hover
                        onHoveredChanged: {
                            if (rectangleDelegate.modelData.other) return
                            if (hovered) bar.hovered = modelData.path
                            else bar.hovered = InvestigationCharts.leave(bar.hovered, modelData.path)
                        }
                    }
                    TapHandler {
                        enabled: !rectangleDelegate.modelData.other
                        onTapped: {
                            for (var i = 0; i < bar.folderChildren.length; ++i)
                                if (bar.folderChildren[i].path === modelData.path) { bar.select(bar.folderChildren[i]); return }
                        }
                    }
                    ToolTip.visible: hover.hovered
                    ToolTip.text: help
                    ToolTip.delay: 500
                }
            }
        }
    }
    CornerCover {
        anchors.fill: parent
        radius: 5
        backdrop: bar.backdrop
        lineWidth: 0
    }
}
