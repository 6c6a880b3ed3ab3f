// The storage drawing's magnifier, `diameter` wide: a handle sticking out to
// the lower right, a faint glass, a glint on its upper left and an accent
// rim, over a dark shadow and an accent glow.
import QtQuick
import Velmora.Design
import Velmora.Features.Onboarding
import Velmora.Features.WhatsNew

Item {
    id: magnifier
    property real diameter: 40
    width: diameter
    height: diameter

    DropShadow {
        anchors.fill: parent
        anchors.margins: -margin
        margin: 20
        radius: magnifier.diameter / 2
        blur: 8
        offsetY: 4
        color: Qt.rgba(0, 0, 0, 0.5)
    }
    DropShadow {
        anchors.fill: parent
        anchors.margins: -margin
        margin: 20
        radius: magnifier.diameter / 2
        blur: 10
        color: Qt.rgba(Theme.colors.accentB.r, Theme.colors.accentB.g, Theme.colors.accentB.b, 0.35)
    }
    // The handle: moved down from the glass's centre, then turned by -45
    // degrees about it.
    Item {
        anchors.fill: parent
        rotation: -45
        Rectangle {
            objectName: "handle"
            width: 6
            height: 20
            radius: 3
            x: magnifier.diameter / 2 - 3
            y: magnifier.diameter / 2 + magnifier.diameter / 2 + 7 - 10
            gradient: Gradient {
                GradientStop { position: 0; color: Theme.colors.fg2 }
                GradientStop { position: 1; color: Theme.colors.fg3 }
            }
        }
    }
    Rectangle {
        anchors.fill: parent
        radius: magnifier.diameter / 2
        color: Qt.rgba(1, 1, 1, 0.06)
    }
    ArtShape {
        objectName: "glint"
        anchors.fill: parent
        shape: "glint"
        stroke: Qt.rgba(1, 1, 1, 0.55)
        lineWidth: 2
    }
    AccentRing {
        anchors.fill: parent
        radius: magnifier.diameter / 2
        lineWidth: 3
    }
}
