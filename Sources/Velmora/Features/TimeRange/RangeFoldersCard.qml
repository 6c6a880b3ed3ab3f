// The folders that received the committed range's bytes: for now its title,
// its row count and one line per folder; a row opens its folder in the
// Storage Map.
import QtQuick
import Velmora

Card {
    id: card
    property var rows: []
    signal investigate(string path)

    CardHeader {
        title: qsTr("Where it landed")
        Pill { tone: "grey"; text: card.rows.length }
    }
    Repeater {
        model: card.rows
        Item {
            objectName: "folderRow"
            width: card.body.width
            height: 26
            Text {
                width: parent.width - 80
                anchors.verticalCenter: parent.verticalCenter
                text: modelData.name
                textFormat: Text.PlainText
                elide: Text.ElideMiddle
                color: Theme.colors.fg
                font.family: Theme.fonts.body.family
                font.pixelSize: 12
            }
            Text {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: modelData.bytes
                textFormat: Text.PlainText
                color: Theme.colors.fg2
                font.family: Theme.fonts.mono.family
                font.pixelSize: 11
            }
            TapHandler { onTapped: card.investigate(modelData.path) }
        }
    }
}
