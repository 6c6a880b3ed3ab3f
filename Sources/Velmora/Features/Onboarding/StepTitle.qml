// The title block of a guide page: the title (22 pt bold) with, when the page
// has more to say, an info button whose popover opens above it, and a
// one-line message under it.
import QtQuick
import Velmora.Design

Column {
    id: block
    property string title: ""
    property string message: ""
    property string info: ""
    readonly property alias infoButton: infoButton

    spacing: 5

    Row {
        spacing: 6
        Text {
            objectName: "stepHeading"
            anchors.verticalCenter: parent.verticalCenter
            text: block.title
            textFormat: Text.PlainText
            color: Theme.colors.fg
            font.family: Theme.fonts.body.family
            font.pixelSize: 22
            font.weight: Font.Bold
            font.letterSpacing: -0.4
        }
        InfoButton {
            id: infoButton
            objectName: "stepInfo"
            anchors.verticalCenter: parent.verticalCenter
            visible: block.info !== ""
            help: qsTr("More about this step")
            title: block.title
            paragraphs: [block.info]
            arrowEdge: "bottom"
        }
    }
    Text {
        objectName: "stepMessage"
        width: parent.width
        text: block.message
        textFormat: Text.PlainText
        color: Theme.colors.fg2
        font.family: Theme.fonts.body.family
        font.pixelSize: 13
        maximumLineCount: 1
        elide: Text.ElideRight
    }
}
