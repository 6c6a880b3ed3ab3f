// The frame of an explain popover: the elevated rounded box with its border
// and, when `arrowX` is 0 or more, at that x (kept 12 points inside the
// corners) the arrow pointing at the button it opens from: on its top edge
// (the popover below the button) or, with `arrowBelow`, on its bottom edge
// (the popover above it). The box leaves the arrow `arrowSize` on its side,
// so a popover gives its content `boxTop` more space above and `boxBottom`
// more below (as its paddings).
import QtQuick
import Velmora.Design

Item {
    id: frame
    // No arrow by default (a popover placed beside what it explains).
    property real arrowX: -1
    property bool arrowBelow: false
    readonly property real arrowSize: 6
    readonly property bool arrowShown: arrowX >= 0
    readonly property real boxTop: arrowShown && !arrowBelow ? arrowSize : 0
    readonly property real boxBottom: arrowShown && arrowBelow ? arrowSize : 0

    Rectangle {
        anchors.fill: parent
        anchors.topMargin: frame.boxTop
        anchors.bottomMargin: frame.boxBottom
        radius: 10
        color: Theme.colors.elevated
        border.width: 1
        border.color: Theme.colors.lineStrong
    }
    Rectangle {
        objectName: "popoverArrow"
        visible: frame.arrowShown
        width: frame.arrowSize * 1.6
        height: width
        rotation: frame.arrowBelow ? 225 : 45
        x: Math.max(12, Math.min(frame.width - 12, frame.arrowX)) - width / 2
        y: frame.arrowBelow ? frame.height - frame.arrowSize - height / 2 - 1 : frame.arrowSize - height / 2 + 1
        color: Theme.colors.elevated
        border.width: 1
        border.color: Theme.colors.lineStrong
        Rectangle {
            x: 1
            y: parent.height / 2
            width: parent.width
            height: parent.height / 2 + 1
            color: Theme.colors.elevated
        }
    }
}
