// The local vignette's dots over the welcome map (420 x 232) at `time`: five
// dots leave their blocks, accelerate to the boundary, ring it where they hit,
// bounce back to 55 % of the way and fade. Takes no input.
pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Design
import Velmora.Features.Onboarding

Item {
    id: visitors
    objectName: "localVisitors"
    property real time: 0
    width: 420
    height: 232
    enabled: false

    Repeater {
        model: 5
        Item {
            id: visitor
            required property int index
            objectName: "visitor" + index
            readonly property var frame: WelcomeFrames.visitorAt(index, visitors.time)  // untyped: a JavaScript object from the frames
            anchors.fill: parent

            Rectangle {
                objectName: "ring"
                width: visitor.frame.ringSize
                height: width
                radius: width / 2
                x: visitor.frame.hitX - width / 2
                y: visitor.frame.hitY - height / 2
                color: "transparent"
                border.width: 1.4
                border.color: Theme.colors.accentText
                opacity: visitor.frame.ringOpacity
                visible: opacity > 0
            }
            Item {
                objectName: "dot"
                width: 10
                height: 10
                x: visitor.frame.dotX - 5
                y: visitor.frame.dotY - 5
                opacity: visitor.frame.dotOpacity
                visible: opacity > 0
                DropShadow {
                    anchors.fill: parent
                    anchors.margins: -margin
                    margin: 12
                    radius: 5
                    blur: 5
                    color: Qt.rgba(Theme.colors.accentB.r, Theme.colors.accentB.g, Theme.colors.accentB.b, 0.9)
                }
                Rectangle {
                    anchors.fill: parent
                    radius: 5
                    color: "white"
                    border.width: 2
                    border.color: visitor.frame.color
                }
            }
        }
    }
}
