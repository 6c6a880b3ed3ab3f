// One side of the committed range: for now its title, the days it names, and
// its largest files with their sizes. The inside card ticks files and opens
// the ticked ones as one plan; the outside card opens a plan of one file.
import QtQuick
import Velmora

Card {
    id: card
    property bool isInside: true
    property string when: ""
    property var files: []
    property int tickedCount: 0
    signal toggle(string path)
    signal reclaim()
    signal addToPlan(int index)

    CardHeader {
        title: card.isInside ? qsTr("Inside the range") : qsTr("Outside the range")
        subtitle: card.when
        Pill { tone: "grey"; text: card.files.length }
    }
    Repeater {
        model: card.files
        Item {
            objectName: "sideFileRow"
            width: card.body.width
            height: 26
            Checkbox {
                id: tick
                visible: card.isInside
                anchors.verticalCenter: parent.verticalCenter
                checked: modelData.ticked === true
                onToggled: card.toggle(modelData.path)
            }
            Text {
                x: card.isInside ? tick.width + 8 : 0
                width: parent.width - x - 70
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
            TapHandler {
                enabled: !card.isInside
                acceptedButtons: Qt.RightButton
                onTapped: card.addToPlan(index)
            }
        }
    }
    SecondaryButton {
        objectName: "reclaimButton"
        visible: card.isInside
        enabled: card.tickedCount > 0
        text: qsTr("Review & reclaim")
        onClicked: card.reclaim()
    }
}
