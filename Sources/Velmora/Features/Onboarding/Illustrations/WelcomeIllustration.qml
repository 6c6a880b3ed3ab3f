// The welcome drawing (420 x 232, centred on its stage): a heap of twelve
// tilted blocks settles into a disk map, the blocks take their colours, the
// ledger bar under the map fills and the grey blocks lift out as space to
// free. The intro runs once (2.9 s). Over it the tour can play one feature's
// vignette: `feature` is a WelcomeFeature raw value (-1 for none) and
// `featureTime` the seconds since the tour made it active.
pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Design
import Velmora.Features.Onboarding

Item {
    id: illustration
    objectName: "welcomeIllustration"
    property int feature: -1
    property real featureTime: 0
    readonly property alias time: clock.time
    anchors.fill: parent

    Accessible.role: Accessible.Graphic
    Accessible.name: "A pile of grey blocks settles into a neat disk map. A few grey blocks stand out as space you can free."

    IllustrationClock {
        id: clock
        duration: 2.9
        loop: false
        replay: 0
    }

    Item {
        id: canvas
        anchors.centerIn: parent
        width: 420
        height: 232

        ComponentHost {
            objectName: "localBoundaryLoader"
            anchors.fill: parent
            sourceComponent: illustration.feature === 2 ? boundary : null
        }
        Component { id: boundary; LocalBoundary { time: illustration.featureTime } }

        // Block 10's slot, while the trash vignette plays.
        GradientStroke {
            objectName: "trashSlot"
            visible: illustration.feature === 1
            x: 260
            y: 160
            width: 48
            height: 32
            radius: 6
            lineWidth: 1
            dashes: [3, 3]
            colors: [Theme.colors.accentText, Theme.colors.accentText]
            positions: [0, 1]
            readonly property var trashFrame: WelcomeFrames.trashAt(illustration.featureTime)  // untyped: a JavaScript object
            opacity: visible ? trashFrame.slotOpacity : 0
        }

        Item {
            anchors.fill: parent
            Repeater {
                model: 12
                Item {
                    id: block
                    required property int index
                    objectName: "block" + index
                    readonly property var frame: WelcomeFrames.blockAt(index, clock.time, illustration.feature,  // untyped: a JavaScript object
                                                                       illustration.featureTime)
                    width: frame.width
                    height: frame.height
                    x: frame.x - width / 2
                    y: frame.y - height / 2
                    scale: frame.scale
                    rotation: frame.rotation
                    opacity: frame.opacity
                    z: frame.z

                    DropShadow {
                        anchors.fill: parent
                        anchors.margins: -margin
                        margin: 8
                        radius: 6
                        blur: 2.5
                        offsetY: 2
                        color: "black"
                        opacity: block.frame.shadow
                        visible: opacity > 0
                    }
                    DropShadow {
                        anchors.fill: parent
                        anchors.margins: -margin
                        margin: 24
                        radius: 6
                        blur: 10
                        offsetY: 6
                        color: "black"
                        opacity: block.frame.tripShadow
                        visible: opacity > 0
                    }
                    IllustrationTile {
                        anchors.fill: parent
                        cornerRadius: 6
                        color: block.frame.color
                    }
                    Rectangle {
                        objectName: "outline"
                        visible: block.frame.grey
                        anchors.fill: parent
                        radius: 6
                        color: "transparent"
                        border.width: 1
                        border.color: Theme.colors.accentText
                        opacity: block.frame.outline
                    }
                }
            }
        }

        WelcomeLedgerBar {
            objectName: "ledgerBar"
            x: 60
            y: 209
            width: 300
            height: 6
            fill: WelcomeFrames.ledgerFill(clock.time)
        }

        ComponentHost {
            objectName: "featureOverlay"
            anchors.fill: parent
            sourceComponent: illustration.feature === 0 ? preview
                           : illustration.feature === 1 ? trash
                           : illustration.feature === 2 ? visitors : null
        }
        Component { id: preview; PreviewOverlay { time: illustration.featureTime } }
        Component { id: trash; TrashGlyph { time: illustration.featureTime } }
        Component { id: visitors; LocalVisitors { time: illustration.featureTime } }
    }
}
