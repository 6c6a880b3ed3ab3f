// The reclaim drawing at time `t` on the 520 x 240 stage (ReclaimArtScene's
// frames): the dashed empty places, the undo arrow, the Trash tile with its
// counter and undo badge, and the three item chips, each in front of the
// tile or, while inside it, behind.
import QtQuick
import Velmora.Design
import Velmora.Features.WhatsNew

Item {
    id: art
    objectName: "reclaimArt"
    property real t: 0
    readonly property var frame: ArtFrames.reclaim(t)  // untyped: a JavaScript object from the frames
    width: 520
    height: 240

    Repeater {
        model: art.frame.slots
        delegate: ArtShape {
            required property var modelData  // untyped: a row of a JavaScript array model
            required property int index
            objectName: "slot" + index
            x: 168 - 98
            y: modelData.y - 18
            width: 196
            height: 36
            shape: "roundedRect"
            radius: 10
            inside: true
            stroke: Qt.rgba(Theme.colors.accentText.r, Theme.colors.accentText.g, Theme.colors.accentText.b,
                            modelData.opacity)
            dashes: [3, 3]
            roundCaps: false
            visible: modelData.opacity > 0
        }
    }

    Item {
        objectName: "undoArrow"
        anchors.fill: parent
        opacity: art.frame.arrowOpacity
        visible: art.frame.draw > 0
        ArtShape {
            anchors.fill: parent
            shape: "undoArrow"
            stroke: Qt.rgba(Theme.colors.accentText.r, Theme.colors.accentText.g, Theme.colors.accentText.b, 0.75)
            lineWidth: 1.5
            dashes: [3, 4]
            trim: art.frame.draw
        }
        ArtShape {
            objectName: "undoHead"
            anchors.fill: parent
            shape: "undoHead"
            progress: art.frame.draw
            stroke: Qt.rgba(Theme.colors.accentText.r, Theme.colors.accentText.g, Theme.colors.accentText.b, 0.9)
            lineWidth: 1.6
            roundJoins: true
            opacity: art.frame.headOpacity
        }
    }

    Column {
        objectName: "trashBin"
        z: 1
        x: 414 - width / 2
        y: 130 - height / 2
        spacing: 10
        opacity: art.frame.binOpacity
        Item {
            id: tile
            width: 74
            height: 74
            scale: art.frame.binScale
            DropShadow {
                anchors.fill: parent
                anchors.margins: -margin
                margin: 24
                radius: 20
                blur: 12
                offsetY: 6
                color: Qt.rgba(0, 0, 0, 0.5)
            }
            Rectangle {
                anchors.fill: parent
                radius: 20
                color: Theme.colors.elevated
                border.width: 1
                border.color: Theme.colors.lineStrong
                Rectangle {
                    anchors.fill: parent
                    radius: 20
                    color: Theme.colors.accentSoft
                    opacity: 0.6 * art.frame.fill
                }
            }
            Image {
                anchors.centerIn: parent
                sourceSize.width: 26
                sourceSize.height: 26
                opacity: 1 - art.frame.fill
                source: SymbolImage.source("trash", Theme.colors.fg2)
            }
            Image {
                objectName: "filledTrash"
                anchors.centerIn: parent
                sourceSize.width: 26
                sourceSize.height: 26
                opacity: art.frame.fill
                source: SymbolImage.source("trash.fill", Theme.colors.accentText)
            }
            Item {
                objectName: "undoBadge"
                x: 74 - 24 + 9
                y: -9
                width: 24
                height: 24
                scale: Math.max(art.frame.badge, 0)
                opacity: Math.min(Math.max(art.frame.badge, 0), 1)
                DropShadow {
                    anchors.fill: parent
                    anchors.margins: -margin
                    margin: 12
                    radius: 12
                    blur: 6
                    color: Qt.rgba(Theme.colors.accentB.r, Theme.colors.accentB.g, Theme.colors.accentB.b, 0.6)
                }
                GradientFill {
                    anchors.fill: parent
                    radius: 12
                    colors: [Theme.colors.accentA, Theme.colors.accentB]
                }
                Image {
                    anchors.centerIn: parent
                    sourceSize.width: 10
                    sourceSize.height: 10
                    source: SymbolImage.source("arrow.uturn.backward", "#ffffff")
                }
            }
        }
        Text {
            objectName: "trashCounter"
            anchors.horizontalCenter: parent.horizontalCenter
            text: art.frame.held
            textFormat: Text.PlainText
            opacity: art.frame.counterOpacity
            color: Theme.colors.fg
            font.family: Theme.fonts.kpi.family
            font.pixelSize: 12
            font.weight: Font.DemiBold
        }
    }

    Repeater {
        model: art.frame.chips
        delegate: Item {
            id: itemDelegate
            required property var modelData  // untyped: a row of a JavaScript array model
            required property int index
            objectName: "chip" + index
            x: modelData.x - 98
            y: modelData.y - 18
            z: modelData.z
            width: 196
            height: 36
            scale: modelData.scale
            opacity: modelData.opacity
            visible: opacity > 0
            ArtCard { anchors.fill: parent; radius: 10; shadow: itemDelegate.modelData.shadow }
            Row {
                x: 8
                anchors.verticalCenter: parent.verticalCenter
                spacing: 9
                ArtIconTile {
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: itemDelegate.modelData.symbol
                    color: itemDelegate.modelData.color
                    side: 22
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: itemDelegate.modelData.name
                    textFormat: Text.PlainText
                    color: Theme.colors.fg
                    font.family: Theme.fonts.mono.family
                    font.pixelSize: 11
                    font.weight: Font.DemiBold
                    maximumLineCount: 1
                }
            }
            Text {
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                text: itemDelegate.modelData.size
                textFormat: Text.PlainText
                color: Theme.colors.fg2
                font.family: Theme.fonts.kpi.family
                font.pixelSize: 11  // 10.5 points
                font.weight: Font.Medium
            }
        }
    }
}
