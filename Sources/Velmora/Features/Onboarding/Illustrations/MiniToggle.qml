// The access drawing's small switch (26 x 15): a track, its fill (the accent,
// or grey when `muted`) at opacity `on`, and a knob that moves right with it.
import QtQuick
import Velmora.Design

Item {
    id: toggle
    property real on: 0
    property bool muted: false
    width: 26
    height: 15

    Rectangle { anchors.fill: parent; radius: height / 2; color: Theme.colors.fill }
    Rectangle {
        anchors.fill: parent
        visible: toggle.muted
        radius: height / 2
        color: Qt.rgba(Theme.colors.fg3.r, Theme.colors.fg3.g, Theme.colors.fg3.b, 0.55)
        opacity: toggle.on
    }
    GradientFill {
        anchors.fill: parent
        visible: !toggle.muted
        radius: height / 2
        colors: [Theme.colors.accentA, Theme.colors.accentB]
        opacity: toggle.on
    }
    Rectangle {
        objectName: "knobShadow"
        x: knob.x
        y: knob.y + 0.5
        width: 12; height: 12; radius: 6
        color: Qt.rgba(0, 0, 0, 0.3)
    }
    Rectangle {
        id: knob
        objectName: "knob"
        x: 1.5 + 11 * toggle.on
        anchors.verticalCenter: parent.verticalCenter
        width: 12; height: 12; radius: 6
        color: "white"
        opacity: toggle.muted ? 0.6 : 1
    }
}
