// Lays the launch animation over the window's content once per run: shown
// when the splash is enabled and has not played yet; when it ends it is
// marked as played and fades out over 0.35 s.
import QtQuick
import Velmora

Item {
    id: gate
    property bool splashEnabled: true
    property var reduceMotionOverride: undefined
    default property alias content: contentLayer.data
    property bool showing: false
    readonly property alias splash: splashLoader.item

    Component.onCompleted: showing = splashEnabled && !SplashGateState.hasPlayed

    Item {
        id: contentLayer
        anchors.fill: parent
        Accessible.ignored: gate.showing
    }
    Loader {
        id: splashLoader
        anchors.fill: parent
        z: 1
        active: gate.showing || fadeOut.running
        sourceComponent: SplashView {
            reduceMotionOverride: gate.reduceMotionOverride
            onFinished: {
                SplashGateState.hasPlayed = true
                fadeOut.start()
                gate.showing = false
            }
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
