// The developer-caches drawing at time `t` on the 520 x 240 stage
// (DevCachesArtScene's frames): the floor shadow, the three cache folders
// stacking up with their sizes, and the card adding them up over a share bar.
import QtQuick
import Velmora.Design
import Velmora.Features.WhatsNew

Item {
    id: art
    objectName: "devCachesArt"
    property real t: 0
    readonly property var frame: ArtFrames.devCaches(t)  // untyped: a JavaScript object from the frames
    width: 520
    height: 240

    ArtShape {
        objectName: "floorShadow"
        x: 186 - 135 - margin
        y: 211 - 7 - margin
        width: 270 + 2 * margin
        height: 14 + 2 * margin
        margin: 14
        shape: "ellipse"
        shadowColor: Qt.rgba(0, 0, 0, 0.35)
        shadowBlur: 6
        opacity: art.frame.shadowOpacity
    }

    Repeater {
        model: art.frame.folders
        delegate: Item {
            id: itemDelegate
            required property var modelData  // untyped: a row of a JavaScript array model
            required property int index
            objectName: "cacheFolder" + index
            x: modelData.x
            y: modelData.y
            width: modelData.width
            height: modelData.height
            opacity: modelData.opacity
            visible: opacity > 0

            ArtShape {
                anchors.fill: parent
                anchors.margins: -margin
                margin: 14
                shape: "cacheFolder"
                fill: itemDelegate.modelData.color
                gloss: true
                shadowColor: Qt.rgba(0, 0, 0, 0.45)
                shadowBlur: 6
                shadowOffsetY: 4
            }
            Item {
                x: 12
                y: 6
                width: parent.width - 24
                height: parent.height - 6
                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8
                    Image {
                        anchors.verticalCenter: parent.verticalCenter
                        sourceSize.width: 11
                        sourceSize.height: 11
                        source: SymbolImage.source(itemDelegate.modelData.symbol, Qt.rgba(1, 1, 1, 0.9))
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: itemDelegate.modelData.name
                        textFormat: Text.PlainText
                        color: "white"
                        font.family: Theme.fonts.mono.family
                        font.pixelSize: 11
                        font.weight: Font.DemiBold
                        maximumLineCount: 1
                    }
                }
                Text {
                    objectName: "folderValue"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: itemDelegate.modelData.value
                    textFormat: Text.PlainText
                    color: Qt.rgba(1, 1, 1, 0.92)
                    font.family: Theme.fonts.kpi.family
                    font.pixelSize: 11
                    font.weight: Font.DemiBold
                }
            }
        }
    }

    Column {
        objectName: "totalCard"
        x: 412 - width / 2
        y: 122 - height / 2
        width: 124
        spacing: 6
        opacity: art.frame.cardOpacity
        Text {
            text: qsTr("Dev caches")
            color: Theme.colors.fg2
            font.pixelSize: 11
            font.weight: Font.DemiBold
        }
        Text {
            objectName: "totalValue"
            text: art.frame.total
            textFormat: Text.PlainText
            color: Theme.colors.fg
            font.family: Theme.fonts.kpi.family
            font.pixelSize: Theme.fonts.kpi.pixelSize
            font.weight: Theme.fonts.kpi.weight
        }
        Item {
            width: 124
            height: 8
            ArtSegmentBar {
                objectName: "shareBar"
                y: 2
                width: 124
                height: 6
                track: Qt.rgba(1, 1, 1, 0.06)
                segments: art.frame.share
            }
        }
    }
}
