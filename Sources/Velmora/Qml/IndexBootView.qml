// The placeholder boot screen: what the index boot is doing while the index opens.
import QtQuick
import QtQuick.Controls

Rectangle {
    id: root
    property var boot: null
    color: "#0e0f12"

    Column {
        anchors.centerIn: parent
        spacing: 12
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Velmora"
            color: "#f2f3f5"
            font.pixelSize: 28
            font.weight: Font.DemiBold
        }
        Text {
            objectName: "bootPhase"
            anchors.horizontalCenter: parent.horizontalCenter
            textFormat: Text.PlainText
            text: root.boot ? root.boot.phaseText : ""
            color: "#a4a8b0"
            font.pixelSize: 14
        }
        Button {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.boot !== null && root.boot.canRetry
            text: qsTr("Retry")
            onClicked: root.boot.start()
        }
    }
}
