// The placeholder main content: the current scan and the scan list.
import QtQuick

Rectangle {
    id: root
    property var appState: null
    color: "#0e0f12"

    // The right scan opens when the content is first shown.
    Component.onCompleted: if (appState) appState.restoreLastScan()

    Column {
        anchors.centerIn: parent
        spacing: 10
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Velmora"
            color: "#f2f3f5"
            font.pixelSize: 28
            font.weight: Font.DemiBold
        }
        Text {
            objectName: "currentScan"
            anchors.horizontalCenter: parent.horizontalCenter
            textFormat: Text.PlainText
            color: "#a4a8b0"
            font.pixelSize: 14
            text: root.appState && root.appState.currentScanId !== ""
                  ? qsTr("Scan %1").arg(root.appState.currentScanId.substring(0, 8))
                  : qsTr("No scan yet")
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            textFormat: Text.PlainText
            color: "#7b808a"
            font.pixelSize: 13
            text: root.appState ? qsTr("%1 scans in the index").arg(root.appState.scanCount) : ""
        }
    }
}
