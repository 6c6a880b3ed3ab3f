// The drawing of a highlight of no particular kind at time `t` on the
// 520 x 240 stage: the brand mark, large and glowing, running the loader's
// 2.4 s loop, above a still ramp of the five brand tile colours; both on the
// stage's middle axis.
import QtQuick
import Velmora.Design

Item {
    id: art
    objectName: "genericArt"
    property real t: 0
    readonly property real axis: 260
    width: 520
    height: 240

    Item {
        objectName: "genericMarkPlace"
        x: art.axis - 56
        y: 106 - 56
        width: 112
        height: 112

        DropShadow {
            anchors.fill: parent
            anchors.margins: -margin
            margin: 40
            radius: 28
            blur: 18
            color: Qt.rgba(Theme.colors.accentB.r, Theme.colors.accentB.g, Theme.colors.accentB.b, 0.25)
        }
        LedgerLoaderCanvas {
            objectName: "genericMark"
            anchors.fill: parent
            size: "custom"
            side: 112
            time: art.t
            reduceMotion: false
            Accessible.ignored: true
        }
    }

    Row {
        objectName: "genericRamp"
        x: art.axis - width / 2
        y: 190 - height / 2
        width: 132
        height: 5
        spacing: 2

        Repeater {
            model: 5
            Rectangle {
                required property int index
                objectName: "rampCapsule" + index
                width: (132 - 4 * 2) / 5
                height: 5
                radius: 2.5
                color: IllustrationInk.tileColor(index, 1)
            }
        }
    }
}
