// The dark backdrop of the onboarding and What's New drawings: the stage
// gradient, the dot grid fading towards the edges and the centre glow, with
// the drawing on top; as wide as it is given and `height` high, its corners
// cut round (14) and edged with the line colour. Outside the round corners
// lies `backdrop`: the fill of the card that holds the stage.
import QtQuick
import Velmora.Design

Item {
    id: stage
    default property alias content: drawing.data
    // The welcome guide's and What's New's cards are elevated.
    property color backdrop: Theme.colors.elevated
    implicitHeight: 220
    width: parent ? parent.width : implicitWidth

    StageBackdrop { objectName: "stageBackdrop"; anchors.fill: parent }
    DotGrid { objectName: "dotGrid"; anchors.fill: parent }
    Item { id: drawing; anchors.fill: parent }
    CornerCover {
        objectName: "stageCorners"
        anchors.fill: parent
        radius: 14
        backdrop: stage.backdrop
        border: Theme.colors.line
    }
}
