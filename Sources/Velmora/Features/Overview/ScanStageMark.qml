// A scan stage chip's mark: a check when done, the breathing dot while
// running, a ring while pending.
import QtQuick
import Velmora.Design

Item {
    // "done", "running" or "pending".
    property string stage
    width: 12
    height: 12
    Image {
        anchors.centerIn: parent
        visible: parent.stage === "done"
        source: SymbolImage.source("checkmark.circle.fill", Theme.colors.accentText)
        sourceSize.width: 11
        sourceSize.height: 11
    }
    Loader {
        anchors.centerIn: parent
        active: parent.stage === "running"
        sourceComponent: RunningDot { animated: !Motion.reduceMotion }
    }
    Rectangle {
        anchors.centerIn: parent
        visible: parent.stage === "pending"
        width: 9
        height: 9
        radius: 4.5
        color: "transparent"
        border.width: 1
        border.color: Theme.colors.fg3
    }
}
