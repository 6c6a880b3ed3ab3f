// The tray panel's header: the mark, "Velmora" over the volume's name, and
// the Settings button when the panel can open Settings.
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design

Item {
    id: header
    property string volumeName: ""
    property bool showsSettings: false
    signal openSettings()

    implicitHeight: Math.max(20, titles.implicitHeight) + 20

    LedgerMark {
        id: mark
        x: 14
        anchors.verticalCenter: parent.verticalCenter
        width: 20
        height: 20
        preset: "final"
        ink: "mono"
        Accessible.name: "Velmora"
    }
    Column {
        id: titles
        anchors.left: mark.right
        anchors.leftMargin: 9
        anchors.right: settings.visible ? settings.left : parent.right
        anchors.rightMargin: settings.visible ? 8 : 14
        anchors.verticalCenter: parent.verticalCenter
        Text {
            text: "Velmora"
            color: Theme.colors.fg
            font.family: Theme.fonts.body.family
            font.pixelSize: 13
            font.weight: Font.DemiBold
        }
        Text {
            objectName: "headerVolumeName"
            width: parent.width
            text: header.volumeName
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Theme.colors.fg3
            font.family: Theme.fonts.body.family
            font.pixelSize: 11
        }
    }
    IconButton {
        id: settings
        objectName: "settingsButton"
        visible: header.showsSettings
        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        symbol: "gearshape"
        Accessible.name: qsTr("Settings")
        ToolTip.visible: hovering && !Motion.frozen
        ToolTip.text: qsTr("Settings")
        ToolTip.delay: 600
        onClicked: header.openSettings()
    }
}
