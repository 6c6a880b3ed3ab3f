// The welcome page's hero: the three features played one after another over
// the welcome drawing (see WelcomeTourState). The ring and the drawing read
// the motion clock only while the tour plays; a waiting, paused or held tour
// draws once. `tour` is the application's unless a test hands its own.
import QtQuick
import Velmora.Design
import Velmora.Features.Onboarding

Item {
    id: welcomeTour
    objectName: "welcomeTour"
    property WelcomeTourState tour: WelcomeTourState {}
    property var texts: function (feature) { return { title: "", line: "", detail: "" } }  // untyped: a JavaScript function
    // The moment the frame is drawn at: the clock only while the tour plays.
    readonly property real at: tour.running ? Motion.now : 0
    // Every property of the tour notifies one signal, so naming one redraws on every change.
    readonly property real progress: tour.active >= 0 ? tour.progress(at) : 0
    readonly property real featureTime: tour.active >= 0 ? tour.featureTime(at) : NaN
    implicitHeight: hero.implicitHeight

    Binding { target: welcomeTour.tour; property: "reduceMotion"; value: Motion.reduceMotion }
    MotionHold { running: welcomeTour.tour.running }
    Component.onCompleted: tour.show()

    WelcomeHeroContent {
        id: hero
        anchors.fill: parent
        active: welcomeTour.tour.active
        progress: welcomeTour.progress
        featureTime: welcomeTour.featureTime
        texts: welcomeTour.texts
        onSelect: function (feature) { welcomeTour.tour.select(feature) }
        onHover: function (hovering) { welcomeTour.tour.hover(hovering) }
    }
}
