// The preview vignette over the welcome map (420 x 232) at `time`: a focus
// ring walks from block 0 to block 2 and settles on grey block 8, where a
// label with a check mark pops up showing "4.2 GB".
import QtQuick
import Velmora.Design
import Velmora.Features.Onboarding

Item {
    id: overlay
    objectName: "previewOverlay"
    property real time: 0
    readonly property var frame: WelcomeFrames.previewAt(time)  // untyped: a JavaScript object from the frames
    width: 420
    height: 232

    AccentRing {
        objectName: "previewRing"
        x: overlay.frame.ringX - 4 - margin
        y: overlay.frame.ringY - 4 - margin
        width: overlay.frame.ringWidth + 8 + 2 * margin
        height: overlay.frame.ringHeight + 8 + 2 * margin
        margin: 16
        radius: 9
        lineWidth: 2
        glow: Qt.rgba(Theme.colors.accentB.r, Theme.colors.accentB.g, Theme.colors.accentB.b, 0.7)
        glowBlur: 8
        opacity: overlay.frame.opacity
    }

    Item {
        id: label
        objectName: "previewLabel"
        width: row.width + 16
        height: 22
        x: overlay.frame.labelX - width / 2
        y: overlay.frame.labelY - height / 2
        transformOrigin: Item.Bottom
        scale: overlay.frame.labelScale
        opacity: overlay.frame.labelOpacity

        DropShadow {
            anchors.fill: parent
            anchors.margins: -margin
            margin: 20
            radius: 11
            blur: 8
            offsetY: 4
            color: Qt.rgba(0, 0, 0, 0.5)
        }
        Rectangle {
            anchors.fill: parent
            radius: 11
            color: Theme.colors.elevated
            border.width: 1
            border.color: Theme.colors.lineStrong
        }
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 5
            CheckGlyph {
                objectName: "previewCheck"
                width: 13
                height: 13
                anchors.verticalCenter: parent.verticalCenter
                progress: overlay.frame.check
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "4.2 GB"
                color: Theme.colors.fg
                font.family: Theme.fonts.mono.family
                font.pixelSize: 11
                font.weight: Font.DemiBold
            }
        }
    }
}
