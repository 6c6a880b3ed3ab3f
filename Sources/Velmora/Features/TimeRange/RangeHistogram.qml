// The Time Range page's chart: the window's buckets as bars (one painted
// layer, the hovered bar again on a layer above the dimmed rest), the y grid
// and labels, the x labels (light inside the current range), the selected
// range as a band with a dashed outline and two handles, and the growth
// events as triangles above their bars. Pointer and arrow keys go to the
// model, which edits the range in whole buckets and reports to the page.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmora.Design
import Velmora.Features.TimeRange

Item {
    id: chart
    objectName: "rangeHistogram"
    property RangeHistogramModel model: null
    implicitHeight: 210
    activeFocusOnTab: true

    onActiveFocusChanged: if (model) model.focused = activeFocus

    Binding { target: chart.model; property: "chartWidth"; value: chart.width; when: chart.model !== null }
    Binding { target: chart.model; property: "chartHeight"; value: chart.height; when: chart.model !== null }

    readonly property rect plot: model ? model.plotRect : Qt.rect(0, 0, 0, 0)
    readonly property var band: model ? model.band : ({ visible: false })  // untyped: a JavaScript object

    // The band behind the bars: from 6 points above the plot to its bottom.
    Item {
        objectName: "rangeBand"
        visible: chart.band.visible === true
        x: visible ? chart.band.left : 0
        y: chart.plot.y - 6
        width: visible ? chart.band.right - chart.band.left : 0
        height: chart.plot.height + 6
        Rectangle {
            anchors.fill: parent
            radius: 6
            color: Qt.rgba(Theme.colors.accentB.r, Theme.colors.accentB.g, Theme.colors.accentB.b, 0.07)
        }
        GradientStroke {
            anchors.fill: parent
            radius: 6
            lineWidth: 1
            dashes: [3, 3]
            positions: [0, 1]
            readonly property color edge: Qt.rgba(Theme.colors.accentB.r, Theme.colors.accentB.g,
                                                  Theme.colors.accentB.b, 0.35)
            colors: [edge, edge]
        }
    }

    Repeater {
        model: chart.model ? chart.model.ticks : []
        Item {
            id: itemDelegate
            required property var modelData  // untyped: a row of a JavaScript array model
            Rectangle {
                x: chart.plot.x
                y: itemDelegate.modelData.y
                width: chart.plot.width
                height: 1
                color: Qt.rgba(1, 1, 1, 0.06)
            }
            Text {
                x: 0
                width: chart.plot.x - 6
                y: itemDelegate.modelData.y - height / 2
                horizontalAlignment: Text.AlignRight
                text: itemDelegate.modelData.label
                textFormat: Text.PlainText
                color: Theme.colors.fg3
                font.family: Theme.fonts.mono.family
                font.pixelSize: 11
            }
        }
    }

    RangeHistogramBars {
        id: bars
        objectName: "histogramBars"
        anchors.fill: parent
        model: chart.model
        opacity: chart.model && chart.model.hoveredBar >= 0 && !chart.model.dragging ? 0.8 : 1
    }
    RangeHistogramBars {
        objectName: "hoveredBar"
        anchors.fill: parent
        model: chart.model
        visible: chart.model !== null && chart.model.hoveredBar >= 0 && !chart.model.dragging
        onlyBar: chart.model ? chart.model.hoveredBar : -1
    }

    Repeater {
        model: chart.model ? chart.model.axisLabels : []
        Text {
            required property var modelData  // untyped: a row of a JavaScript array model
            x: modelData.x - width / 2
            y: chart.plot.y + chart.plot.height + 3
            text: modelData.text
            textFormat: Text.PlainText
            color: modelData.inside ? "#C9D8FF" : Theme.colors.fg3
            font.family: Theme.fonts.mono.family
            font.pixelSize: 11
        }
    }

    Repeater {
        model: chart.model ? chart.model.markerItems : []
        Item {
            required property var modelData  // untyped: a row of a JavaScript array model
            objectName: "growthMarker"
            readonly property real size: modelData.large ? 11 : 9
            x: modelData.x - width / 2
            y: modelData.y - height / 2
            width: size
            height: size
            Accessible.role: Accessible.Graphic
            Accessible.name: modelData.label
            Accessible.description: modelData.values
            // The page-coloured halo that keeps the triangle apart from the bar below.
            Image {
                anchors.centerIn: parent
                width: parent.size + 3
                height: parent.size + 3
                opacity: 0.8
                source: SymbolImage.source("arrowtriangle.down.fill", Theme.colors.page)
                sourceSize.width: Math.round(width); sourceSize.height: Math.round(height)
            }
            Image {
                anchors.fill: parent
                source: SymbolImage.source("arrowtriangle.down.fill", Theme.colors.warn)
                sourceSize.width: Math.round(parent.size); sourceSize.height: Math.round(parent.size)
            }
        }
    }

    // The handles on the band's edges, emphasised while dragging, focused or
    // under the pointer.
    component Handle: Item {
        id: handle
        property bool emphasized
        width: 10
        height: chart.plot.height + 6
        y: chart.plot.y - 6
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.emphasized ? 2 : 1.5
            height: parent.height
            color: Qt.rgba(Theme.colors.accentB.r, Theme.colors.accentB.g, Theme.colors.accentB.b,
                           parent.emphasized ? 0.95 : 0.6)
            Behavior on width { NumberAnimation { duration: 120; easing.type: Easing.OutCubic } }
        }
        Rectangle {
            anchors.centerIn: parent
            width: 10
            height: 28
            radius: 4
            color: parent.emphasized ? Theme.colors.accentB : Theme.colors.elevated
            border.width: 1.5
            border.color: parent.emphasized ? Qt.rgba(Theme.colors.fg.r, Theme.colors.fg.g, Theme.colors.fg.b, 0.9)
                                            : Theme.colors.accentB
            Behavior on color { ColorAnimation { duration: 120; easing.type: Easing.OutCubic } }
            Column {
                anchors.centerIn: parent
                spacing: 2.5
                Repeater {
                    model: 3
                    Rectangle {
                        width: 4
                        height: 1.5
                        radius: 0.75
                        color: handle.emphasized ? Theme.colors.fg : Theme.colors.accentText
                    }
                }
            }
        }
    }
    Handle {
        objectName: "startHandle"
        visible: chart.band.visible === true
        x: visible ? chart.band.left - width / 2 : 0
        emphasized: chart.model ? chart.model.startEmphasized : false
    }
    Handle {
        objectName: "endHandle"
        visible: chart.band.visible === true
        x: visible ? chart.band.right - width / 2 : 0
        emphasized: chart.model ? chart.model.endEmphasized : false
    }

    // While dragging: the dates of the range's first and last bucket above
    // the handles.
    component HandleLabel: Item {
        property string text
        property real centreX
        x: centreX - width / 2
        y: (chart.model ? chart.handleLabels.y : 0) - height / 2
        width: labelText.implicitWidth + 14
        height: labelText.implicitHeight + 6
        DropShadow {
            anchors.fill: parent
            anchors.margins: -margin
            margin: 10
            radius: height / 2
            blur: 4
            offsetY: 2
            color: Qt.rgba(Theme.colors.page.r, Theme.colors.page.g, Theme.colors.page.b, 0.6)
        }
        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: Theme.colors.accentA
        }
        Text {
            id: labelText
            anchors.centerIn: parent
            text: parent.text
            textFormat: Text.PlainText
            color: Theme.colors.fg
            font.family: Theme.fonts.mono.family
            font.pixelSize: 11  // 10.5 points, rounded as the theme rounds them
            font.weight: Font.DemiBold
        }
    }
    readonly property var handleLabels: model ? model.handleLabels : ({ visible: false })  // untyped: a JavaScript object
    HandleLabel {
        objectName: "startLabel"
        visible: chart.handleLabels.visible === true
        text: visible ? chart.handleLabels.startText : ""
        centreX: visible ? chart.handleLabels.startX : 0
    }
    HandleLabel {
        objectName: "endLabel"
        visible: chart.handleLabels.visible === true
        text: visible ? chart.handleLabels.endText : ""
        centreX: visible ? chart.handleLabels.endX : 0
    }

    // The hovered marker's tooltip, then the hovered bar's, above everything.
    readonly property var eventTip: model ? model.eventTooltip : ({ visible: false })  // untyped: a JavaScript object
    ChartTooltip {
        objectName: "eventTooltip"
        visible: chart.eventTip.visible === true
        centre: visible ? Qt.point(chart.eventTip.x, chart.eventTip.y) : Qt.point(0, 0)
        verticalPadding: 7
        Text {
            objectName: "eventDay"
            text: chart.eventTip.visible ? chart.eventTip.day : ""
            textFormat: Text.PlainText
            color: Theme.colors.fg3
            font.family: Theme.fonts.mono.family
            font.pixelSize: 10
        }
        Row {
            spacing: 6
            Image {
                anchors.verticalCenter: parent.verticalCenter
                width: 9
                height: 9
                source: SymbolImage.source("arrow.up.right", Theme.colors.warnText)
                sourceSize.width: 9
                sourceSize.height: 9
            }
            Text {
                objectName: "eventGrew"
                text: chart.eventTip.visible ? chart.eventTip.grew : ""
                textFormat: Text.PlainText
                color: Theme.colors.fg
                font.pixelSize: 12  // 11.5 points, rounded as the theme rounds them
                font.weight: Font.DemiBold
            }
        }
    }

    readonly property var barTip: model ? model.barTooltip : ({ visible: false })  // untyped: a JavaScript object
    ChartTooltip {
        id: barTooltip
        objectName: "barTooltip"
        visible: chart.barTip.visible === true
        centre: visible ? Qt.point(chart.barTip.x, chart.barTip.y) : Qt.point(0, 0)
        minimumWidth: 150
        Text {
            objectName: "barTitle"
            text: chart.barTip.visible ? chart.barTip.title : ""
            textFormat: Text.PlainText
            color: Theme.colors.fg3
            font.family: Theme.fonts.mono.family
            font.pixelSize: 10
        }
        ChartTooltipRow {
            objectName: "barTotal"
            width: barTooltip.contentWidth
            swatch: chart.barTip.visible ? chart.barTip.swatch : "transparent"
            label: chart.barTip.visible ? chart.barTip.verb : ""
            value: chart.barTip.visible ? chart.barTip.bytes : ""
        }
        Repeater {
            objectName: "barCategories"
            model: chart.barTip.visible ? chart.barTip.categories : []
            ChartTooltipRow {
                required property var modelData  // untyped: a row of a JavaScript array model
                width: barTooltip.contentWidth
                strong: false
                swatch: modelData.swatch
                label: modelData.name
                value: modelData.bytes
                textSize: 11  // 10.5 points, rounded
                textColor: Theme.colors.fg2
            }
        }
        Text {
            objectName: "barFiles"
            text: chart.barTip.visible ? chart.barTip.files : ""
            textFormat: Text.PlainText
            color: Theme.colors.fg3
            font.family: Theme.fonts.mono.family
            font.pixelSize: 10
        }
    }

    MouseArea {
        id: hit
        objectName: "histogramHit"
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: chart.model ? chart.model.cursorShape : Qt.ArrowCursor
        onPressed: mouse => {
            chart.forceActiveFocus()
            if (chart.model) chart.model.press(mouse.x, mouse.y)
        }
        onPositionChanged: mouse => {
            if (!chart.model) return
            if (pressed) chart.model.dragTo(mouse.x, mouse.y)
            else chart.model.hoverAt(mouse.x, mouse.y)
        }
        onReleased: mouse => { if (chart.model) chart.model.release(mouse.x, mouse.y) }
        onExited: if (chart.model) chart.model.leave()
        ToolTip.visible: chart.model !== null && chart.model.helpText !== "" && containsMouse
        ToolTip.text: chart.model ? chart.model.helpText : ""
        ToolTip.delay: 700
    }

    // Alt and Shift arrows reach the chart before any window shortcut.
    Keys.onShortcutOverride: event => {
        if (event.key === Qt.Key_Left || event.key === Qt.Key_Right) event.accepted = true
    }
    Keys.onPressed: event => {
        if (!chart.model || (event.key !== Qt.Key_Left && event.key !== Qt.Key_Right)) return
        chart.model.key(event.key === Qt.Key_Left ? -1 : 1, (event.modifiers & Qt.ShiftModifier) !== 0,
                        (event.modifiers & Qt.AltModifier) !== 0)
        event.accepted = true
    }

    Accessible.role: Accessible.Slider
    Accessible.name: model ? model.accessibleLabel : ""
    Accessible.description: model ? model.hoveredValues : ""
    Accessible.onIncreaseAction: if (chart.model) chart.model.adjust(1)
    Accessible.onDecreaseAction: if (chart.model) chart.model.adjust(-1)
}
