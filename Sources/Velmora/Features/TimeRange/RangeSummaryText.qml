// The range summary: one monospaced line whose changes roll upward, the new
// text rising into place from below while the old one rises away and fades
// (0.35 s ease-out on the motion clock). The first text and every change
// under reduce motion show at once. Assistive tools read the current text.
import QtQuick
import Velmora

Item {
    id: summary
    property string text: ""
    property color color: Theme.colors.fg2
    readonly property real duration: 0.35
    // The roll in progress: {from, start}; none until the text first changes.
    property var roll: null
    property string settled: ""
    readonly property real progress: roll === null || Motion.reduceMotion ? 1
        : Math.min(1, Math.max(0, (Motion.now - roll.start) / duration))
    readonly property real eased: 1 - Math.pow(1 - progress, 3)
    readonly property bool rolling: progress < 1
    implicitWidth: Math.max(current.implicitWidth, rolling ? leaving.implicitWidth : 0)
    implicitHeight: current.implicitHeight
    clip: true
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    onTextChanged: {
        if (settled !== "" && text !== settled && !Motion.reduceMotion)
            roll = {from: settled, start: Motion.now}
        settled = text
    }
    Component.onCompleted: settled = text

    component Line: Text {
        width: summary.width
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        color: summary.color
        font.family: Theme.fonts.mono.family
        font.pixelSize: 11
    }
    Line {
        id: leaving
        objectName: "summaryLeaving"
        visible: summary.rolling
        text: summary.roll ? summary.roll.from : ""
        y: -summary.eased * height
        opacity: 1 - summary.eased
    }
    Line {
        id: current
        objectName: "summaryCurrent"
        text: summary.text
        y: (1 - summary.eased) * height * 0.8
        opacity: summary.rolling ? summary.eased : 1
    }
}
