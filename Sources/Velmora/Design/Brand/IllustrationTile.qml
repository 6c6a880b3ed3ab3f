// The glossy rounded tile of the illustrations: `color` under a white gloss
// from 14 % at the top edge to nothing at the vertical centre.
import QtQuick

Rectangle {
    id: tile
    property real cornerRadius: 6
    radius: cornerRadius
    Rectangle {
        objectName: "gloss"
        anchors.fill: parent
        radius: tile.cornerRadius
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(1, 1, 1, 0.14) }
            GradientStop { position: 0.5; color: Qt.rgba(1, 1, 1, 0) }
            GradientStop { position: 1; color: Qt.rgba(1, 1, 1, 0) }
        }
    }
}
