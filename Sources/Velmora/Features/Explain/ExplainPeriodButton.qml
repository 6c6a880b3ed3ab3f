// Explains a period or a growth event in a popover. The caller owns
// `presented`: the button only asks for it (`presentRequested`), the popover
// shows while it is true, and the popover's own dismissal (Escape, a press
// outside) asks for false (`dismissed`). It never opens by itself.
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.State

IconButton {
    id: button
    objectName: "explainPeriodButton"
    property string title: ""
    property var subject: undefined  // untyped: a GrowthExplainSubject value, or undefined
    property VelmoraAppState appState
    property bool presented: false
    signal presentRequested()
    signal dismissed()
    Accessible.name: RowActionTexts.explainLabelFor(title)
    ToolTip.visible: hovering
    ToolTip.text: qsTr("Explain with AI")
    ToolTip.delay: 600
    onClicked: presentRequested()
    contentItem: Item {
        AISparkleIcon { anchors.centerIn: parent }
    }
    onPresentedChanged: presented ? popover.open() : popover.close()
    Component.onCompleted: if (presented) popover.open()

    Popup {
        id: popover
        objectName: "explainPeriodPopover"
        // Below the button, its left edges aligned; its right edges aligned
        // where the window has no room on the right, above it where there is
        // none below (PopoverPlacement).
        // By its content's height and the arrow's room, the same on either
        // side (its paddings follow the side it opens on).
        readonly property point placed: visible
            ? PopoverPlacement.below(button, width, implicitContentHeight + 6, 6) : Qt.point(0, 6)
        x: placed.x
        y: placed.y
        margins: PopoverPlacement.margin
        padding: 0
        topPadding: background ? (background as ExplainPopoverFrame).boxTop : 0
        bottomPadding: background ? (background as ExplainPopoverFrame).boxBottom : 0
        focus: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
        onClosed: if (button.presented) button.dismissed()
        background: ExplainPopoverFrame {
            arrowX: button.width / 2 - popover.x
            arrowBelow: popover.placed.y < 0
        }
        contentItem: ExplainPeriodLoader {
            active: popover.visible
            title: button.title
            subject: button.subject
            appState: button.appState
            sourceComponent: ExplainPeriodPanel {
                readonly property ExplainPeriodLoader host: parent as ExplainPeriodLoader
                title: host ? host.title : ""
                subject: host ? host.subject : undefined
                appState: host ? host.appState : null
            }
        }
    }
}
