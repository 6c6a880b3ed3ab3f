// The launch animation: the stage, the mark building up over its glow, the
// product word and the tagline, from the shared clock. Any key or a click
// skips (a key with Ctrl then reaches the application's shortcuts); with
// reduce motion the last picture shows at once and the splash ends at 0.4 s.
import QtQuick
import Velmora.Design

Item {
    id: splash
    property var reduceMotionOverride: undefined  // untyped: a bool, or undefined to follow the system
    readonly property bool reduceMotion: reduceMotionOverride === undefined ? Motion.reduceMotion
                                                                            : reduceMotionOverride
    property var start: undefined  // untyped: a time on the motion clock, or undefined before it starts
    property bool skipped: false
    property bool isFinished: false
    // Seconds since the splash came on screen (0 before, never negative).
    readonly property real waited: start === undefined ? 0 : Math.max(0, Motion.now - start)
    readonly property real elapsed: skipped || isFinished ? 2.2 : waited
    readonly property real wait: reduceMotion ? 0.4 : 2.2
    readonly property alias frame: mark
    signal finished()

    focus: true
    Accessible.role: Accessible.Button
    Accessible.name: "Velmora"
    Accessible.description: qsTr("Launch animation. Press any key to skip.")
    Accessible.onPressAction: skip()

    function end() {
        if (isFinished) return
        isFinished = true
        finished()
    }
    function skip() {
        if (isFinished) return
        skipped = true
        end()
    }

    onWaitedChanged: if (start !== undefined && waited >= wait) end()
    Component.onCompleted: {
        start = Motion.now
        forceActiveFocus()
    }
    // A splash that goes before its wait is over still ends (and counts as played).
    Component.onDestruction: end()

    // The wait on a steady clock, so that a wall clock set back cannot hold
    // the splash; a frozen clock (the tests) ends it through `waited` alone.
    Timer {
        interval: splash.wait * 1000
        running: !Motion.frozen && !splash.isFinished
        onTriggered: splash.end()
    }

    // Reduced, the last picture shows at once and the timer ends the wait.
    MotionHold { running: !splash.isFinished && !splash.reduceMotion }

    Keys.onPressed: (event) => {
        skip()
        event.accepted = !(event.modifiers & Qt.ControlModifier)
    }

    SplashBackground { anchors.fill: parent }

    Column {
        anchors.centerIn: parent
        spacing: 18
        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 132
            height: 132
            SplashGlow {
                objectName: "splashGlow"
                width: 360
                height: 360
                x: (parent.width - width) / 2
                y: (parent.height - height) / 2 - 8
                scale: mark.glowScale
                opacity: mark.glowOpacity
                enabled: false
            }
            SplashMark {
                id: mark
                objectName: "splashMark"
                anchors.fill: parent
                ink: "brand"
                time: splash.reduceMotion ? 2.2 : splash.elapsed
            }
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            Text {
                objectName: "splashVel"
                text: "vel"
                textFormat: Text.PlainText
                font: Theme.brandFont(34, 750)
                color: "#FAFAFA"
                opacity: mark.velOpacity
                transform: Translate { y: mark.velOffset }
            }
            Text {
                objectName: "splashMora"
                text: "mora"
                textFormat: Text.PlainText
                font: Theme.brandFont(34, 350)
                color: "#9F9FA9"
                opacity: mark.moraOpacity
                transform: Translate { y: mark.moraOffset }
            }
        }
        Text {
            objectName: "splashTagline"
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("every byte accounted for")
            textFormat: Text.PlainText
            font.family: Theme.fonts.mono.family
            font.pixelSize: 12
            font.letterSpacing: 0.23
            color: "#63636E"
            opacity: mark.taglineOpacity
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: splash.skip()
    }
}
