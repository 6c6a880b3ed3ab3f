// The disk watch card over a plain model: "Disk watch" with how full the disk
// is and how it changed today (or the threshold being dragged), the status
// pill, the offer to turn notifications on, the adjust or "Done" button and
// the settings link; the 30-day chart, or a dashed placeholder until two
// samples exist; while editing, the legend of the two thresholds. It keeps
// only its own view state (editing and the live drag) and reports what the
// user asks for through its signals. The preview fields seed that state.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.Features.DiskWatch

Card {
    id: view
    objectName: "diskWatchCard"
    // {subtitle, pillKind, pillText, pillHelp, statusEventId, lowFreeEventId,
    // notificationsOn, notificationsDenied, points, capacity, floorBytes,
    // growthBytes, forecast, growthAlert, showsChart, watching (false without
    // the watch service)}: DiskWatchCardModel's form.
    property var model: ({})  // untyped: a JavaScript object
    property bool fillsHeight: false
    // The height offered when filling it.
    property real offeredHeight: 0
    property bool previewEditing: false
    property bool previewHover: false
    property var previewDrag: null  // untyped: a JavaScript object, or null
    // The watch's threshold edit request: a change seen on screen starts editing.
    property int editRequest: 0
    // Whether the card is on screen (its window shown and the card visible).
    readonly property bool onScreen: visible && Window.window !== null && Window.window.visible
    property bool editing: false
    property var dragging: null  // untyped: a JavaScript object, or null
    property bool reduceMotion: Motion.reduceMotion
    readonly property bool showsEditing: editing || previewEditing
    readonly property bool showsChart: model.showsChart === true
    readonly property alias texts: cardTexts
    // The edit request last seen on screen.
    property int seenRequest: 0
    property bool ready: false

    signal openEvent(var eventId)
    signal turnOn()
    signal commit(var drag)
    signal settingsRequested()

    // The card's own height counts the chart at its least height, so a row
    // that takes the card's height never waits on the chart that fills it.
    implicitHeight: header.height + chartRestHeight + legendSlot.height + 2 * padding
    height: fillsHeight && offeredHeight > implicitHeight ? offeredHeight : implicitHeight
    // The chart's least height (taller while editing, eased unless motion is
    // reduced) and what the offered height adds to it.
    property real chartRestHeight: showsChart && showsEditing ? 184 : 76
    Behavior on chartRestHeight {
        objectName: "editingBehavior"
        enabled: !view.reduceMotion
        NumberAnimation { duration: Spring.headerMs; easing: Spring.header }
    }
    readonly property real chartExtraHeight: showsChart ? Math.max(0, height - implicitHeight) : 0

    Component.onCompleted: {
        seenRequest = editRequest
        if (previewDrag) dragging = previewDrag
        if (previewEditing) editing = true
        ready = true
    }
    onOnScreenChanged: if (onScreen) seenRequest = editRequest
    onEditRequestChanged: {
        if (ready && onScreen && editRequest !== seenRequest) editing = true
        if (onScreen) seenRequest = editRequest
    }

    DiskWatchCardTexts {
        id: cardTexts
        subtitle: view.model.subtitle || ""
        floorBytes: view.model.floorBytes || 0
        growthBytes: view.model.growthBytes || 0
        dragging: view.dragging
    }

    CardHeader {
        id: header
        objectName: "diskWatchHeader"
        title: qsTr("Disk watch")
        subtitle: cardTexts.headerLine
        info: cardTexts.info

        Item {
            objectName: "statusPill"
            readonly property string kind: view.model.pillKind || ""
            visible: kind !== ""
            width: pillFace.width
            height: 24
            ToolTip.visible: pillHover.hovered && ToolTip.text !== ""
            ToolTip.text: view.model.pillHelp || ""
            ToolTip.delay: 600
            HoverHandler { id: pillHover }
            Pill {
                id: pillFace
                objectName: "pillFace"
                anchors.verticalCenter: parent.verticalCenter
                text: view.model.pillText || ""
                tone: parent.kind === "lowSpace" ? "danger" : parent.kind === "growing" ? "warn" : "grey"
                systemImage: parent.kind === "lowSpace" ? "exclamationmark.triangle.fill"
                    : parent.kind === "growing" ? "arrow.up.right" : ""
            }
            // Only an alert opens its event; the calm pill is a plain tag.
            MouseArea {
                objectName: "pillButton"
                anchors.fill: parent
                enabled: parent.kind === "lowSpace" || parent.kind === "growing"
                cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
                Accessible.role: Accessible.Button
                Accessible.name: pillFace.text
                onClicked: view.openEvent(parent.kind === "growing" ? view.model.statusEventId
                                                                    : view.model.lowFreeEventId)
            }
        }
        PrimaryButton {
            objectName: "turnOnButton"
            visible: view.model.watching !== false && view.model.notificationsOn !== true
                     && view.model.notificationsDenied !== true
            text: qsTr("Turn on")
            tone: "accent"
            buttonHeight: 24
            ToolTip.visible: hovering
            ToolTip.text: qsTr("Get a notification when your disk grows fast or runs low")
            ToolTip.delay: 600
            onClicked: view.turnOn()
        }
        SecondaryButton {
            objectName: "doneButton"
            visible: view.editing
            text: qsTr("Done")
            buttonHeight: 24
            sidePadding: 10
            onClicked: view.editing = false
            Shortcut {
                // The linter of Qt 6.4 finds QtQuick's StandardKey in a function, not in a binding.
                sequences: [StandardKey.Cancel]  // qmllint disable unqualified
                enabled: view.editing && view.onScreen
                onActivated: view.editing = false
            }
        }
        IconButton {
            objectName: "adjustButton"
            visible: !view.editing && (view.model.points || []).length >= 2
            symbol: "slider.horizontal.3"
            ToolTip.visible: hovering
            ToolTip.text: qsTr("Adjust alerts on the chart")
            ToolTip.delay: 600
            Accessible.name: qsTr("Adjust alerts")
            onClicked: view.editing = true
        }
        IconButton {
            objectName: "settingsLink"
            symbol: "gearshape"
            ToolTip.visible: hovering
            ToolTip.text: qsTr("Disk watch settings")
            ToolTip.delay: 600
            Accessible.name: qsTr("Disk watch settings")
            onClicked: view.settingsRequested()
        }
    }

    ComponentHost {
        id: chartArea
        objectName: "chartArea"
        width: parent.width
        fillsHeight: false
        sourceComponent: view.showsChart ? chartComponent : placeholderComponent
    }

    Component {
        id: chartComponent
        DiskWatchChart {
            objectName: "diskWatchChart"
            width: chartArea.width
            // Beside a taller card the chart fills the rest of its height.
            height: view.chartRestHeight + view.chartExtraHeight
            points: view.model.points || []
            capacity: view.model.capacity || 0
            reservedBytes: view.model.reservedBytes || 0
            floorBytes: view.model.floorBytes || 0
            growthBytes: view.model.growthBytes || 0
            forecast: view.model.forecast || null
            editing: view.showsEditing
            fillsHeight: view.fillsHeight
            growthAlert: view.model.growthAlert === true
            Component.onCompleted: {
                hovering = view.previewHover
                if (view.previewDrag) model.seedDrag(view.previewDrag)
            }
            onDragChange: (drag) => view.dragging = drag
            onCommit: (drag) => view.commit(drag)
        }
    }

    Component {
        id: placeholderComponent
        Item {
            objectName: "chartPlaceholder"
            width: chartArea.width
            height: 76
            GradientStroke {
                objectName: "placeholderDash"
                anchors.fill: parent
                radius: 10
                lineWidth: 1
                dashes: [4, 4]
                positions: [0, 1]
                colors: [Theme.colors.line, Theme.colors.line]
            }
            Text {
                anchors.centerIn: parent
                text: qsTr("Builds as Velmora samples your disk")
                textFormat: Text.PlainText
                color: Theme.colors.fg3
                font.family: Theme.fonts.body.family
                font.pixelSize: 12  // 11.5 points, rounded as the theme rounds them
            }
        }
    }

    Item {
        id: legendSlot
        objectName: "legendSlot"
        width: parent.width
        visible: view.showsEditing || opacity > 0
        height: view.showsEditing ? legend.height + 8 : 0
        opacity: view.showsEditing ? 1 : 0
        Behavior on opacity {
            enabled: !view.reduceMotion
            NumberAnimation { duration: Spring.headerMs; easing: Spring.header }
        }
        Grid {
            id: legend
            objectName: "legend"
            // The two keys side by side where they fit, else one above the other.
            readonly property bool asRow: floorKey.implicitWidth + 16 + growthKey.implicitWidth <= legendSlot.width
            y: 8
            columns: asRow ? 2 : 1
            columnSpacing: 16
            rowSpacing: 4
            verticalItemAlignment: Grid.AlignVCenter
            LegendKey {
                id: floorKey
                objectName: "floorKey"
                text: cardTexts.floorKey
                Item {
                    width: 16
                    height: 10
                    Repeater {
                        // The chart's floor line: 4 on, 3 off.
                        model: [0, 7, 14]
                        Rectangle { required property int modelData; x: modelData; y: 4.5; width: Math.min(4, 16 - modelData); height: 1; color: Theme.colors.fg2 }
                    }
                }
            }
            LegendKey {
                id: growthKey
                objectName: "growthKey"
                text: cardTexts.growthKey
                Item {
                    // The chart's growth bracket through (2, 1), (7, 1), (7, 11), (2, 11).
                    width: 10
                    height: 12
                    Rectangle { x: 1.4; y: 0.4; width: 6.2; height: 1.2; radius: 0.6; color: Theme.colors.fg2 }
                    Rectangle { x: 6.4; y: 0.4; width: 1.2; height: 11.2; radius: 0.6; color: Theme.colors.fg2 }
                    Rectangle { x: 1.4; y: 10.4; width: 6.2; height: 1.2; radius: 0.6; color: Theme.colors.fg2 }
                }
            }
        }
    }

    // A legend key: its swatch (the instance's child), then its text.
    component LegendKey: Row {
        id: legendKey
        property string text
        default property alias swatch: swatchSlot.data
        spacing: 6
        Item {
            id: swatchSlot
            anchors.verticalCenter: parent.verticalCenter
            width: childrenRect.width
            height: childrenRect.height
        }
        Text {
            objectName: "keyText"
            anchors.verticalCenter: parent.verticalCenter
            text: legendKey.text
            textFormat: Text.PlainText
            maximumLineCount: 1
            color: Theme.colors.fg2
            font.family: "Velmora Tabular"
            font.pixelSize: 12  // 11.5 points, rounded as the theme rounds them
        }
    }
}
