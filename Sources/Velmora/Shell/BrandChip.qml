// The sidebar's brand chip: the mark and the wordmark over the tagline, on an
// elevated rounded plate with a hairline border. No action.
import QtQuick
import Velmora.Design

Rectangle {
    id: chip
    implicitWidth: row.implicitWidth + 24
    implicitHeight: row.implicitHeight + 20
    radius: 12
    color: Theme.colors.elevated
    border.width: 1
    border.color: Theme.colors.line
    Accessible.role: Accessible.StaticText
    Accessible.name: qsTr("Velmora, every byte accounted for")

    Row {
        id: row
        x: 12
        y: 10
        width: parent.width - 24
        spacing: 10
        LedgerMark {
            objectName: "brandMark"
            anchors.verticalCenter: parent.verticalCenter
            width: 28
            height: 28
            preset: "final"
            ink: "brand"
            Accessible.ignored: true
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            Wordmark {
                objectName: "brandWordmark"
                size: 15
                tone: "onDark"
                trackingEm: -0.035
                Accessible.ignored: true
            }
            Text {
                objectName: "brandTagline"
                text: qsTr("Every byte accounted for")
                textFormat: Text.PlainText
                color: Theme.colors.fg3
                font.family: Theme.fonts.body.family
                font.pixelSize: 11
                Accessible.ignored: true
            }
        }
    }
}
