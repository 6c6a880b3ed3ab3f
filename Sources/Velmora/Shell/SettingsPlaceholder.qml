// A Settings tab that has no page yet: one line in its middle.
import QtQuick
import Velmora

Item {
    property alias text: line.text
    Text {
        id: line
        anchors.centerIn: parent
        textFormat: Text.PlainText
        color: "#a4a8b0"
        font.pixelSize: 14
    }
}
