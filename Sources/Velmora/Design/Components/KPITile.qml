// A key-figure tile: an optional caption with an optional info button
// ("About <caption>", the one paragraph, no title), then its content,
// usually one KPIValue. The hero look tints the border and lays two soft
// glows over the card: the accent's from the top-right corner and the
// brand's from the bottom-left.
import QtQuick
import Velmora.Design

Rectangle {
    id: tile
    property string label: ""
    property bool hero: false
    property string info: ""
    default property alias content: body.data
    readonly property alias captionRow: captionRow

    implicitWidth: column.implicitWidth + 32
    implicitHeight: column.implicitHeight + 28
    radius: 14
    color: Theme.colors.card
    border.width: 1
    border.color: hero ? Qt.rgba(Theme.colors.accentB.r, Theme.colors.accentB.g, Theme.colors.accentB.b, 0.28)
                       : Theme.colors.line
    clip: true

    RadialGlow {
        objectName: "accentGlow"
        visible: tile.hero
        anchors.fill: parent
        color: Theme.colors.accentB
        strength: 0.18
        reach: 220
        centre: Qt.point(width, 0)
        cornerRadius: tile.radius
    }
    RadialGlow {
        objectName: "brandGlow"
        visible: tile.hero
        anchors.fill: parent
        color: Theme.colors.brand
        strength: 0.14
        reach: 200
        centre: Qt.point(0, height)
        cornerRadius: tile.radius
    }

    Column {
        id: column
        x: 16
        y: 14
        width: tile.width - 32
        spacing: 8

        // As high as the caption: the info button stands out above and below
        // it, so that a tile with one shows its figure in line with the others.
        Row {
            id: captionRow
            objectName: "captionRow"
            visible: tile.label !== ""
            height: caption.implicitHeight
            spacing: 4
            Text {
                id: caption
                objectName: "caption"
                anchors.verticalCenter: parent.verticalCenter
                text: tile.label
                textFormat: Text.PlainText
                color: Theme.colors.fg2
                font.family: Theme.fonts.body.family
                font.pixelSize: 12
            }
            InfoButton {
                objectName: "tileInfo"
                anchors.verticalCenter: parent.verticalCenter
                visible: tile.info !== ""
                help: qsTr("About %1").arg(tile.label)
                paragraphs: [tile.info]
            }
        }
        Item {
            id: body
            objectName: "tileContent"
            width: parent.width
            implicitWidth: childrenRect.width
            implicitHeight: childrenRect.height
            height: implicitHeight
        }
    }
}
