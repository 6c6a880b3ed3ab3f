// The first-scan drawing (600 x 214, centred on its stage): a beam with an
// eye at its head sweeps a grid of grey disk blocks that take their colours
// and melt into a disk map with grey patches to free (a 3.4 s story), or,
// while a scan runs, sweeps the coloured grid every 2.8 s. Switching
// `scanning` starts the clock again; reduce motion shows the last frame.
import QtQuick
import Velmora.Design
import Velmora.Features.Onboarding

Item {
    id: illustration
    objectName: "firstScanIllustration"
    property bool scanning: false
    readonly property alias time: clock.time
    readonly property alias grid: grid
    anchors.fill: parent

    Accessible.role: Accessible.Graphic
    Accessible.name: "A scan beam reads across grey disk blocks, which turn into a colored map. Nothing is changed."

    IllustrationClock {
        id: clock
        duration: illustration.scanning ? 2.8 : 3.4
        loop: illustration.scanning
        replay: illustration.scanning
    }

    Item {
        id: drawing
        anchors.centerIn: parent
        width: 600
        height: 214

        FirstScanGrid {
            id: grid
            objectName: "firstScanGrid"
            anchors.fill: parent
            time: clock.time
            scanning: illustration.scanning
        }

        // The beam: a trail glow behind it, the line, and the eye at its head.
        Item {
            id: beam
            objectName: "scanBeam"
            readonly property real h: 174.8
            visible: grid.beamShown
            opacity: grid.beamOpacity
            width: 22
            height: h
            x: grid.beamX - width / 2
            y: 107.4 - h / 2

            Rectangle {
                x: (22 - 54) / 2 - 27  // centred, then 27 to the left: it ends at the beam
                y: 16
                width: 54
                height: beam.h - 16
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: Qt.rgba(Theme.colors.accentB.r, Theme.colors.accentB.g, Theme.colors.accentB.b, 0) }
                    GradientStop { position: 1; color: Qt.rgba(Theme.colors.accentB.r, Theme.colors.accentB.g, Theme.colors.accentB.b, 0.16) }
                }
            }
            DropShadow {
                x: 10 - margin
                y: 8 - margin
                width: 2 + 2 * margin
                height: beam.h - 8 + 2 * margin
                margin: 12
                radius: 1
                blur: 6
                color: Qt.rgba(Theme.colors.accentB.r, Theme.colors.accentB.g, Theme.colors.accentB.b, 0.8)
            }
            GradientFill {
                x: 10
                y: 8
                width: 2
                height: beam.h - 8
                radius: 1
                start: Qt.point(0.5, 0)
                end: Qt.point(0.5, 1)
                colors: [Theme.colors.accentB,
                         Qt.rgba(Theme.colors.accentA.r, Theme.colors.accentA.g, Theme.colors.accentA.b, 0.4)]
            }
            Item {
                width: 22
                height: 22
                y: -6
                DropShadow {
                    anchors.fill: parent
                    anchors.margins: -margin
                    margin: 16
                    radius: 11
                    blur: 8
                    color: Qt.rgba(Theme.colors.accentA.r, Theme.colors.accentA.g, Theme.colors.accentA.b, 0.6)
                }
                GradientFill {
                    anchors.fill: parent
                    radius: 11
                    colors: [Theme.colors.accentA, Theme.colors.accentB]
                }
                Rectangle {
                    anchors.fill: parent
                    radius: 11
                    color: "transparent"
                    border.width: 1
                    border.color: Qt.rgba(1, 1, 1, 0.25)
                }
                Image {
                    anchors.centerIn: parent
                    sourceSize.width: 10
                    sourceSize.height: 10
                    source: SymbolImage.source("eye.fill", "#ffffff")
                }
            }
        }
    }
}
