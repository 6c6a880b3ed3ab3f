// The disk watch's toast over the main window's content, centred along its
// top edge 14 pt down: it slides in from the top with a fade over 0.25 s
// (a 0.15 s fade alone under reduce motion) and fades out when it hides.
// Clicking its text follows its route; the close button hides it.
import QtQuick
import Velmora.Design
import Velmora.Services

Item {
    id: overlay
    // The toast center (the process's one unless a test gives another).
    property WatchToasts center: WatchToasts
    readonly property bool reduceMotion: Motion.reduceMotion
    readonly property int duration: reduceMotion ? 150 : 250
    readonly property bool showing: center ? center.visible : false
    z: 2

    // The texts stay while the toast fades out.
    property string shownTitle: ""
    property string shownBody: ""
    property string shownHelp: ""

    function takeTexts() {
        if (!center || !center.visible) return
        shownTitle = center.title
        shownBody = center.body
        shownHelp = center.helpText
    }

    Connections {
        target: overlay.center
        function onCurrentChanged() {
            if (!overlay.center.visible) {
                enter.stop()
                leave.restart()
                return
            }
            overlay.takeTexts()
            leave.stop()
            enter.restart()
        }
    }

    WatchToastView {
        id: view
        objectName: "watchToast"
        anchors.horizontalCenter: parent.horizontalCenter
        title: overlay.shownTitle
        body: overlay.shownBody
        helpText: overlay.shownHelp
        visible: opacity > 0
        opacity: 0
        y: 14
        onOpen: overlay.center.open()
        onClose: overlay.center.close()
    }

    ParallelAnimation {
        id: enter
        NumberAnimation {
            target: view; property: "opacity"; from: 0; to: 1
            duration: overlay.duration; easing.type: Easing.OutCubic
        }
        NumberAnimation {
            target: view; property: "y"
            from: overlay.reduceMotion ? 14 : -view.height; to: 14
            duration: overlay.duration; easing.type: Easing.OutCubic
        }
    }
    ParallelAnimation {
        id: leave
        NumberAnimation {
            target: view; property: "opacity"; to: 0
            duration: overlay.duration; easing.type: Easing.OutCubic
        }
        NumberAnimation {
            target: view; property: "y"; to: overlay.reduceMotion ? 14 : -view.height
            duration: overlay.duration; easing.type: Easing.OutCubic
        }
    }
    Component.onCompleted: if (showing) { takeTexts(); view.opacity = 1 }
}
