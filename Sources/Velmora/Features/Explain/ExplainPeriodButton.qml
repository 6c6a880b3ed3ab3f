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
        // where the window has no room on the right.
        x: {
            const shown = button.Window.window
            if (!shown) return 0
            const left = button.mapToItem(null, 0, 0).x
            return left + implicitWidth > shown.width - 8 ? button.width - implicitWidth : 0
        }
        y: button.height + 6
        padding: 0
        topPadding: background ? (background as ExplainPopoverFrame).boxTop : 0
        focus: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
        onClosed: if (button.presented) button.dismissed()
        background: ExplainPopoverFrame { arrowX: button.width / 2 - popover.x }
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
