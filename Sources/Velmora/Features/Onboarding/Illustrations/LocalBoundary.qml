// The local vignette's boundary behind the welcome map (420 x 232) at
// `time`: a glowing enclosure around the map and the ledger bar, with a lock
// badge on its top edge.
import QtQuick
import Velmora.Design
import Velmora.Features.Onboarding

Item {
    id: boundary
    objectName: "localBoundary"
    property real time: 0
    readonly property var frame: WelcomeFrames.boundaryAt(time)  // untyped: a JavaScript object from the frames
    width: 420
    height: 232

    Item {
        objectName: "enclosure"
        x: 48
        y: 12
        width: 324
        height: 213
        scale: boundary.frame.scale
        opacity: boundary.frame.opacity
        Rectangle {
            anchors.fill: parent
            radius: 16
            color: Qt.rgba(Theme.colors.accentSoft.r, Theme.colors.accentSoft.g, Theme.colors.accentSoft.b,
                           Theme.colors.accentSoft.a * 0.25)
        }
        AccentRing {
            anchors.fill: parent
            anchors.margins: -margin
            margin: 16
            radius: 16
            lineWidth: 1.5
            glow: Qt.rgba(Theme.colors.accentB.r, Theme.colors.accentB.g, Theme.colors.accentB.b, 0.6)
            glowBlur: 8
        }
    }

    Item {
        objectName: "lockBadge"
        x: 210 - 11
        y: 12 - 11
        z: 2
        width: 22
        height: 22
        scale: boundary.frame.lockScale
        opacity: boundary.frame.opacity
        Rectangle {
            anchors.fill: parent
            radius: 11
            color: Theme.colors.elevated
        }
        AccentRing {
            anchors.fill: parent
            radius: 11
            lineWidth: 1.2
        }
        Image {
            anchors.centerIn: parent
            sourceSize.width: 10
            sourceSize.height: 10
            source: SymbolImage.source("lock.fill", Theme.colors.accentText)
        }
    }
}
