// The disk watch card's chart of the watched disk's used space over 30 days
// against its capacity: the floor band and dashed floor line, the used area
// and line, the latest point, the dashed forecast toward its projected level,
// and while active the growth bracket; then the floor strip, the floor handle
// and the growth handle, which drag or step the two thresholds and report to
// the host (`dragChange` with each live value and with null once a drag
// ended, `commit` with each final value); then the forecast label. The host
// saves what is committed; the chart writes nothing.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.Features.DiskWatch

Item {
    id: chart
    property var points: []  // untyped: a JavaScript array
    property real capacity: 0
    // Root's reserve: neither used nor free.
    property real reservedBytes: 0
    property real floorBytes: 0
    property real growthBytes: 0
    property bool editing: false
    property bool fillsHeight: false
    property bool growthAlert: false
    property var forecast: null  // untyped: a JavaScript object, or null
    // Previews may seed the view state.
    property alias hovering: chartModel.hovering
    readonly property alias model: chartModel
    readonly property var layout: chartModel.layout  // untyped: a JavaScript object
    readonly property bool active: layout.isActive === true
    // 0 at rest, 1 active; eased over 0.15 s unless motion is reduced.
    property real activeLevel: active ? 1 : 0
    Behavior on activeLevel {
        enabled: !Motion.reduceMotion
        NumberAnimation { duration: 150; easing.type: Easing.OutCubic }
    }

    signal dragChange(var drag)
    signal commit(var drag)

    // The handles take the keys only while editing: its end takes their focus.
    onEditingChanged: {
        if (editing) return
        floorHandle.focus = false
        growthFrame.focus = false
    }

    implicitHeight: editing ? 184 : 76
    height: implicitHeight
    Accessible.role: Accessible.Chart
    Accessible.name: qsTr("Used space over the last 30 days")

    DiskWatchChartModel {
        id: chartModel
        points: chart.points
        capacity: chart.capacity
        reservedBytes: chart.reservedBytes
        floorBytes: chart.floorBytes
        growthBytes: chart.growthBytes
        editing: chart.editing
        growthAlert: chart.growthAlert
        forecast: chart.forecast
        width: chart.width
        height: chart.height
        onDragChanged: (drag) => chart.dragChange(drag)
        onCommitted: (drag) => chart.commit(drag)
    }

    HoverHandler { onHoveredChanged: chartModel.hovering = hovered }

    DiskWatchChartDrawing {
        objectName: "chartDrawing"
        anchors.fill: parent
        model: chartModel
    }

    Text {
        objectName: "capacityLabel"
        visible: chart.layout.capacityLabel.shown === true
        x: visible ? chart.layout.capacityLabel.center.x - width / 2 : 0
        y: visible ? chart.layout.capacityLabel.center.y - height / 2 : 0
        text: chart.layout.capacityLabel.text || ""
        textFormat: Text.PlainText
        color: Theme.colors.fg3
        font.family: Theme.fonts.kpi.family
        font.pixelSize: 10
        font.weight: Font.Medium
    }

    // The floor's drag, shared by the strip and the handle: from the first
    // contact, read in the chart's coordinates; a press without movement
    // commits the level under it.
    component FloorDrag: MouseArea {
        cursorShape: Qt.SizeVerCursor
        preventStealing: true
        onPressed: (mouse) => chartModel.dragTo("floor", mapToItem(chart, mouse.x, mouse.y).y)
        onPositionChanged: (mouse) => { if (pressed) chartModel.dragTo("floor", mapToItem(chart, mouse.x, mouse.y).y) }
        onReleased: chartModel.endDrag()
        onCanceled: chartModel.endDrag()
    }

    Item {
        objectName: "floorStrip"
        width: chart.width
        height: 12
        y: (chart.layout.floorY || 0) - 6
        enabled: chart.active
        Accessible.ignored: true
        FloorDrag { anchors.fill: parent }
    }

    ThresholdHandle {
        id: floorHandle
        objectName: "floorHandle"
        x: chart.layout.floorHandle.x - width / 2
        y: chart.layout.floorHandle.y - height / 2
        text: chart.layout.floorHandle.text || ""
        focused: activeFocus
        dragging: chart.layout.floorHandle.dragging === true
        opacity: chart.activeLevel
        enabled: chart.active
        // Kept while it holds the focus, until the end of editing takes that.
        activeFocusOnTab: chart.editing || activeFocus
        ToolTip.visible: floorHover.hovered
        ToolTip.text: qsTr("Drag, or use the arrow keys")
        ToolTip.delay: 600
        Accessible.role: Accessible.Slider
        Accessible.name: qsTr("Free space alert")
        Accessible.description: chart.layout.floorHandle.value || ""
        Accessible.onIncreaseAction: increase()
        Accessible.onDecreaseAction: decrease()
        function increase() { chartModel.accessibilityStep("floor", true) }
        function decrease() { chartModel.accessibilityStep("floor", false) }
        onActiveFocusChanged: chart.followFocus("floor", activeFocus)
        Keys.onUpPressed: chartModel.arrowKey("floor", true)
        Keys.onDownPressed: chartModel.arrowKey("floor", false)
        HoverHandler { id: floorHover }
        FloorDrag {
            anchors.fill: parent
            anchors.margins: -6
            onPressed: (mouse) => { if (chart.editing) floorHandle.forceActiveFocus() }
        }
    }

    Item {
        id: growthFrame
        objectName: "growthHandle"
        readonly property var spec: chart.layout.growthHandle  // untyped: a JavaScript object
        width: 60
        height: 44
        x: spec.center.x - width / 2
        y: spec.center.y - height / 2
        opacity: spec.shown ? chart.activeLevel : 0
        enabled: chart.active
        // Kept while it holds the focus, until the end of editing takes that.
        activeFocusOnTab: chart.editing || activeFocus
        Accessible.role: Accessible.Slider
        Accessible.name: qsTr("Daily growth alert")
        Accessible.description: spec.value || ""
        Accessible.onIncreaseAction: increase()
        Accessible.onDecreaseAction: decrease()
        function increase() { chartModel.accessibilityStep("growth", true) }
        function decrease() { chartModel.accessibilityStep("growth", false) }
        onActiveFocusChanged: chart.followFocus("growth", activeFocus)
        Keys.onUpPressed: chartModel.arrowKey("growth", true)
        Keys.onDownPressed: chartModel.arrowKey("growth", false)
        ToolTip.visible: growthHover.hovered
        ToolTip.text: qsTr("Drag, or use the arrow keys")
        ToolTip.delay: 600
        HoverHandler { id: growthHover }

        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            spacing: 3
            ThresholdHandle {
                objectName: "growthLabel"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: text !== ""
                text: growthFrame.spec.text || ""
                focused: growthFrame.activeFocus
                dragging: growthFrame.spec.dragging === true
            }
            ThresholdHandle {
                anchors.horizontalCenter: parent.horizontalCenter
                round: true
                focused: growthFrame.activeFocus
                dragging: growthFrame.spec.dragging === true
            }
        }
        MouseArea {
            anchors.fill: parent
            anchors.margins: -6
            cursorShape: Qt.SizeVerCursor
            preventStealing: true
            onPressed: (mouse) => {
                if (chart.editing) growthFrame.forceActiveFocus()
                chartModel.dragTo("growth", mapToItem(chart, mouse.x, mouse.y).y)
            }
            onPositionChanged: (mouse) => { if (pressed) chartModel.dragTo("growth", mapToItem(chart, mouse.x, mouse.y).y) }
            onReleased: chartModel.endDrag()
            onCanceled: chartModel.endDrag()
        }
    }

    Rectangle {
        objectName: "forecastLabel"
        visible: chart.layout.forecastLabel.shown === true
        width: forecastText.implicitWidth + 8
        height: forecastText.implicitHeight + 2
        x: visible ? chart.layout.forecastLabel.center.x - width / 2 : 0
        y: visible ? chart.layout.forecastLabel.center.y - height / 2 : 0
        radius: 3
        color: Qt.rgba(Theme.colors.card.r, Theme.colors.card.g, Theme.colors.card.b, 0.92)
        Accessible.role: Accessible.StaticText
        Accessible.name: (chart.layout.forecastLabel.text || "") + ". " + (chart.layout.forecastLabel.detail || "")
        Text {
            id: forecastText
            anchors.centerIn: parent
            text: chart.layout.forecastLabel.text || ""
            textFormat: Text.PlainText
            color: Theme.colors.fg3
            font.family: Theme.fonts.body.family
            font.pixelSize: 10
            font.weight: Font.Medium
        }
        HoverHandler { id: forecastHover }
        ToolTip.visible: forecastHover.hovered
        ToolTip.text: chart.layout.forecastLabel.detail || ""
        ToolTip.delay: 600
    }

    function followFocus(threshold, focused) {
        if (focused) chartModel.focus = threshold
        else if (chartModel.focus === threshold) chartModel.focus = ""
    }
}
