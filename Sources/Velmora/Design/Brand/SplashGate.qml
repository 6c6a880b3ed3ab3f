// Lays the launch animation over the window's content once per run: shown
// when the splash is enabled and has not played yet; when it ends it is
// marked as played and fades out over 0.35 s. A gate that lives longer than
// one showing (the main window, made hidden at launch) plays it when it is
// first enabled; disabled while the splash runs (the window went), the splash
// ends and counts as played.
import QtQuick
import Velmora.Design

Item {
    id: gate
    property bool splashEnabled: true
    property var reduceMotionOverride: undefined  // untyped: a bool, or undefined to follow the system
    default property alias content: contentLayer.data
    property bool showing: false
    readonly property SplashView splash: splashLoader.item as SplashView

    Component.onCompleted: showing = splashEnabled && !SplashGateState.hasPlayed
    onSplashEnabledChanged: {
        if (splashEnabled && !showing && !SplashGateState.hasPlayed) {
            showing = true
        } else if (!splashEnabled && showing && splash) {
            splash.end()
        }
    }

    // The content takes the keys back when the splash ends.
    FocusScope {
        id: contentLayer
        anchors.fill: parent
        focus: true
        Accessible.ignored: gate.showing
    }
    Loader {
        id: splashLoader
        anchors.fill: parent
        z: 1
        active: gate.showing || fadeOut.running
        sourceComponent: SplashView {}
        onLoaded: {
            const view = item as SplashView
            view.reduceMotionOverride = Qt.binding(function () { return gate.reduceMotionOverride })
        }
    }
    Connections {
        target: gate.splash
        function onFinished() {
            SplashGateState.hasPlayed = true
            fadeOut.start()
            gate.showing = false
            contentLayer.forceActiveFocus()
        }
    }
    NumberAnimation {
        id: fadeOut
        target: splashLoader
        property: "opacity"
        from: 1
        to: 0
        duration: 350
        easing.type: Easing.OutCubic
    }
}
