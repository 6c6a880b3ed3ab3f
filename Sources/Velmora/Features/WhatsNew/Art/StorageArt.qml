// The storage drawing at time `t` on the 520 x 240 stage (StorageArtScene's
// frames): the map with its usage bar, the focus ring, the dashed connector,
// the magnifier with the finished map enlarged in its lens, and the Explain
// card on the build cache.
import QtQuick
import Velmora.Design
import Velmora.Features.Onboarding
import Velmora.Features.WhatsNew

Item {
    id: art
    objectName: "storageArt"
    property real t: 0
    readonly property var frame: ArtFrames.storage(t)  // untyped: a JavaScript object from the frames
    width: 520
    height: 240

    StorageMapArt {
        objectName: "storageMap"
        anchors.fill: parent
        time: art.t
    }

    ArtSegmentBar {
        objectName: "usageBar"
        x: 185 - 123
        y: 201 - 2.5
        width: 246
        height: 5
        track: Qt.rgba(1, 1, 1, 0.04)
        segments: ArtFrames.storageLedger(246)
        reveal: art.frame.reveal
    }

    AccentRing {
        objectName: "focusRing"
        x: 218 - 43 - margin
        y: 66 - 39 - margin
        width: 86 + 2 * margin
        height: 78 + 2 * margin
        margin: 16
        radius: 8
        lineWidth: 2
        glow: Qt.rgba(Theme.colors.accentB.r, Theme.colors.accentB.g, Theme.colors.accentB.b, 0.7)
        glowBlur: 8
        opacity: art.frame.ring
        visible: opacity > 0
    }

    ArtShape {
        objectName: "connector"
        anchors.fill: parent
        shape: "storageConnector"
        stroke: Qt.rgba(Theme.colors.accentText.r, Theme.colors.accentText.g, Theme.colors.accentText.b, 0.55)
        lineWidth: 1.2
        dashes: [2, 3]
        trim: art.frame.line
    }

    StorageMapArt {
        objectName: "lens"
        anchors.fill: parent
        time: Infinity
        zoom: 1.45
        lens: Qt.point(art.frame.lensX, art.frame.lensY)
        lensDiameter: 35
        opacity: art.frame.appear
        visible: opacity > 0
    }

    Magnifier {
        objectName: "magnifier"
        diameter: 40
        x: art.frame.lensX - diameter / 2
        y: art.frame.lensY - diameter / 2
        opacity: art.frame.appear
        visible: opacity > 0
    }

    Item {
        id: bubble
        objectName: "explainCard"
        width: 148
        height: explain.implicitHeight + 18
        x: 412 - width / 2
        y: 83 - height / 2
        transformOrigin: Item.Left
        scale: art.frame.cardScale
        opacity: art.frame.cardOpacity
        visible: opacity > 0
        ArtCard { anchors.fill: parent; radius: 11; shadow: 0.5 }
        Column {
            id: explain
            x: 11
            y: 9
            width: parent.width - 22
            spacing: 5
            Row {
                spacing: 4
                Image {
                    anchors.verticalCenter: parent.verticalCenter
                    sourceSize.width: 10
                    sourceSize.height: 10
                    source: SymbolImage.source("sparkles", Theme.colors.accentText)
                }
                Text {
                    text: qsTr("Explain")
                    color: Theme.colors.fg2
                    font.pixelSize: 10
                    font.weight: Font.DemiBold
                }
            }
            Text {
                text: qsTr(".gradle")
                color: Theme.colors.fg
                font.pixelSize: 13
                font.weight: Font.DemiBold
            }
            Item {
                width: parent.width
                height: 13
                Row {
                    spacing: 5
                    CheckGlyph { width: 13; height: 13; progress: 1 }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("Safe")
                        color: Theme.colors.okText
                        font.pixelSize: 11  // 10.5 points
                        font.weight: Font.Medium
                    }
                }
                Text {
                    objectName: "explainSize"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("18.4 GB")
                    color: Theme.colors.fg
                    font.family: Theme.fonts.kpi.family
                    font.pixelSize: 11
                    font.weight: Font.DemiBold
                }
            }
        }
    }
}
