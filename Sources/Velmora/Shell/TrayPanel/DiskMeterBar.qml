// The tray panel's disk meter: a capsule track and, from its leading edge,
// either one fill (the danger colour under a low-free warning, else the
// accent gradient) or the category segments with 1.5 gaps, clipped to the
// used width. The used width is df's used share of used and free, the
// percentage the panel prints. One accessible element: "Disk", "82% used".
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.Shell

Item {
    id: meter
    // [{category, bytes}] from the panel's value.
    property var segments: []  // untyped: a JavaScript array
    property var usedBytes: undefined  // untyped: a number of bytes, or undefined while unknown
    property var freeBytes: undefined  // untyped: a number of bytes, or undefined while unknown
    property bool warning: false

    readonly property real used: usedBytes === undefined || usedBytes === null ? 0 : usedBytes
    readonly property real free: freeBytes === undefined || freeBytes === null ? 0 : freeBytes
    readonly property real fill: MenuBarPanelRules.fillWidth(used, free, width)

    implicitHeight: 10
    Accessible.role: Accessible.ProgressBar
    Accessible.name: qsTr("Disk")
    Accessible.description: MenuBarPanelRules.meterValueText(usedBytes, freeBytes)

    function segmentColor(category) {
        if (category === "") return Qt.rgba(Theme.colors.fg3.r, Theme.colors.fg3.g, Theme.colors.fg3.b, 0.6 * Theme.colors.fg3.a)
        return Theme.categoryColor(category)
    }

    Rectangle {
        objectName: "meterTrack"
        anchors.fill: parent
        radius: height / 2
        color: Qt.rgba(Theme.colors.fill.r, Theme.colors.fill.g, Theme.colors.fill.b, 0.7 * Theme.colors.fill.a)
    }
    Rectangle {
        objectName: "meterDangerFill"
        visible: meter.segments.length === 0 && meter.warning && width > 0
        height: parent.height
        width: MenuBarPanelRules.plainWidth(meter.used, meter.free, meter.width)
        radius: height / 2
        color: Theme.colors.danger
    }
    GradientFill {
        objectName: "meterAccentFill"
        visible: meter.segments.length === 0 && !meter.warning && width > 0
        height: parent.height
        width: MenuBarPanelRules.plainWidth(meter.used, meter.free, meter.width)
        radius: height / 2
        start: Qt.point(0, 0.5)
        end: Qt.point(1, 0.5)
        colors: [Theme.colors.accentA, Theme.colors.accentB]
    }
    // The segments, clipped to the used width with round ends.
    Item {
        objectName: "meterSegments"
        visible: meter.segments.length > 0
        width: meter.fill
        height: parent.height
        clip: true
        Row {
            spacing: 1.5
            Repeater {
                model: meter.segments
                Rectangle {
                    required property var modelData  // untyped: a row of a JavaScript array model
                    objectName: "meterSegment"
                    readonly property string tip: MenuBarPanelRules.segmentLabelText(modelData.category, modelData.bytes)
                    width: MenuBarPanelRules.segmentWidthOf(modelData.bytes, meter.used, meter.free, meter.width)
                    height: meter.height
                    color: meter.segmentColor(modelData.category)
                    HoverHandler { id: segmentHover }
                    ToolTip.visible: segmentHover.hovered && !Motion.frozen
                    ToolTip.text: tip
                    ToolTip.delay: 400
                }
            }
        }
    }
}
