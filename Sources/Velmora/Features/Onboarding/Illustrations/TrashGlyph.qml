// The trash vignette's front layer over the welcome map (420 x 232) at
// `time`: the dashed return trail, and the Trash beside the map whose lid
// jumps when block 10 lands, with the undo badge on its corner.
import QtQuick
import Velmora.Design
import Velmora.Features.Onboarding

Item {
    id: glyph
    objectName: "trashGlyph"
    property real time: 0
    readonly property var frame: WelcomeFrames.trashAt(time)  // untyped: a JavaScript object from the frames
    width: 420
    height: 232

    TrashTrail {
        objectName: "trashTrail"
        anchors.fill: parent
        trim: glyph.frame.trail
        color: Theme.colors.accentText
        opacity: glyph.frame.trailOpacity
    }

    Item {
        objectName: "trashCan"
        x: 394 - 16
        y: 174 - 16
        width: 32
        height: 32
        scale: glyph.frame.scale
        opacity: glyph.frame.visible

        Rectangle {
            anchors.fill: parent
            radius: 9
            color: Theme.colors.elevated
            border.width: 1
            border.color: Theme.colors.lineStrong
        }
        Image {
            anchors.centerIn: parent
            sourceSize.width: 14
            sourceSize.height: 14
            source: SymbolImage.source("trash", Theme.colors.fg2)
        }
        // The undo badge on the top right corner.
        Item {
            objectName: "undoBadge"
            x: parent.width - width + 7
            y: -7
            width: 17
            height: 17
            scale: Math.max(0, glyph.frame.badge)
            opacity: Math.min(glyph.frame.badge, 1)
            GradientFill {
                anchors.fill: parent
                radius: 8.5
                colors: [Theme.colors.accentA, Theme.colors.accentB]
            }
            Image {
                anchors.centerIn: parent
                sourceSize.width: 9
                sourceSize.height: 9
                source: SymbolImage.source("arrow.uturn.backward", "#ffffff")
            }
        }
    }
}
