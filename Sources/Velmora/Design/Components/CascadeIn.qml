// A card's entrance in the Overview's cascade, placed inside the card: when
// the card first appears inside the cascade window it starts hidden
// (transparent, 16 pt lower, at 0.985 of its size about its top centre;
// only transparent under reduce motion) and comes in after its place's
// delay; outside the window it is in place at once. Driven by the motion clock.
import QtQuick
import Velmora.Design

Item {
    id: cascade
    property int index: 0
    property bool reduceMotion: Motion.reduceMotion
    // The clock time of the entrance; none outside the cascade window.
    property var start: null  // untyped: a time on the motion clock, or null before it starts
    property bool decided: false
    readonly property real progress: !decided ? 0 : start === null ? 1
        : Cascade.progressAt(start, index, reduceMotion, Motion.now)
    readonly property Item card: parent

    visible: false
    Component.onCompleted: {
        start = OverviewCascade.active ? Motion.now : null
        decided = true
        // The linter of Qt 6.4 takes a list property for read-only; QML assigns the list.
        if (card) card.transform = [shift, shrink]  // qmllint disable property
    }

    // The place itself is never shown: the card's showing counts.
    MotionHold { item: cascade.card; running: cascade.start !== null && cascade.progress < 1 }
    Binding { target: cascade.card; property: "opacity"; value: Math.min(1, Math.max(0, cascade.progress)) }
    Translate { id: shift; y: cascade.reduceMotion ? 0 : 16 * (1 - cascade.progress) }
    Scale {
        id: shrink
        origin.x: cascade.card ? cascade.card.width / 2 : 0
        origin.y: 0
        xScale: cascade.reduceMotion ? 1 : 0.985 + 0.015 * cascade.progress
        yScale: xScale
    }
}
