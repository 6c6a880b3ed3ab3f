// The frame of a sheet over the main window: a title, an optional line under
// it, the sheet's own content and a Done button at the bottom right.
import QtQuick
import QtQuick.Layouts
import Velmora.Design

Rectangle {
    id: panel
    property string title
    property string line: ""
    property string doneTitle: qsTr("Done")
    default property alias content: body.data
    signal dismiss()

    implicitWidth: 480
    implicitHeight: column.implicitHeight + 48
    color: Theme.colors.surface
    radius: 12
    border.width: 1
    border.color: Theme.colors.line

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 24
        spacing: 8
        Text {
            objectName: "sheetTitle"
            text: panel.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            Layout.fillWidth: true
            color: Theme.colors.fg
            font.family: Theme.fonts.body.family
            font.pixelSize: 17
            font.weight: Font.DemiBold
        }
        Text {
            objectName: "sheetLine"
            visible: panel.line !== ""
            text: panel.line
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            Layout.fillWidth: true
            color: Theme.colors.fg2
            font.family: Theme.fonts.body.family
            font.pixelSize: 13
        }
        Item {
            id: body
            Layout.fillWidth: true
            Layout.fillHeight: true
            implicitHeight: childrenRect.height
        }
        SecondaryButton {
            objectName: "sheetDone"
            Layout.alignment: Qt.AlignRight
            text: panel.doneTitle
            onClicked: panel.dismiss()
        }
    }
}
